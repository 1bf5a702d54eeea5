#include "config/ui/ParameterTransfer.h"

#include <algorithm>

#include "keys/KeyCodeName.h"

namespace kqm::config::ui {

void aimKeyToDataBuf(editor::EditorState& state, const skin::TextLookup& text,
                     std::span<const std::string> macroSlotNames) {
    const std::string aimName = text ? text("Str222") : std::string{};
    const keys::KeyCodeNaming naming{text, macroSlotNames, false, {}};
    const keys::KeyCode aimCode(keys::function_type::AimKey,
                                static_cast<std::uint8_t>(std::clamp(state.aimLevel, 0, 0xFF)), 0x00);
    for (int keyMode = 1; keyMode <= 2; ++keyMode) {
        const auto& codes = state.codes(keyMode);
        for (std::size_t button = 0; button < codes.size(); ++button) {
            if (codes[button].type() != keys::function_type::AimKey) continue;
            // The button is recognised by the name it shows; only an AIM key code can carry that name.
            if (!aimName.empty() && keys::keyCodeName(codes[button], naming) != aimName) continue;
            (void)state.assignCode(keyMode, static_cast<int>(button) + 1, aimCode);  // key mode and button exist
        }
    }
}

ParameterTransfer::ParameterTransfer(editor::EditorState& state, ParameterControls& controls, QObject* parent)
    : QObject(parent), state_(state), controls_(controls) {
    setObjectName(QStringLiteral("ParameterTransfer"));
}

void ParameterTransfer::RefreshUI() {
    const Parameters parameters = decode(state_.dataBuf);
    controls_.showParameters(parameters);
    // The last AIM key button of office then game mode gives the level, as its code holds it.
    if (parameters.aimLevel) state_.aimLevel = *parameters.aimLevel;
    ledType_ = parameters.ledType;
    emit controlsRefreshed();
}

void ParameterTransfer::UIToDataBuf() { apply(controls_.parameterEdits(), state_.dataBuf); }

void ParameterTransfer::AIMKeyToDataBuf(const skin::TextLookup& text, std::span<const std::string> macroSlotNames) {
    aimKeyToDataBuf(state_, text, macroSlotNames);
}

}  // namespace kqm::config::ui
