// Single settings by name (kqm2710ctl get and set): each value lands in exactly its bytes, reads back as it
// was given, values the mouse cannot take write nothing, and a set is written and verified.

#include <gtest/gtest.h>

#include <functional>

#include "ToolFixture.h"
#include "config/DataBuf.h"
#include "config/FactoryImages.h"
#include "config/ParameterLayout.h"
#include "keys/FunctionEntries.h"
#include "profiles/ButtonFunctionWords.h"
#include "profiles/Settings.h"
#include "skin/LanguageTables.h"

using namespace kqm;

namespace {

// Builds the lookup from built-in table 3 once, on first use, and hands every caller the same
// static copy, so the many calls in the round-trip loops do not rebuild it.
const skin::TextLookup& english() {
    static const skin::TextLookup lookup = skin::LanguageTables::builtIn().textLookup(3);
    return lookup;
}

// EXPECT_FALSE on the flags loadFromImage returns marks the test failed whenever an image loads
// with a problem, such as a bad checksum, but the buffer is still returned.
config::DataBuf dataBufOf(const config::DeviceImage& image) {
    config::DataBuf buf;
    EXPECT_FALSE(buf.loadFromImage(image).any());
    return buf;
}

// A name findSetting does not know fails the test with that name and is left out, so the remaining
// changes still go through.
std::vector<profiles::SettingChange> changes(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<profiles::SettingChange> out;
    for (const auto& [name, value] : pairs) {
        const auto setting = profiles::findSetting(name);
        EXPECT_TRUE(setting) << name;
        if (setting) out.push_back({*setting, value});
    }
    return out;
}

// Takes the code from KeyCode::fromText without checking that the text parsed, so it is only for
// literal codes known to be good.
keys::KeyCode code(const char* text) { return keys::KeyCode::fromText(text).code; }

/// Factory image 1 with DataBuf changed by `change` (its checksums kept sound).
config::DeviceImage imageWith(const std::function<void(config::DataBuf&)>& change) {
    // Starts from factory image 1, so every case shares its baseline of level count 6, and
    // storeToImage recomputes the checksums, so the loaded image raises no damage flags of its
    // own.
    config::DeviceImage image = config::factoryImage(1);
    auto buf = dataBufOf(image);
    if (change) change(buf);
    buf.storeToImage(image);
    return image;
}

// Writes the three bytes of a key code where keyCodeOffset puts the button, for example key mode
// 2, button 4 at 0x064.
void putCode(config::DataBuf& buf, int keyMode, int button, std::array<std::uint8_t, 3> code) {
    const std::size_t at = config::layout::keyCodeOffset(keyMode, button);
    for (std::size_t i = 0; i < code.size(); ++i) buf.at(at + i) = code[i];
}

}  // namespace

// findSetting must return, for every listed name, the setting of that exact name, and nothing for
// near misses.
TEST(Settings, NamesAreFoundExactly) {
    const auto all = profiles::allSettings();
    // 47 settings: cpi.current and cpi.count, cpi.level, cpi.colour and cpi.rgb for levels 1 to 7,
    // keymode and two keymode.rgb colours, three lighting settings, and button.office and
    // button.game for buttons 1 to 9.
    EXPECT_EQ(all.size(), 2u + 3u * 7u + 1u + 2u + 3u + 2u * 9u);
    for (const auto& setting : all) {
        const auto found = profiles::findSetting(setting.name());
        ASSERT_TRUE(found) << setting.name();
        EXPECT_EQ(found->name(), setting.name());
    }
    // The refused names cover an empty name, a missing or partial index, indexes just outside 1 to
    // 7 or 1 to 9, a sign or trailing characters after the number, upper case, and a bare family,
    // so lookup neither trims, folds case nor guesses.
    for (const char* wrong :
         {"", "cpi", "cpi.", "cpi.level", "cpi.level.", "cpi.level.0", "cpi.level.8", "cpi.level.+1", "cpi.level.1x",
          "cpi.count.1", "keymode.rgb.3", "button.office.10", "button.office.-1", "CPI.COUNT", "lighting"})
        EXPECT_FALSE(profiles::findSetting(wrong)) << wrong;
}

