/*
 * Tests decoding a DataBuf into Parameters and writing ParameterEdits back with apply. decode must
 * read the factory images' values, and applying editsOf(decode(buf)) to the same buffer must
 * reproduce it. Each table row changes one edit and lists the only bytes allowed to move. bufOf
 * loads an image and ignores any repairs, and defaultsBuf gives the built-in default set. diff
 * lists every differing byte so a failure shows where. Checksum bytes are never excused in these
 * comparisons, so apply must leave them as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "config/FactoryImages.h"
#include "config/Parameters.h"

using namespace kqm::config;

namespace {

DataBuf bufOf(const DeviceImage& image) {
    DataBuf buf;
    (void)buf.loadFromImage(image);
    return buf;
}

DataBuf defaultsBuf() { return bufOf(withBuiltInDefaults(factoryImage(1))); }

// Offsets print in decimal and values in hex; std::dec restores decimal before the next offset is
// printed.
std::string diff(const DataBuf& before, const DataBuf& after) {
    std::ostringstream out;
    for (std::size_t i = 0; i < kDataBufSize; ++i) {
        if (before.bytes()[i] != after.bytes()[i]) {
            out << "[DataBuf " << i << ": " << std::hex << int(before.bytes()[i]) << " -> " << int(after.bytes()[i])
                << std::dec << "] ";
        }
    }
    return out.str();
}

}  // namespace

TEST(Parameters, DecodesFactoryImageTwo) {
    const Parameters p = decode(bufOf(factoryImage(2)));
    EXPECT_EQ(p.levelCount, 6);
    EXPECT_EQ(p.currentLevel, 1);
    // levelValues[2] is the third level; cpiValue turns its stored item into the shown value, 2400
    // for image 2.
    EXPECT_EQ(layout::cpiValue(p.levelValues[2]), 2400);
    ASSERT_TRUE(p.sensorItem.has_value());
    // sensorItem is an index into kSensorOrientations.
    EXPECT_EQ(layout::kSensorOrientations[std::size_t(*p.sensorItem)].name, "180°");
    EXPECT_EQ(p.ledType, LedType::Mcu);
    EXPECT_EQ(p.ledCount, 10);
    EXPECT_EQ(p.ledMode, 2);
    EXPECT_EQ(p.mcuStep, 1);
    EXPECT_FALSE(p.ledOff);
    EXPECT_TRUE(p.gameKeyMode);
    EXPECT_EQ(p.fireCount, 2);
    EXPECT_EQ(p.keyModeRgb[2], 127);
    // Index 3 * 6 + 1 is the second channel of the seventh fire macro colour, with three channels
    // per colour.
    EXPECT_EQ(p.fireColours[3 * 6 + 1], 128);
    // gameKeys[4] is game button 5, read back as its three-byte code in hex.
    EXPECT_EQ(p.gameKeys[4].text(), "0C0101");
}

TEST(Parameters, DecodesSignedYOffsetsLedCountsAndTheLastAimKey) {
    DataBuf buf = bufOf(factoryImage(1));
    // 0xFE as the first byte of the second Y pair reads as -2 in two's complement.
    buf.at(0x0B2) = 0xFE;
    buf.at(0x003) = 0xC8;  // count code 12 stands for no number
    // Image 1 itself decodes with no AIM level.
    EXPECT_FALSE(decode(buf).aimLevel.has_value());
    // Office button 4 at level 3, game button 2 at level 5: the game code is read last.
    for (const auto& [at, level] :
         {std::pair{layout::keyCodeOffset(1, 4), 3}, std::pair{layout::keyCodeOffset(2, 2), 5}}) {
        // Each code is 0x0A, the level, then 0x00; decode takes the level from the middle byte.
        buf.at(at) = 0x0A;
        buf.at(at + 1) = static_cast<std::uint8_t>(level);
        buf.at(at + 2) = 0x00;
    }
    const Parameters p = decode(buf);
    EXPECT_EQ(p.yOffsets[1], -2);
    // The count is empty while ledCountCode keeps the raw code 12, the high nibble of 0xC8.
    EXPECT_FALSE(p.ledCount.has_value());
    EXPECT_EQ(p.ledCountCode, 12);
    EXPECT_EQ(p.aimLevel, 5);
}

// Writing back what was decoded keeps every byte; the normal lamp's only mode is always written as mode 1.
TEST(Parameters, RoundTripKeepsEveryByte) {
    for (const auto& [name, buf] :
         {std::pair{"factory 1", bufOf(factoryImage(1))}, std::pair{"factory 2", bufOf(factoryImage(2))},
          std::pair{"factory 3", bufOf(factoryImage(3))}, std::pair{"defaults", defaultsBuf()}}) {
        DataBuf expected = buf;
        // Only the normal lamp has 0x032/0x033 rewritten: its stored mode 0 becomes mode 1 with
        // complement 0xFE.
        if (decode(buf).ledType == LedType::Normal) {
            ASSERT_EQ(expected.at(0x032), 0x00) << name;
            expected.at(0x032) = 0x01;
            expected.at(0x033) = 0xFE;
        }
        DataBuf written = buf;
        // editsOf turns the decoded values back into edits, so apply should write exactly what is
        // already there.
        apply(editsOf(decode(buf)), written);
        EXPECT_EQ(written, expected) << name << ": " << diff(expected, written);
    }
}

// No edits at all: only the lamp state, which is always rebuilt, changes.
TEST(Parameters, AbsentEditsKeepTheBytes) {
    const DataBuf before = bufOf(factoryImage(2));
    DataBuf after = before;
    // An empty ParameterEdits leaves every optional unset; the lamp state pair is still rebuilt,
    // here to 0x00/0xFF for image 2.
    apply(ParameterEdits{}, after);
    DataBuf rest = after;
    rest.at(0x032) = before.at(0x032);
    rest.at(0x033) = before.at(0x033);
    EXPECT_EQ(rest, before) << diff(before, rest);
    EXPECT_EQ(after.at(0x032), 0x00);
    EXPECT_EQ(after.at(0x033), 0xFF);
}

// One table row. Every byte not listed in bytes must keep its value after apply.
struct WriteCase {
    const char* name;
    int image;  // factory image n, 0 = built-in defaults
    std::function<void(ParameterEdits&)> change;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
};

// Lets gtest name a row by its name in failure messages instead of dumping its fields.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class ParameterWriteRules : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ParameterWriteRules, WritesOnlyItsBytes) {
    const WriteCase& c = GetParam();
    const DataBuf before = c.image == 0 ? defaultsBuf() : bufOf(factoryImage(c.image));
    // Starts from edits that reproduce before exactly, so only the row's own change can move
    // bytes.
    ParameterEdits edits = editsOf(decode(before));
    c.change(edits);
    DataBuf after = before;
    apply(edits, after);
    DataBuf rest = after;
    for (const auto& [offset, value] : c.bytes) {
        EXPECT_EQ(after.at(offset), value) << "at 0x" << std::hex << offset;
        // Listed bytes are put back so the rest of the buffer can be compared whole.
        rest.at(offset) = before.at(offset);
    }
    if (c.image == 0) {  // the normal lamp's mode 0 becomes mode 1
        rest.at(0x032) = before.at(0x032);
        rest.at(0x033) = before.at(0x033);
    }
    EXPECT_EQ(rest, before) << diff(before, rest);
}

// Rows use image 1 unless noted, where byte 0x000 is 0x45. Sensor rows replace its bits 4 to 6
// (100): item 1 gives 0x25, item 4 0x65, item 5 0x55 and item 7 0x35. Y offsets are two-byte pairs
// from 0x0B0, so offset 9 lands at 0x0C2, and -5 is stored as 0xFB with complement 0x04. Row names
// become test names through the last lambda.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterWriteRules,
    ::testing::Values(
        WriteCase{"YOffsetMinus5", 1, [](auto& e) { e.yOffsets[0] = -5; }, {{0x0B0, 0xFB}, {0x0B1, 0x04}}},
        WriteCase{"YOffsetMinus128", 1, [](auto& e) { e.yOffsets[9] = -128; }, {{0x0C2, 0x80}, {0x0C3, 0x7F}}},
        WriteCase{"YOffsetOutOfRangeKeepsThePair", 1, [](auto& e) { e.yOffsets[2] = 128; }, {{0x0B4, 0x00}, {0x0B5, 0xFF}}},
        WriteCase{"YOffsetNotANumberKeepsThePair", 1, [](auto& e) { e.yOffsets[2].reset(); }, {{0x0B4, 0x00}, {0x0B5, 0xFF}}},
        WriteCase{"KeyMode2", 1, [](auto& e) { e.keyModeItem = 1; }, {{0x034, 0x80}, {0x035, 0x7F}}},
        WriteCase{"KeyMode1", 2, [](auto& e) { e.keyModeItem = 0; }, {{0x034, 0x00}, {0x035, 0xFF}}},
        WriteCase{"KeyModeWithoutChoiceKeepsThePair", 2, [](auto& e) { e.keyModeItem = -1; }, {{0x034, 0x80}, {0x035, 0x7F}}},
        WriteCase{"MCpiPairWithNeitherCheckedKeepsBit0", 1, [](auto& e) { e.ledSwitchByMCpi.reset(); }, {{0x000, 0x45}}},
        WriteCase{"FirePairWithNeitherCheckedKeepsBit1", 1, [](auto& e) { e.fireFnWithFn.reset(); }, {{0x000, 0x45}}},
        WriteCase{"FireOnFnAndLeftButton", 1, [](auto& e) { e.fireFnWithFn = true; }, {{0x000, 0x47}}},
        WriteCase{"NoSensorChoiceKeepsBits4To6", 1, [](auto& e) { e.sensorItem = -1; }, {{0x000, 0x45}}},
        WriteCase{"Sensor90Degrees", 1, [](auto& e) { e.sensorItem = 1; }, {{0x000, 0x25}}},
        WriteCase{"SensorXMirrored", 1, [](auto& e) { e.sensorItem = 4; }, {{0x000, 0x65}}},
        WriteCase{"SensorYMirrored", 1, [](auto& e) { e.sensorItem = 5; }, {{0x000, 0x55}}},
        WriteCase{"SensorSwappedNotReversed", 1, [](auto& e) { e.sensorItem = 7; }, {{0x000, 0x35}}},
        WriteCase{"NormalLampSetsBit7AndAllModes", 1,
                  [](auto& e) {
                      // Choosing the normal lamp sets bit 7 of 0x000 (0x45 to 0xC5), fills 0x004
                      // with 0xFF and rewrites the lamp state as mode 1 with 0xFE.
                      e.ledType = LedType::Normal;
                      e.norLedCpiBreath = true;
                  },
                  {{0x000, 0xC5}, {0x004, 0xFF}, {0x032, 0x01}, {0x033, 0xFE}}},
        WriteCase{"McuLampModesFromTheBoxes", 0,
                  [](auto& e) {
                      e.ledType = LedType::Mcu;
                      // With mode box 2 off, 0x004 must read 0xFB afterwards.
                      e.mcuModes[1] = false;
                      // No current mode is chosen; on the defaults image the lamp state pair is
                      // excused by the image 0 rule in the test.
                      e.mcuModeItem = -1;
                  },
                  {{0x000, 0x7F}, {0x004, 0xFB}}},
        WriteCase{"LedCount8", 1, [](auto& e) { e.ledCount = 8; }, {{0x003, 0x58}}},
        WriteCase{"LedCount1KeepsTheCode", 1, [](auto& e) { e.ledCount = 1; }, {{0x003, 0x38}}},
        WriteCase{"LedCount14KeepsTheCode", 1, [](auto& e) { e.ledCount = 14; }, {{0x003, 0x38}}},
        WriteCase{"SixLineScan", 1, [](auto& e) { e.threeLineScan = false; }, {{0x003, 0x30}}},
        WriteCase{"McuLampStateRebuilt", 1,
                  [](auto& e) {
                      // Mode 3, step 5 and lamp off combine into 0xAC, and 0x033 takes its
                      // complement: 0xAC ^ 0xFF = 0x53.
                      e.mcuModeItem = 3;
                      e.mcuStep = 5;
                      e.ledOff = true;
                  },
                  {{0x032, 0xAC}, {0x033, 0x53}}},
        WriteCase{"McuStepOutOfRangeWritesStep0", 1, [](auto& e) { e.mcuStep = 8; }, {{0x032, 0x02}, {0x033, 0xFD}}},
        WriteCase{"NoCurrentMcuModeWritesMode0", 1, [](auto& e) { e.mcuModeItem = -1; }, {{0x032, 0x20}, {0x033, 0xDF}}},
        WriteCase{"CurrentLevelAndItsComplement", 1, [](auto& e) { e.currentLevel = 4; }, {{0x030, 0x04}, {0x031, 0xFB}}},
        WriteCase{"NoCurrentLevelKeepsThePair", 1, [](auto& e) { e.currentLevel = -1; }, {{0x030, 0x01}, {0x031, 0xFE}}},
        WriteCase{"LevelCount", 1, [](auto& e) { e.levelCountItem = 1; }, {{0x002, 0x03}}},
        WriteCase{"LevelValueWithoutChoiceMarksTheLevelUnused", 1, [](auto& e) { e.levelValueItems[1] = -1; }, {{0x007, 0xFF}}},
        WriteCase{"LevelColour", 1, [](auto& e) { e.levelColourItems[6] = 2; }, {{0x013, 0x02}}},
        WriteCase{"McuColourOfLevel7", 1, [](auto& e) { e.levelRgb[20] = 200; }, {{0x02E, 200}}},
        WriteCase{"ColourAbove255KeepsTheByte", 1, [](auto& e) { e.levelRgb[20] = 256; }, {}},
        WriteCase{"SwitchByCpiKey", 1, [](auto& e) { e.switchMethods[1] = false; }, {{0x001, 0xFC}}},
        WriteCase{"StoredIds", 1,
                  [](auto& e) {
                      // The decimal values 18 and 52 are stored as the bytes 0x12 and 0x34.
                      e.storedVendorId = 18;
                      e.storedProductId = 52;
                  },
                  {{0x036, 0x12}, {0x037, 0x34}}},
        WriteCase{"FireMacroColour", 1, [](auto& e) { e.fireColours[3 * 3 + 1] = 7; }, {{0x0DA, 0x07}}},
        WriteCase{"FireCount2AndInterval", 1,
                  [](auto& e) {
                      // Item 0 stores 0x01 at 0x0F2, and the interval goes to 0x0F8 as given.
                      e.fireCountItem = 0;
                      e.fireTime = 9;
                  },
                  {{0x0F2, 0x01}, {0x0F8, 0x09}}},
        WriteCase{"BreathingStep", 0, [](auto& e) { e.breathStep = 40; }, {{0x005, 40}}}),
    [](const ::testing::TestParamInfo<WriteCase>& row) { return std::string(row.param.name); });
