#include "config/ui/ParameterTransfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "keys/KeyCode.h"
#include "keys/KeyCodeName.h"

namespace kqm::config::ui {
namespace {

/// A bit of a byte held by a pair of radio buttons; `on` checked means the bit is 1.
struct BitRadios {
    std::size_t offset;
    unsigned bit;
    const char* on;
    const char* off;
};
inline constexpr BitRadios kMCpi{0x000, 0, "rb_MCPIOn", "rb_MCPIOff"};
inline constexpr BitRadios kFireFn{0x000, 1, "rb_FireFnOn", "rb_FireFnOff"};
inline constexpr BitRadios kLCpi{0x000, 2, "rb_LCPIOn", "rb_LCPIOff"};
inline constexpr BitRadios kNoSave{0x000, 3, "rb_NoSave", "rb_Save"};
inline constexpr BitRadios kNorLed{0x000, 7, "rb_NorLED", "rb_MCULED"};
inline constexpr BitRadios kScan{0x003, 3, "rb_MCULED3Control", "rb_MCULED6Control"};
inline constexpr BitRadios kLedOff{0x032, 3, "rb_LEDOff", "rb_LEDOn"};
inline constexpr std::array<BitRadios, 4> kSwitchRadios{kMCpi, kFireFn, kLCpi, kNoSave};

/// A bit held by a check box.
struct BitBox {
    std::size_t offset;
    unsigned bit;
    const char* box;
};
inline constexpr std::array<BitBox, 3> kSwitchBoxes{{{0x001, 0, "cb_MidPress"}, {0x001, 1, "cb_CPIPress"}, {0x001, 2, "cb_GunPress"}}};

/// The sensor orientation code of each item of cb_SensorOri: 0°, 90°, 180°, 270°, X mirrored, Y mirrored,
/// X/Y swapped and reversed, X/Y swapped not reversed.
inline constexpr std::array<std::uint8_t, 8> kSensorCodes{7, 2, 4, 1, 6, 5, 0, 3};
inline constexpr unsigned kSensorShift = 4;
inline constexpr std::uint8_t kSensorMask = 0x70;

inline constexpr int kLevels = 7;
inline constexpr int kFireMacros = 10;
inline constexpr int kModes = 7;
inline constexpr std::size_t kLevelValues = 0x006, kLevelColours = 0x00D, kKeyModeColours = 0x014, kLevelRgb = 0x01A;
inline constexpr std::size_t kLedCountByte = 0x003, kModesByte = 0x004, kLedStateByte = 0x032;
inline constexpr std::size_t kLevelCount = 0x002, kCurrentLevel = 0x030, kKeyMode = 0x034;
inline constexpr std::size_t kFireCount = 0x0F2, kFireTime = 0x0F8;
inline constexpr int kMaxLedCount = 13, kMinLedCount = 4, kLedCodes = 10;
inline constexpr unsigned kStepShift = 5;
inline constexpr int kMaxStep = 7;
inline constexpr std::uint8_t kModeBits = 0x07;
/// The edit of the LED count remembers the text it kept when an image's count code had no number.
inline constexpr const char* kKeptCodeProperty = "kqmKeptLedCodeText";

/// A combo box whose item stands for a byte: item = value - base.
struct ItemByte {
    std::size_t offset;
    QString box;
    int base;
    bool noneWritesFF;  ///< no selection writes 0xFF (otherwise the byte is kept)
};

/// A number edit that holds a byte (decimal text).
struct EditByte {
    std::size_t offset;
    QString edit;
};

QString rgbName(const char* stem, int n, int part) {
    static constexpr std::array<char, 3> kParts{'R', 'G', 'B'};
    return QString::fromLatin1(stem).arg(n) + QChar(kParts[static_cast<std::size_t>(part)]);
}

const std::vector<ItemByte>& levelItems() {
    static const std::vector<ItemByte> items = [] {
        std::vector<ItemByte> list;
        for (int n = 1; n <= kLevels; ++n) list.push_back({kLevelValues + std::size_t(n - 1), QStringLiteral("cb_CPI%1").arg(n), 0, true});
        for (int n = 1; n <= kLevels; ++n) {
            list.push_back({kLevelColours + std::size_t(n - 1), QStringLiteral("cb_CPI%1Color").arg(n), 0, true});
        }
        return list;
    }();
    return items;
}

inline const ItemByte kLevelCountItem{kLevelCount, QStringLiteral("cb_CPIStep"), 2, false};
inline const ItemByte kCurrentLevelItem{kCurrentLevel, QStringLiteral("cb_CurrentCPI"), 0, false};
inline const ItemByte kFireCountItem{kFireCount, QStringLiteral("cb_FireCount"), 1, false};

const std::vector<EditByte>& colourEdits() {
    static const std::vector<EditByte> edits = [] {
        std::vector<EditByte> list;
        for (int mode = 1; mode <= 2; ++mode) {
            for (int part = 0; part < 3; ++part) {
                list.push_back({kKeyModeColours + std::size_t(3 * (mode - 1) + part), rgbName("edt_KeyMode%1", mode, part)});
            }
        }
        for (int n = 1; n <= kLevels; ++n) {
            for (int part = 0; part < 3; ++part) {
                list.push_back({kLevelRgb + std::size_t(3 * (n - 1) + part), rgbName("edt_CPI%1", n, part)});
            }
        }
        return list;
    }();
    return edits;
}

inline const EditByte kBreathStep{0x005, QStringLiteral("edt_NorLEDStep")};
inline const std::array<EditByte, 2> kIdEdits{{{0x036, QStringLiteral("edt_VendorID")}, {0x037, QStringLiteral("edt_ProductID")}}};
inline const EditByte kFireTimeEdit{kFireTime, QStringLiteral("edt_FireTime")};

const std::vector<EditByte>& fireColourEdits() {
    static const std::vector<EditByte> edits = [] {
        std::vector<EditByte> list;
        for (int k = 1; k <= kFireMacros; ++k) {
            for (int part = 0; part < 3; ++part) {
                list.push_back({image::kFireColours + std::size_t(3 * (k - 1) + part), rgbName("edt_FireMacroColor%1", k, part)});
            }
        }
        return list;
    }();
    return edits;
}

template <class W>
W* find(const QWidget& root, const QString& name) {
    return root.findChild<W*>(name);
}
template <class W>
W* find(const QWidget& root, const char* name) {
    return root.findChild<W*>(QLatin1String(name));
}

std::uint8_t complementOf(std::uint8_t value) { return static_cast<std::uint8_t>(0xFF - value); }

/// The value of an edit's text: decimal, empty counting as 0; nothing for other text.
std::optional<int> valueOf(const QLineEdit* edit) {
    if (edit == nullptr) return std::nullopt;
    const QString text = edit->text();
    if (text.isEmpty()) return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<std::uint8_t> byteOf(const QLineEdit* edit) {
    const auto value = valueOf(edit);
    if (!value || *value < 0 || *value > 0xFF) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

/// Selects an item; an index outside the list leaves the box without a selection.
void selectItem(QComboBox* box, int index) {
    if (box == nullptr) return;
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

/// Selects an item and lets the box's change handlers run even when the item was selected already.
void selectItemAndRun(QComboBox* box, int index) {
    if (box == nullptr) return;
    if (index < 0 || index >= box->count()) return;
    if (box->currentIndex() == index) {
        emit box->currentIndexChanged(index);
    } else {
        box->setCurrentIndex(index);
    }
}

void setText(QLineEdit* edit, int value) {
    if (edit != nullptr) edit->setText(QString::number(value));
}

void checkPair(QWidget& root, const BitRadios& pair, bool bitSet) {
    if (auto* radio = find<QRadioButton>(root, bitSet ? pair.on : pair.off)) radio->setChecked(true);
}

/// The bit a radio pair stands for: nothing when neither button is checked.
std::optional<bool> pairBit(const QWidget& root, const BitRadios& pair) {
    const auto* on = find<QRadioButton>(root, pair.on);
    const auto* off = find<QRadioButton>(root, pair.off);
    if (on != nullptr && on->isChecked()) return true;
    if (off != nullptr && off->isChecked()) return false;
    return std::nullopt;
}

void writeBit(std::uint8_t& byte, unsigned bit, bool set) {
    if (set) {
        setBit(byte, bit);
    } else {
        clearBit(byte, bit);
    }
}

void refreshItem(QWidget& root, const ItemByte& item, const DataBuf& buf) {
    selectItem(find<QComboBox>(root, item.box), int(buf.at(item.offset)) - item.base);
}

void writeItem(const QWidget& root, const ItemByte& item, DataBuf& buf) {
    const auto* box = find<QComboBox>(root, item.box);
    if (box == nullptr) return;
    const int index = box->currentIndex();
    if (index < 0) {
        if (item.noneWritesFF) buf.at(item.offset) = 0xFF;
        return;
    }
    const int value = index + item.base;
    if (value >= 0 && value <= 0xFF) buf.at(item.offset) = static_cast<std::uint8_t>(value);
}

void refreshEdit(QWidget& root, const EditByte& edit, const DataBuf& buf) {
    setText(find<QLineEdit>(root, edit.edit), buf.at(edit.offset));
}

void writeEdit(const QWidget& root, const EditByte& edit, DataBuf& buf) {
    if (const auto value = byteOf(find<QLineEdit>(root, edit.edit))) buf.at(edit.offset) = *value;
}

/// The AIM key buttons' codes, office mode first.
std::vector<keys::KeyCode> aimCodes(const EditorState& state) {
    std::vector<keys::KeyCode> codes;
    for (const auto* list : {&state.officeCodes, &state.gameCodes}) {
        for (const std::string& text : *list) {
            const auto parsed = keys::KeyCode::fromText(text);
            if (parsed.ok() && parsed.code.type() == keys::function_type::AimKey) codes.push_back(parsed.code);
        }
    }
    return codes;
}

}  // namespace

QString ledKindText(LedKind kind) {
    switch (kind) {
        case LedKind::Normal:
            return QStringLiteral("ZKLED");
        case LedKind::Mcu:
            return QStringLiteral("MCULED");
        case LedKind::None:
            break;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------------
// DataBuf -> controls

LedKind refreshControls(QWidget& root, EditorState& state) {
    const DataBuf& buf = state.dataBuf;
    const std::uint8_t flags = buf.at(0x000);

    for (const auto& pair : kSwitchRadios) checkPair(root, pair, testBit(buf.at(pair.offset), pair.bit));
    const int sensorCode = (flags & kSensorMask) >> kSensorShift;
    for (std::size_t item = 0; item < kSensorCodes.size(); ++item) {
        if (kSensorCodes[item] == sensorCode) selectItem(find<QComboBox>(root, "cb_SensorOri"), static_cast<int>(item));
    }
    const bool normalLamp = testBit(flags, kNorLed.bit);
    checkPair(root, kNorLed, normalLamp);
    const LedKind kind = normalLamp ? LedKind::Normal : LedKind::Mcu;

    for (const auto& box : kSwitchBoxes) {
        if (auto* check = find<QCheckBox>(root, box.box)) check->setChecked(testBit(buf.at(box.offset), box.bit));
    }
    selectItemAndRun(find<QComboBox>(root, kLevelCountItem.box), int(buf.at(kLevelCount)) - kLevelCountItem.base);

    const std::uint8_t scan = buf.at(kLedCountByte);
    checkPair(root, kScan, testBit(scan, kScan.bit));
    if (auto* count = find<QLineEdit>(root, "edt_MCULEDNum")) {
        const int code = scan >> 4;
        if (code < kLedCodes) {
            count->setProperty(kKeptCodeProperty, QVariant());
            setText(count, kMaxLedCount - code);
        } else {
            // No number stands for this code: the edit keeps its text, and the code is kept unless the edit changes.
            count->setProperty(kKeptCodeProperty, count->text());
        }
    }
    for (int n = 1; n <= kModes; ++n) {
        if (auto* mode = find<QCheckBox>(root, QStringLiteral("cb_Mode%1").arg(n))) {
            mode->setChecked(testBit(buf.at(kModesByte), static_cast<unsigned>(n)));
        }
    }
    refreshEdit(root, kBreathStep, buf);
    for (const auto& item : levelItems()) refreshItem(root, item, buf);
    for (const auto& edit : colourEdits()) refreshEdit(root, edit, buf);
    refreshItem(root, kCurrentLevelItem, buf);

    const std::uint8_t ledState = buf.at(kLedStateByte);
    const int mode = ledState & kModeBits;
    if (normalLamp) {
        if (mode == 1) {
            if (auto* breath = find<QRadioButton>(root, "rb_NorLEDCPI")) breath->setChecked(true);
        }
    } else {
        selectItem(find<QComboBox>(root, "cb_MCULEDCurrentMode"), mode - 1);
        setText(find<QLineEdit>(root, "edt_MCULEDCrtStep"), ledState >> kStepShift);
    }
    checkPair(root, kLedOff, testBit(ledState, kLedOff.bit));
    selectItem(find<QComboBox>(root, "cb_KeyMode"), testBit(buf.at(kKeyMode), 7) ? 1 : 0);
    for (const auto& edit : kIdEdits) refreshEdit(root, edit, buf);

    // The AIM key: the last AIM key button of office then game mode gives the level.
    for (const auto& code : aimCodes(state)) {
        selectItem(find<QComboBox>(root, "cb_AIMKeyValue"), code.param1());
        if (code.param1() <= 10) state.aimLevel = code.param1();
    }

    for (int k = 1; k <= kFireMacros; ++k) {
        const auto offset = static_cast<std::int8_t>(buf.at(image::kYOffsets + std::size_t(2 * (k - 1))));
        setText(find<QLineEdit>(root, QStringLiteral("edt_YOffset%1").arg(k)), offset);
    }
    for (const auto& edit : fireColourEdits()) refreshEdit(root, edit, buf);
    refreshItem(root, kFireCountItem, buf);
    refreshEdit(root, kFireTimeEdit, buf);
    return kind;
}

// ---------------------------------------------------------------------------------------------------
// Controls -> DataBuf

void controlsToDataBuf(const QWidget& root, DataBuf& buf) {
    std::uint8_t& flags = buf.at(0x000);
    for (const auto& pair : kSwitchRadios) {
        if (const auto bit = pairBit(root, pair)) writeBit(buf.at(pair.offset), pair.bit, *bit);
    }
    if (const auto* sensor = find<QComboBox>(root, "cb_SensorOri")) {
        const int item = sensor->currentIndex();
        if (item >= 0 && item < static_cast<int>(kSensorCodes.size())) {
            flags = static_cast<std::uint8_t>((flags & ~kSensorMask) | (kSensorCodes[std::size_t(item)] << kSensorShift));
        }
    }
    const auto normalLamp = pairBit(root, kNorLed);
    if (normalLamp) writeBit(flags, kNorLed.bit, *normalLamp);

    for (const auto& box : kSwitchBoxes) {
        if (const auto* check = find<QCheckBox>(root, box.box)) writeBit(buf.at(box.offset), box.bit, check->isChecked());
    }
    writeItem(root, kLevelCountItem, buf);

    std::uint8_t& scan = buf.at(kLedCountByte);
    if (const auto bit = pairBit(root, kScan)) writeBit(scan, kScan.bit, *bit);
    if (const auto* count = find<QLineEdit>(root, "edt_MCULEDNum")) {
        const QVariant kept = count->property(kKeptCodeProperty);
        const bool keepCode = kept.isValid() && kept.toString() == count->text();
        const auto number = valueOf(count);
        if (!keepCode && number && *number >= kMinLedCount && *number <= kMaxLedCount) {
            scan = static_cast<std::uint8_t>((scan & 0x0F) | ((kMaxLedCount - *number) << 4));
        }
    }

    std::uint8_t& modes = buf.at(kModesByte);
    if (normalLamp == true) {
        modes = 0xFF;
    } else if (normalLamp == false) {
        setBit(modes, 0);
        for (int n = 1; n <= kModes; ++n) {
            if (const auto* mode = find<QCheckBox>(root, QStringLiteral("cb_Mode%1").arg(n))) {
                writeBit(modes, static_cast<unsigned>(n), mode->isChecked());
            }
        }
    }
    writeEdit(root, kBreathStep, buf);
    for (const auto& item : levelItems()) writeItem(root, item, buf);
    for (const auto& edit : colourEdits()) writeEdit(root, edit, buf);

    writeItem(root, kCurrentLevelItem, buf);
    buf.at(kCurrentLevel + 1) = complementOf(buf.at(kCurrentLevel));

    std::uint8_t ledState = 0;  // rebuilt from nothing
    if (normalLamp == true) {
        const auto* breath = find<QRadioButton>(root, "rb_NorLEDCPI");
        if (breath != nullptr && breath->isChecked()) ledState = 1;
    } else if (normalLamp == false) {
        if (const auto* mode = find<QComboBox>(root, "cb_MCULEDCurrentMode"); mode != nullptr && mode->currentIndex() >= 0) {
            ledState = static_cast<std::uint8_t>((mode->currentIndex() + 1) & kModeBits);
        }
        const auto step = valueOf(find<QLineEdit>(root, "edt_MCULEDCrtStep"));
        if (step && *step >= 0 && *step <= kMaxStep) ledState = static_cast<std::uint8_t>(ledState | (*step << kStepShift));
    }
    if (pairBit(root, kLedOff) == true) setBit(ledState, kLedOff.bit);
    buf.at(kLedStateByte) = ledState;
    buf.at(kLedStateByte + 1) = complementOf(ledState);

    if (const auto* keyMode = find<QComboBox>(root, "cb_KeyMode"); keyMode != nullptr && keyMode->currentIndex() >= 0) {
        buf.at(kKeyMode) = keyMode->currentIndex() == 1 ? 0x80 : 0x00;
        buf.at(kKeyMode + 1) = complementOf(buf.at(kKeyMode));
    }
    for (const auto& edit : kIdEdits) writeEdit(root, edit, buf);

    for (int k = 1; k <= kFireMacros; ++k) {
        const auto value = valueOf(find<QLineEdit>(root, QStringLiteral("edt_YOffset%1").arg(k)));
        if (!value || *value < -128 || *value > 127) continue;
        const auto byte = static_cast<std::uint8_t>(static_cast<std::int8_t>(*value));
        const std::size_t at = image::kYOffsets + std::size_t(2 * (k - 1));
        buf.at(at) = byte;
        buf.at(at + 1) = complementOf(byte);
    }
    for (const auto& edit : fireColourEdits()) writeEdit(root, edit, buf);
    writeItem(root, kFireCountItem, buf);
    writeEdit(root, kFireTimeEdit, buf);
}

// ---------------------------------------------------------------------------------------------------
// The AIM level into the AIM key codes

void aimKeyToDataBuf(EditorState& state, const skin::TextLookup& text, std::span<const std::string> macroSlotNames) {
    const std::string aimName = text ? text("Str222") : std::string{};
    const keys::KeyCodeNaming naming{text, macroSlotNames, false, {}};
    const int level = std::clamp(state.aimLevel, 0, 0xFF);
    const std::string aimCode = "0A" + keys::hexByte(static_cast<std::uint8_t>(level)) + "00";
    for (int profile = 1; profile <= 2; ++profile) {
        const auto& codes = profile == 1 ? state.officeCodes : state.gameCodes;
        for (std::size_t button = 0; button < codes.size(); ++button) {
            const auto parsed = keys::KeyCode::fromText(codes[button]);
            if (!parsed.ok() || parsed.code.type() != keys::function_type::AimKey) continue;
            // The button is recognised by the name it shows; only an AIM key code can carry that name.
            if (!aimName.empty() && keys::keyCodeName(parsed.code, naming) != aimName) continue;
            assignCode(state, profile, static_cast<int>(button) + 1, aimCode);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Over the main window

ParameterTransfer::ParameterTransfer(skin::EditorShell& shell, QObject* parent) : QObject(parent), shell_(shell) {
    setObjectName(QStringLiteral("ParameterTransfer"));
}

void ParameterTransfer::RefreshUI() {
    ledKind_ = refreshControls(shell_, shell_.state());
    emit controlsRefreshed();
}

void ParameterTransfer::UIToDataBuf() { controlsToDataBuf(shell_, shell_.state().dataBuf); }

void ParameterTransfer::AIMKeyToDataBuf(std::span<const std::string> macroSlotNames) {
    aimKeyToDataBuf(shell_.state(), shell_.textLookup(), macroSlotNames);
}

}  // namespace kqm::config::ui
