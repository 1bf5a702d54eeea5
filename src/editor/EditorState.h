#pragma once
// Everything the editor holds about the mouse: the image, DataBuf and the copies taken from the image,
// the button codes of both key modes, the AIM level and the parameter values an Apply writes. Owned by
// the main window and handed to the pages by reference; the window's own flags (language, busy,
// no-device view) stay with the window. Plain C++.

#include <array>
#include <cstdint>
#include <span>

#include "config/DataBuf.h"
#include "config/DeviceImage.h"
#include "config/Parameters.h"
#include "fire/FireMacroRecord.h"
#include "keys/KeyCode.h"
#include "macros/MacroArea.h"

namespace kqm::editor {

/// The codes of buttons 1..9 of one key mode.
using CodeList = std::array<keys::KeyCode, config::image::kKeyCount>;

struct EditorState {
    config::DeviceImage image{};
    config::DataBuf dataBuf;
    std::array<std::uint8_t, config::image::kMacroAreaSize> macroAreaCopy{};
    std::array<std::uint8_t, config::image::kFireMacroAreaSize> fireAreaCopy{};
    fire::FireRecords fireRecords{};  ///< the first 240 bytes of the fire macro area, record by record
    std::array<std::uint8_t, config::image::kReservedSize> reservedCopy{};

    CodeList officeCodes{};  ///< key mode 1
    CodeList gameCodes{};    ///< key mode 2
    int aimLevel = 0;        ///< the AIM key's CPI value index
    /// The parameter values between a read and an Apply: set from what a read shows, changed by the
    /// person, written by the Apply (applyParameters).
    config::ParameterEdits parameters{};

    /// The code list of key mode 1 (office) or 2 (game); any other number gives key mode 1's.
    [[nodiscard]] CodeList& codes(int keyMode) { return keyMode == 2 ? gameCodes : officeCodes; }
    [[nodiscard]] const CodeList& codes(int keyMode) const { return keyMode == 2 ? gameCodes : officeCodes; }

    /// Stores a code into its list and its three bytes into DataBuf; false (nothing changed) for a key
    /// mode other than 1 and 2 or a button other than 1..9.
    [[nodiscard]] bool assignCode(int keyMode, int button, const keys::KeyCode& code);

    /// The macro area copy as its four slots; their contents were checked when the copy was taken from
    /// the image. A change to one macro takes the slots, changes them and stores them back.
    [[nodiscard]] macros::MacroArea macroSlots() const;
    /// Joins the slots back into the macro area copy.
    void storeMacroSlots(const macros::MacroArea& slots);

    /// True when key mode `keyMode` still has a Left Key with `code` on button `button`, hidden buttons
    /// included: one Left Key must remain in each key mode.
    [[nodiscard]] bool keepsLeftKey(int keyMode, int button, const keys::KeyCode& code) const;
};

enum class ReservedCopy : std::uint8_t { Take, Keep };

/// Takes a whole image into the state: the image itself, DataBuf with the section checks, and the copies
/// of the macro area, the fire macro area (and its records) and, unless kept, the reserved area. A
/// factory image keeps the reserved copy the window had.
config::SectionRepairs takeImage(EditorState& state, const config::DeviceImage& image,
                                 ReservedCopy reserved = ReservedCopy::Take);

/// Takes a fire macro area into the state: the copy and its ten records.
void takeFireArea(EditorState& state, std::span<const std::uint8_t, config::image::kFireMacroAreaSize> area);

/// Fills the two code lists from the key code bytes of DataBuf.
void codeListsFromDataBuf(EditorState& state);

/// Folds DataBuf (with fresh checksums) and the copies of the macro, fire macro and reserved areas into
/// the image, ready to be written.
void foldIntoImage(EditorState& state);

}  // namespace kqm::editor