// Every setting of every factory image, set to the value get gives, changes no byte.
TEST(Settings, GetThenSetKeepsEveryByte) {
    // Factory images 1 to 3.
    for (int factory = 1; factory <= 3; ++factory) {
        const auto image = config::factoryImage(factory);
        const auto parameters = config::decode(dataBufOf(image));
        for (const auto& setting : profiles::allSettings()) {
            SCOPED_TRACE(std::to_string(factory) + " " + setting.name());
            const std::string value = profiles::getSetting(setting, parameters, english());
            // A setting whose family check reports a problem for this image's parameters is
            // skipped, because a set of it would be refused before anything was written.
            if (setting.family->check(config::Parameters{}, parameters, setting.number) != "")
                continue;  // e.g. modes of a normal lamp
            EXPECT_EQ(profiles::checkValueForm({setting, value}, english()), "");
            auto changed = image;
            const std::vector<profiles::SettingChange> change{{setting, value}};
            EXPECT_EQ(profiles::applySettings(change, changed, english()), "");
            // The whole image is compared, checksums included, so a value that reads back in
            // another form, or is rewritten in other bytes, fails here.
            EXPECT_EQ(changed, image);
        }
    }
}

// Each value lands in the bytes the memory map gives it, and nowhere else.
TEST(Settings, ValuesLandInTheirBytes) {
    // One set per case: the bytes expected at offset, and the text get gives for the value
    // afterwards.
    struct Case {
        const char* name;
        const char* value;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
        const char* readBack;  ///< what get says afterwards
    };
    const Case cases[] = {
        {"cpi.current", "3", 0x030, {0x02, 0xFD}, "3"},
        {"cpi.count", "5", 0x002, {0x05}, "5"},
        {"cpi.level.1", "6400", 0x006, {10}, "6400"},
        {"cpi.level.7", "none", 0x00C, {0xFF}, "none"},
        {"cpi.colour.2", "cyan", 0x00E, {5}, "cyan"},
        {"cpi.colour.7", "none", 0x013, {0xFF}, "none"},
        {"cpi.rgb.3", "#123456", 0x020, {0x12, 0x34, 0x56}, "#123456"},
        {"cpi.rgb.3", "18,52,86", 0x020, {0x12, 0x34, 0x56}, "#123456"},
        {"cpi.rgb.1", "abcdef", 0x01A, {0xAB, 0xCD, 0xEF}, "#ABCDEF"},
        {"keymode", "game", 0x034, {0x80, 0x7F}, "game"},
        {"keymode.rgb.2", "0,0,255", 0x017, {0x00, 0x00, 0xFF}, "#0000FF"},
        {"lighting.led", "off", 0x032, {0x2A, 0xD5}, "off"},
        {"lighting.step", "5", 0x032, {0xA2, 0x5D}, "5"},
        {"lighting.mode", "3", 0x032, {0x23, 0xDC}, "3"},
        {"button.office.9", "playpause", 0x058, {0x03, 0x00, 0xCD}, "playpause"},
        {"button.office.2", "Volume +", 0x043, {0x03, 0x00, 0xE9}, "volumeplus"},
        {"button.game.4", "Ctrl+C", 0x064, {0x02, 0x01, 0x06}, "Ctrl+C"},
        {"button.game.5", "0c0607", 0x067, {0x0C, 0x06, 0x07}, "0C0607"},
        {"button.game.9", "left", 0x073, {0x01, 0x01, 0x00}, "left"},
    };
    // The comparison baseline for every case; the assert pins byte 0x032 so the three lighting
    // cases, which all write that byte, start from a known value.
    const auto original = dataBufOf(config::factoryImage(1));
    ASSERT_EQ(original.at(0x032), 0x22) << "factory image 1: MCU lamp mode 2, step 1";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        auto image = config::factoryImage(1);
        // Each case starts from a fresh factory image, so the cases do not build on one another.
        ASSERT_EQ(profiles::applySettings(changes({{c.name, c.value}}), image, english()), "");
        const auto buf = dataBufOf(image);
        // Every image byte inside a section is compared, apart from a section's last byte when it
        // holds a checksum; that byte changes with any value, and dataBufOf already fails the test
        // if it is wrong.
        for (std::size_t offset = 0; offset < config::kImageSize; ++offset) {
            // Checksums follow their sections (dataBufOf checks them).
            const bool inSection = std::any_of(config::kSections.begin(), config::kSections.end(), [&](const auto& s) {
                return offset >= s.imageOffset && offset < s.imageOffset + s.size - (s.hasChecksum ? 1 : 0);
            });
            if (!inSection) continue;
            // A two-byte expectation, such as cpi.current 3 stored as 0x02 then its complement
            // 0xFD, covers both bytes; every other section byte must equal the original.
            const bool target = offset >= c.offset && offset < c.offset + c.bytes.size();
            EXPECT_EQ(buf.at(offset), target ? c.bytes[offset - c.offset] : original.at(offset)) << std::hex << offset;
        }
        // Read-back shows the normalised form: "18,52,86" is 0x12, 0x34, 0x56 and reads back
        // "#123456", "abcdef" reads back "#ABCDEF" and "Volume +" reads back "volumeplus".
        EXPECT_EQ(profiles::getSetting(*profiles::findSetting(c.name), config::decode(buf), english()), c.readBack);
    }
}

