/*
 * Converts the parameter bytes of DataBuf to named fields and back, using the offsets and bits of
 * the layout. decode reads every field as stored. editsOf turns those fields into the list items
 * the controls hold. apply writes the edits back, and skips each one that is absent or out of
 * range, so those bytes keep their old value. The lamp state byte is the exception: apply rebuilds
 * it from the edits every time. apply also rewrites the complement bytes of the current level and
 * the lamp state on every call.
 */
#include "config/Parameters.h"

namespace kqm::config {

namespace {

using namespace layout;

// Reads one flag named by its layout offset and bit number.
bool bitOf(const DataBuf& buf, Bit bit) { return testBit(buf.at(bit.offset), bit.bit); }

void writeBit(std::uint8_t& byte, unsigned bit, bool set) {
    if (set) {
        setBit(byte, bit);
    } else {
        clearBit(byte, bit);
    }
}

// An absent edit leaves the bit as it was.
void writeBit(DataBuf& buf, Bit bit, const std::optional<bool>& value) {
    if (value) writeBit(buf.at(bit.offset), bit.bit, *value);
}

// A value and its complement always add up to 255. For example, 0x01 gives 0xFE.
// checkParameterBSection tests the pairs for this sum.
std::uint8_t complementOf(std::uint8_t value) { return static_cast<std::uint8_t>(0xFF - value); }

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

/// A number written to a byte when it fits 0..255.
void writeByte(DataBuf& buf, std::size_t offset, const std::optional<int>& value) {
    // A value outside 0..255, such as 300 or -1, is dropped, and the byte keeps its old content.
    if (value && inRange(*value, 0, 0xFF)) buf.at(offset) = static_cast<std::uint8_t>(*value);
}

/// A list item written as item + base.
void writeItem(DataBuf& buf, std::size_t offset, const std::optional<int>& item, int base) {
    // A negative item means no choice and writes nothing. For example, a level count item of 3
    // with base 2 stores 5.
    if (item && *item >= 0) writeByte(buf, offset, *item + base);
}

template <std::size_t N>
void copyBytes(const DataBuf& buf, std::size_t offset, std::array<std::uint8_t, N>& into) {
    for (std::size_t i = 0; i < N; ++i) into[i] = buf.at(offset + i);
}

template <std::size_t N>
void writeBytes(DataBuf& buf, std::size_t offset, const std::array<std::optional<int>, N>& values) {
    // Each entry goes through writeByte, so absent or out-of-range entries keep their own bytes.
    for (std::size_t i = 0; i < N; ++i) writeByte(buf, offset + i, values[i]);
}

/// A list's item for a stored index, or no choice (-1) for an index the list does not hold: 0xFF, the
/// unused level, among them. No choice is written back as 0xFF.
int itemOrNone(std::uint8_t index, std::size_t items) { return index < items ? index : -1; }

// Each key code is three bytes in a row. For example, key mode 2, button 4 starts at kGameKeys +
// 9.
keys::KeyCode keyCodeAt(const DataBuf& buf, int keyMode, int button) {
    const std::size_t at = keyCodeOffset(keyMode, button);
    return {buf.at(at), buf.at(at + 1), buf.at(at + 2)};
}

}  // namespace

// Nothing is validated here. Codes that no table holds leave sensorItem or ledCount empty.
Parameters decode(const DataBuf& buf) {
    Parameters p;
    p.ledSwitchByMCpi = bitOf(buf, kLedSwitchByMCpi);
    p.fireFnWithFn = bitOf(buf, kFireFnWithFn);
    p.ledModeByLCpi = bitOf(buf, kLedModeByLCpi);
    p.keyModeNotSaved = bitOf(buf, kKeyModeNotSaved);
    // Flags byte 0x25 masks to 0x20, which shifts to code 2. sensorItemOfCode then returns item 1,
    // "90°".
    p.sensorCode = static_cast<std::uint8_t>((buf.at(kFlags) & kSensorMask) >> kSensorShift);
    p.sensorItem = sensorItemOfCode(p.sensorCode);
    p.ledType = bitOf(buf, kNorLedLamp) ? LedType::Normal : LedType::Mcu;

    for (std::size_t i = 0; i < kSwitchMethodCount; ++i)
        p.switchMethods[i] = testBit(buf.at(kSwitchMethods), static_cast<unsigned>(i));
    p.levelCount = buf.at(kLevelCount);

    p.threeLineScan = bitOf(buf, kThreeLineScan);
    // The high nibble is the count code and bit 3 is the scan flag. For example, 0x38 gives code
    // 3, which is 10 LEDs, with three-line scan set.
    p.ledCountCode = static_cast<std::uint8_t>(buf.at(kLedScan) >> kLedCountShift);
    p.ledCount = ledCountOfCode(p.ledCountCode);
    // Bit 0 is not a mode, so mcuModes[0] holds bit 1.
    for (int n = 1; n <= kMcuModeCount; ++n)
        p.mcuModes[std::size_t(n - 1)] = testBit(buf.at(kMcuModes), static_cast<unsigned>(n));
    p.breathStep = buf.at(kBreathStep);

    copyBytes(buf, kLevelValues, p.levelValues);
    copyBytes(buf, kLevelColours, p.levelColours);
    copyBytes(buf, kKeyModeRgb, p.keyModeRgb);
    copyBytes(buf, kLevelRgb, p.levelRgb);

    p.currentLevel = buf.at(kCurrentLevel);
    const std::uint8_t ledState = buf.at(kLedState);
    // Lamp state 0x4A decodes to mode 2, lamp off (bit 3 set) and MCU step 2.
    p.ledMode = ledState & kLedModeMask;
    p.mcuStep = static_cast<std::uint8_t>(ledState >> kMcuStepShift);
    p.ledOff = bitOf(buf, kLedOff);
    p.gameKeyMode = bitOf(buf, kGameKeyMode);
    p.storedVendorId = buf.at(kStoredVendorId);
    p.storedProductId = buf.at(kStoredProductId);

    for (int button = 1; button <= static_cast<int>(kKeyCount); ++button) {
        p.officeKeys[std::size_t(button - 1)] = keyCodeAt(buf, 1, button);
        p.gameKeys[std::size_t(button - 1)] = keyCodeAt(buf, 2, button);
    }
    // Office codes are scanned first, so an AIM key among the game codes wins. aimLevel stays
    // empty when neither set has an AIM key.
    for (const auto* codes : {&p.officeKeys, &p.gameKeys}) {
        for (const keys::KeyCode& code : *codes) {
            if (code.type() == keys::function_type::AimKey) p.aimLevel = code.param1();
        }
    }

    // Only the first byte of each pair is read, and its complement is ignored. The signed cast
    // turns 0xFE into -2.
    for (std::size_t k = 0; k < kFireMacros; ++k) p.yOffsets[k] = static_cast<std::int8_t>(buf.at(kYOffsets + 2 * k));
    copyBytes(buf, kFireColours, p.fireColours);
    p.fireCount = buf.at(kFireCount);
    p.fireTime = buf.at(kFireTime);
    return p;
}

void apply(const ParameterEdits& e, DataBuf& buf) {
    writeBit(buf, kLedSwitchByMCpi, e.ledSwitchByMCpi);
    writeBit(buf, kFireFnWithFn, e.fireFnWithFn);
    writeBit(buf, kLedModeByLCpi, e.ledModeByLCpi);
    writeBit(buf, kKeyModeNotSaved, e.keyModeNotSaved);
    if (e.sensorItem && inRange(*e.sensorItem, 0, static_cast<int>(kSensorOrientations.size()) - 1)) {
        std::uint8_t& flags = buf.at(kFlags);
        const std::uint8_t code = kSensorOrientations[std::size_t(*e.sensorItem)].code;
        // Clears bits 4..6 and puts in the new code. The other flag bits keep their values.
        flags = static_cast<std::uint8_t>((flags & ~kSensorMask) | (code << kSensorShift));
    }
    if (e.ledType) writeBit(buf.at(kNorLedLamp.offset), kNorLedLamp.bit, *e.ledType == LedType::Normal);

    for (std::size_t i = 0; i < kSwitchMethodCount; ++i)
        writeBit(buf, Bit{kSwitchMethods, static_cast<unsigned>(i)}, e.switchMethods[i]);
    // Item 0 stores 2 levels.
    writeItem(buf, kLevelCount, e.levelCountItem, kMinLevels);

    writeBit(buf, kThreeLineScan, e.threeLineScan);
    if (e.ledCount) {
        if (const auto code = ledCountCode(*e.ledCount)) {
            std::uint8_t& scan = buf.at(kLedScan);
            // Keeps the low nibble, so the scan bit written just above survives.
            scan = static_cast<std::uint8_t>((scan & 0x0F) | (*code << kLedCountShift));
        }
    }

    // The modes a lamp offers: all of them for the Nor LED lamp, the chosen ones (bit 0 always) for the MCU lamp.
    std::uint8_t& modes = buf.at(kMcuModes);
    // With no lamp type edit, byte 0x004 is left as it is.
    if (e.ledType == LedType::Normal) {
        modes = 0xFF;
    } else if (e.ledType == LedType::Mcu) {
        setBit(modes, 0);
        for (int n = 1; n <= kMcuModeCount; ++n) {
            if (const auto& on = e.mcuModes[std::size_t(n - 1)]) writeBit(modes, static_cast<unsigned>(n), *on);
        }
    }
    writeByte(buf, kBreathStep, e.breathStep);

    // A -1 item stores 0xFF. Any other item from 0 to 255 is stored as the index itself.
    for (std::size_t level = 0; level < static_cast<std::size_t>(kMaxLevels); ++level) {
        // A level list without a choice marks the level unused.
        for (const auto& [items, offset] :
             {std::pair{&e.levelValueItems, kLevelValues}, std::pair{&e.levelColourItems, kLevelColours}}) {
            const auto& item = (*items)[level];
            if (item && *item < 0) {
                buf.at(offset + level) = kNoValue;
            } else {
                writeItem(buf, offset + level, item, 0);
            }
        }
    }
    writeBytes(buf, kKeyModeRgb, e.keyModeRgb);
    writeBytes(buf, kLevelRgb, e.levelRgb);

    writeItem(buf, kCurrentLevel, e.currentLevel, 0);
    // The complement is recomputed from whatever the byte now holds, even when currentLevel is
    // absent.
    buf.at(kCurrentLevel + 1) = complementOf(buf.at(kCurrentLevel));

    // Starts at zero, so no old lamp state bit survives. With no lamp type edit, only ledOff can
    // set a bit.
    std::uint8_t ledState = 0;  // rebuilt from the edits
    if (e.ledType == LedType::Normal) {
        if (e.norLedCpiBreath == true) ledState = 1;
    } else if (e.ledType == LedType::Mcu) {
        if (e.mcuModeItem && *e.mcuModeItem >= 0)
            ledState = static_cast<std::uint8_t>((*e.mcuModeItem + 1) & kLedModeMask);
        if (e.mcuStep && inRange(*e.mcuStep, 0, kMaxMcuStep))
            ledState = static_cast<std::uint8_t>(ledState | (*e.mcuStep << kMcuStepShift));
    }
    if (e.ledOff == true) setBit(ledState, kLedOff.bit);
    buf.at(kLedState) = ledState;
    buf.at(kLedState + 1) = complementOf(ledState);

    if (e.keyModeItem && *e.keyModeItem >= 0) {
        // Item 1 sets bit 7 (game). Any other non-negative item stores 0x00.
        buf.at(kKeyMode) = *e.keyModeItem == 1 ? 0x80 : 0x00;
        buf.at(kKeyMode + 1) = complementOf(buf.at(kKeyMode));
    }
    writeByte(buf, kStoredVendorId, e.storedVendorId);
    writeByte(buf, kStoredProductId, e.storedProductId);

    for (std::size_t k = 0; k < kFireMacros; ++k) {
        const auto& value = e.yOffsets[k];
        if (!value || !inRange(*value, -128, 127)) continue;
        // The signed cast turns -3 into 0xFD, and its complement is 0x02.
        const auto byte = static_cast<std::uint8_t>(static_cast<std::int8_t>(*value));
        buf.at(kYOffsets + 2 * k) = byte;
        buf.at(kYOffsets + 2 * k + 1) = complementOf(byte);
    }
    writeBytes(buf, kFireColours, e.fireColours);
    // Stored as item + 1, which is shots - 1. For example, item 0 stores 1, which is two shots.
    writeItem(buf, kFireCount, e.fireCountItem, 1);
    writeByte(buf, kFireTime, e.fireTime);
}

ParameterEdits editsOf(const Parameters& p) {
    ParameterEdits e;
    e.ledSwitchByMCpi = p.ledSwitchByMCpi;
    e.fireFnWithFn = p.fireFnWithFn;
    e.ledModeByLCpi = p.ledModeByLCpi;
    e.keyModeNotSaved = p.keyModeNotSaved;
    e.sensorItem = p.sensorItem;
    e.ledType = p.ledType;
    for (std::size_t i = 0; i < kSwitchMethodCount; ++i) e.switchMethods[i] = p.switchMethods[i];
    // A stored count of 0 or 1 gives a negative item, and apply then leaves the byte alone.
    e.levelCountItem = p.levelCount - kMinLevels;
    e.threeLineScan = p.threeLineScan;
    e.ledCount = p.ledCount;
    for (std::size_t i = 0; i < p.mcuModes.size(); ++i) e.mcuModes[i] = p.mcuModes[i];
    e.breathStep = p.breathStep;
    for (std::size_t i = 0; i < p.levelValues.size(); ++i) {
        // An index outside its list becomes -1, which apply writes back as 0xFF.
        e.levelValueItems[i] = itemOrNone(p.levelValues[i], kCpiValues.size());
        e.levelColourItems[i] = itemOrNone(p.levelColours[i], kNorLedColourNames.size());
    }
    for (std::size_t i = 0; i < p.keyModeRgb.size(); ++i) e.keyModeRgb[i] = p.keyModeRgb[i];
    for (std::size_t i = 0; i < p.levelRgb.size(); ++i) e.levelRgb[i] = p.levelRgb[i];
    e.currentLevel = p.currentLevel;
    // Always true, so applying these edits to a Nor LED lamp writes lamp state 1.
    e.norLedCpiBreath = true;  // the normal lamp's only mode
    // Stored mode 0 gives -1, which apply skips, leaving the mode bits at zero.
    e.mcuModeItem = p.ledMode - 1;
    e.mcuStep = p.mcuStep;
    e.ledOff = p.ledOff;
    e.keyModeItem = p.gameKeyMode ? 1 : 0;
    e.storedVendorId = p.storedVendorId;
    e.storedProductId = p.storedProductId;
    for (std::size_t k = 0; k < p.yOffsets.size(); ++k) e.yOffsets[k] = p.yOffsets[k];
    for (std::size_t i = 0; i < p.fireColours.size(); ++i) e.fireColours[i] = p.fireColours[i];
    // Stored 3 (four shots) gives item 2. Stored 0 gives -1, which apply skips.
    e.fireCountItem = p.fireCount - 1;
    e.fireTime = p.fireTime;
    return e;
}

}  // namespace kqm::config