// Values that do not fit the mouse's other settings are refused with the reason, and change nothing.
TEST(Settings, ValuesTheMouseCannotTakeChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(config::DataBuf&)> prepare;
        std::vector<std::pair<std::string, std::string>> set;
        const char* reason;
    };
    // Sets bit 0x80 of byte 0x000, which the normal-lamp cases below rely on to make the mouse
    // report a normal lamp.
    const auto normalLamp = [](config::DataBuf& buf) { buf.at(0x000) |= 0x80; };
    // Clears bit 0x08 of byte 0x004, which the mode-3 case relies on to take lighting mode 3 out
    // of what the mouse offers.
    const auto modeThreeOff = [](config::DataBuf& buf) { buf.at(0x004) &= static_cast<std::uint8_t>(~0x08); };
    const Case cases[] = {
        {"current above the count", {}, {{"cpi.current", "7"}}, "the current level 7 is above the level count 6"},
        {"count below the current", {}, {{"cpi.count", "2"}, {"cpi.current", "3"}}, "above the level count 2"},
        {"a used level without a value", {}, {{"cpi.level.6", "none"}}, "level 6 is in use but has no CPI value"},
        {"more levels than values", {}, {{"cpi.level.7", "none"}, {"cpi.count", "7"}}, "level 7 is in use"},
        {"office without a left button", {}, {{"button.office.1", "right"}}, "office buttons would have no left"},
        {"game without a left button", {}, {{"button.game.1", "keyoff"}}, "game buttons would have no left"},
        {"a mode the mouse does not offer", modeThreeOff, {{"lighting.mode", "3"}}, "does not offer lighting mode 3"},
        {"modes of the normal lamp", normalLamp, {{"lighting.mode", "2"}}, "normal lamp has one lighting mode"},
        {"steps of the normal lamp", normalLamp, {{"lighting.step", "2"}}, "normal lamp has no steps"},
        {"a bad value among good ones", {}, {{"cpi.count", "3"}, {"keymode", "x"}}, "keymode: give office or game"},
    };
    // Each case expects its reason somewhere in the returned text, and an image equal to the one
    // before, so not even the valid changes of a refused set are written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = imageWith(c.prepare);
        const auto before = image;
        const std::string problems = profiles::applySettings(changes(c.set), image, english());
        EXPECT_NE(problems.find(c.reason), std::string::npos) << problems;
        EXPECT_EQ(image, before);
    }
    // Moving the left button is fine as long as the key mode keeps one.
    auto image = config::factoryImage(1);
    // The check runs on the result of all changes together: button 1 loses left and button 3 gains
    // it in the same set, so office keeps a left button and nothing is refused.
    EXPECT_EQ(
        profiles::applySettings(changes({{"button.office.1", "right"}, {"button.office.3", "left"}}), image, english()),
        "");
}

// A set is the window's Apply with those controls changed: every AIM key button takes the AIM level of the
// last AIM key code, and what the mouse held before (a level in use without a value, a value outside the
// lists) is written back as the window writes it.
TEST(Settings, SetAppliesAsTheWindowDoes) {
    struct Case {
        const char* what;
        std::function<void(config::DataBuf&)> prepare;
        std::vector<std::pair<std::string, std::string>> set;
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;  ///< what the image holds afterwards
    };
    // Office button 4 gets AIM level 3 and game button 2 AIM level 5; the game button comes later,
    // so after any set both hold level 5, as 0x04A (office button 4's second byte) shows.
    const auto twoAimKeys = [](config::DataBuf& buf) {
        putCode(buf, 1, 4, {0x0A, 0x03, 0x00});
        putCode(buf, 2, 2, {0x0A, 0x05, 0x00});
    };
    // Byte 0x008 is cpi.level.3; 0xFF leaves that level with no value while the level count of 6
    // still includes it.
    const auto levelThreeUnused = [](config::DataBuf& buf) { buf.at(0x008) = 0xFF; };
    const auto outsideTheLists = [](config::DataBuf& buf) {
        buf.at(0x007) = 12;  // level 2's value
        buf.at(0x00D) = 9;   // level 1's colour
    };
    const Case cases[] = {
        {"two AIM keys", twoAimKeys, {{"cpi.current", "1"}}, {{0x04A, 0x05}, {0x05F, 0x05}, {0x030, 0x00}}},
        {"a new AIM key", twoAimKeys, {{"button.office.6", "aimkey"}}, {{0x04F, 0x0A}, {0x050, 0x05}, {0x04A, 0x05}}},
        {"a level in use without a value, current level",
         levelThreeUnused,
         {{"cpi.current", "1"}},
         {{0x008, 0xFF}, {0x030, 0x00}}},
        {"a level in use without a value, lamp off",
         levelThreeUnused,
         {{"lighting.led", "off"}},
         {{0x008, 0xFF}, {0x032, 0x2A}}},
        {"a level in use without a value, another level's value",
         levelThreeUnused,
         {{"cpi.level.2", "1600"}},
         {{0x007, 4}, {0x008, 0xFF}}},
        {"values outside the lists", outsideTheLists, {{"keymode", "game"}}, {{0x007, 0xFF}, {0x00D, 0xFF}}},
    };
    // Only the listed bytes are checked; the set must succeed even though the prepared images hold
    // states the refusal rules above would reject.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = imageWith(c.prepare);
        ASSERT_EQ(profiles::applySettings(changes(c.set), image, english()), "");
        for (const auto& [offset, value] : c.bytes) EXPECT_EQ(image[offset], value) << "at 0x" << std::hex << offset;
    }
}

// Words parse case-insensitively, by command word or by display name, as modifier combinations or
// as six hex digits; empty text, a repeated or unknown modifier, four hex digits and unknown words
// give nothing.
TEST(Settings, ButtonFunctionWords) {
    struct Case {
        const char* text;
        std::optional<keys::KeyCode> code;
    };
    const Case cases[] = {
        {"left", code("010100")},        {"LEFT", code("010100")},     {"Left Key", code("010100")},
        {"wwwback", code("030224")},     {"WWW Back", code("030224")}, {"Volume +", code("0300E9")},
        {"stop", code("0300B7")},  // the media key: the word, not the name two entries share
        {"wwwstop", code("030226")},     {"aimkey", code("0A0500")},   {"Ctrl+C", code("020106")},
        {"ctrl+shift+", code("020300")}, {"Win+D", code("020807")},    {"Ctrl+", code("020100")},
        {"F5", code("02003E")},          {"0c0607", code("0C0607")},   {"", std::nullopt},
        {"Ctrl+Ctrl+A", std::nullopt},   {"Hyper+A", std::nullopt},    {"0C06", std::nullopt},
        {"nosuchkey", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(profiles::parseButtonFunction(c.text, english(), 5), c.code) << c.text;

    // Whatever a code is, its word reads back as the same code.
    std::vector<keys::KeyCode> codes;
    for (const auto& entry : keys::functionEntries()) codes.push_back(entry.code);
    // Every keyboard usage byte with five modifier sets, none, one, two, four bits, and 0x10, adds
    // 1280 codes to the function entries.
    for (unsigned usage = 0; usage <= 0xFF; ++usage) {
        for (const int modifiers : {0x00, 0x01, 0x03, 0x0F, 0x10}) {
            codes.emplace_back(keys::function_type::Keyboard, static_cast<std::uint8_t>(modifiers),
                               static_cast<std::uint8_t>(usage));
        }
    }
    for (const char* other : {"0A0300", "0C0607", "060100", "0B0200", "FFFFFF", "000001", "0D0000"})
        codes.push_back(code(other));
    for (const auto& c : codes) {
        const std::string word = profiles::buttonFunctionWord(c, english(), 3);
        EXPECT_EQ(profiles::parseButtonFunction(word, english(), 3), c) << c.text() << " as " << word;
        // Parsing again with an empty TextLookup shows each word reads back without the language
        // table.
        EXPECT_EQ(profiles::parseButtonFunction(word, skin::TextLookup{}, 3), c) << c.text() << " as " << word;
    }
    // A code with a word or a key name is written that way; a code with neither comes out as its
    // six hex digits.
    EXPECT_EQ(profiles::buttonFunctionWord(code("020106"), english(), 0), "Ctrl+C");
    EXPECT_EQ(profiles::buttonFunctionWord(code("0300CD"), english(), 0), "playpause");
    EXPECT_EQ(profiles::buttonFunctionWord(code("0C0607"), english(), 0), "0C0607");
}

class SettingCommands : public test::ToolFixture {};

// set reads the mouse, writes its parameters and reads them back; get then says the new values, and the
// memory past the parameters is left alone.
TEST_F(SettingCommands, SetWritesVerifiesAndGetReadsBack) {
    // A byte past the parameters that the set must not touch.
    mouse_->memory()[0x300] = 0x77;  // a macro byte, past the parameters
    const auto before = mouse_->memory();
    ASSERT_EQ(run({"set", "cpi.count", "3", "cpi.current", "3", "button.game.4", "Ctrl+Shift+A", "keymode", "game"}),
              cli::kExitOk)
        << err();
    EXPECT_NE(out().find("Written into the mouse and verified."), std::string::npos) << out();
    EXPECT_NE(out().find("button.game.4 Ctrl+Shift+A"), std::string::npos) << out();

    const auto& memory = mouse_->memory();
    EXPECT_EQ(memory[0x002], 3);
    EXPECT_EQ(memory[0x030], 2);
    EXPECT_EQ(memory[0x064], 0x02);
    EXPECT_EQ(memory[0x065], 0x03);
    EXPECT_EQ(memory[0x066], 0x04);
    EXPECT_EQ(memory[0x034], 0x80);
    // Only the first 0x100 bytes may change; the marked byte at 0x300 and the rest of memory must
    // match what was there.
    EXPECT_TRUE(std::equal(memory.begin() + 0x100, memory.end(), before.begin() + 0x100));
    config::DataBuf check;
    // The written memory must load without any damage flag, so each value's complement and each
    // section's checksum were written with it.
    EXPECT_FALSE(check.loadFromImage(memory).any()) << "checksums and complements follow the values";

    // get with names prints one bare value per line, in the order asked; with no names it prints
    // every setting as name and value.
    ASSERT_EQ(run({"get", "cpi.count", "cpi.current", "button.game.4", "keymode"}), cli::kExitOk) << err();
    EXPECT_EQ(out(), "3\n3\nCtrl+Shift+A\ngame\n");
    ASSERT_EQ(run({"get"}), cli::kExitOk);
    EXPECT_NE(out().find("cpi.count 3\n"), std::string::npos);
    EXPECT_NE(out().find("button.office.1 left\n"), std::string::npos);
}

TEST_F(SettingCommands, RefusedValuesAndFailedWritesAreSaid) {
    const auto before = mouse_->memory();
    // A value of the wrong form exits with kExitUsage and leaves the mouse's log empty.
    EXPECT_EQ(run({"set", "keymode", "work"}), cli::kExitUsage);
    EXPECT_TRUE(mouse_->log().empty()) << "a malformed value is refused before the mouse is touched";
    // A well-formed value that the mouse's other settings refuse also exits with kExitUsage, and
    // the memory stays as it was.
    EXPECT_EQ(run({"set", "cpi.current", "7"}), cli::kExitUsage);
    EXPECT_NE(err().find("Nothing was written."), std::string::npos) << err();
    EXPECT_EQ(mouse_->memory(), before);

    // With the loseWrites fault set to -1, the read-back differs, the command exits with
    // kExitWriteFailed and its error names restore factory1.
    mouse_->faults().loseWrites = -1;
    EXPECT_EQ(run({"set", "cpi.current", "1"}), cli::kExitWriteFailed);
    EXPECT_NE(err().find("read back differ from the settings"), std::string::npos) << err();
    EXPECT_NE(err().find("restore factory1"), std::string::npos) << err();
    mouse_->faults() = {};
    // Unplugged: get exits with kExitNoMouse and prints nothing to standard output.
    mouse_->unplug();
    EXPECT_EQ(run({"get", "cpi.count"}), cli::kExitNoMouse);
    EXPECT_TRUE(out().empty());
}
