/*
 * Checks KeyCode's three-byte form: its text as six uppercase hex digits in byte order, its
 * reading and writing of a three-byte span, and its parse errors. It then checks the helpers that
 * build codes from function-entry tags, gun settings and base macro slots.
 */
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "keys/BaseMacroCodes.h"
#include "keys/FireMacroCodes.h"
#include "keys/FunctionEntries.h"
#include "keys/KeyCode.h"

using namespace kqm::keys;

// parameters() packs the last two bytes with the middle one high, so 08 and 0A give 0x080A.
TEST(KeyCode, TextAndBytesInImageOrder) {
    const KeyCode left(0x01, 0x01, 0x00);
    EXPECT_EQ(left.text(), "010100");
    const KeyCode mixed(0x0C, 0x08, 0x0A);
    EXPECT_EQ(mixed.text(), "0C080A");
    EXPECT_EQ(mixed.parameters(), 0x080A);

    // The 0xEE guards on both sides show that writeTo touches only the three bytes of its span.
    std::array<std::uint8_t, 5> image{0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    mixed.writeTo(std::span<std::uint8_t, 3>(image.data() + 1, 3));
    EXPECT_EQ(image, (std::array<std::uint8_t, 5>{0xEE, 0x0C, 0x08, 0x0A, 0xEE}));
    EXPECT_EQ(KeyCode::fromBytes(std::span<const std::uint8_t, 3>(image.data() + 1, 3)), mixed);

    for (unsigned b = 0; b < 256; ++b) {  // every byte survives text and back
        // Pairing b with 255 minus b runs each of the first two bytes through every value.
        const KeyCode code(static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(255 - b), 0x5A);
        const auto parsed = KeyCode::fromText(code.text());
        ASSERT_TRUE(parsed.ok()) << code.text();
        EXPECT_EQ(parsed.code, code);
    }
}

TEST(KeyCode, TextIsReadCaseInsensitivelyAndGarbageIsRefused) {
    const auto lower = KeyCode::fromText("0c080a");
    ASSERT_TRUE(lower.ok());
    EXPECT_EQ(lower.code.text(), "0C080A");

    // Length is checked before content, so the leading space makes seven characters and gives
    // WrongLength. Six characters with any non-hex one, whether a sign, a space, an 0x prefix or a
    // NUL, give NotHex. Every failure leaves code at KeyCode{}.
    const std::pair<std::string_view, KeyCodeTextError> bad[] = {
        {"", KeyCodeTextError::WrongLength},
        {"01010", KeyCodeTextError::WrongLength},
        {"0101000", KeyCodeTextError::WrongLength},
        {" 010100", KeyCodeTextError::WrongLength},
        {"0101G0", KeyCodeTextError::NotHex},
        {"01 100", KeyCodeTextError::NotHex},
        {"-10100", KeyCodeTextError::NotHex},
        {"0x0101", KeyCodeTextError::NotHex},
        {std::string_view("01\000100", 6), KeyCodeTextError::NotHex},  // 0 1 NUL 1 0 0 (octal escapes take 3 digits)
    };
    for (const auto& [text, error] : bad) {
        const auto parsed = KeyCode::fromText(text);
        EXPECT_EQ(parsed.error, error) << "'" << text << "'";
        EXPECT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.code, KeyCode{});
    }
}

TEST(KeyCodeForEntry, EveryTagGivesItsCode) {
    const std::pair<int, std::string_view> cases[] = {
        {900, "010100"},  {901, "010200"},  {902, "010400"},  {903, "010800"},  {904, "011000"},  {1000, "0600F0"},
        {1001, "090000"}, {1003, "0D0000"}, {1004, "000000"}, {1005, "0F0000"}, {1006, "100000"}, {2000, "050000"},
        {2001, "070000"}, {2002, "080000"}, {1100, "030194"}, {1101, "030192"}, {1102, "03018A"}, {1103, "020807"},
        {1300, "0300CD"}, {1301, "0300B7"}, {1302, "0300B6"}, {1303, "0300B5"}, {1304, "0300E9"}, {1305, "0300EA"},
        {1306, "0300E2"}, {1400, "030223"}, {1401, "030221"}, {1402, "030224"}, {1403, "030225"}, {1404, "030226"},
        {1405, "030227"}, {1406, "03022A"},
    };
    for (const auto& [tag, text] : cases) {
        // The level 7 is passed with every tag, but it shows in none of these codes.
        const auto code = keyCodeForEntry(tag, 7);
        ASSERT_TRUE(code.has_value()) << tag;
        EXPECT_EQ(code->text(), text) << tag;
    }
    // Adding an entry to functionEntries without a case here breaks this count.
    EXPECT_EQ(functionEntries().size(), std::size(cases) + 1);  // and the AIM key
}

// The AIM tag 1002 writes the level into the middle byte, so level 10 gives 0A0A00. Tags just
// outside each known range give nothing.
TEST(KeyCodeForEntry, AimKeyCarriesTheLevelAndUnknownTagsGiveNoCode) {
    EXPECT_EQ(keyCodeForEntry(1002, 0)->text(), "0A0000");
    EXPECT_EQ(keyCodeForEntry(1002, 3)->text(), "0A0300");
    EXPECT_EQ(keyCodeForEntry(1002, 10)->text(), "0A0A00");
    for (const int tag : {0, 1, 7, 13, 899, 905, 1007, 1104, 1307, 2003, -900}) {
        EXPECT_FALSE(keyCodeForEntry(tag, 0).has_value()) << tag;
    }
}

// The gun number picks the middle byte, with gun 7 writing 08. For gun 6, gun6 is clamped to 1 or
// 2 and picks a last byte of 06 or 07. For gun 7, gun7 is clamped to 1 to 3 and the last byte is
// 08 plus that value less one, so 5 gives 0A and -1 gives 08. Other guns ignore both settings, and
// guns outside 1 to 7 give nothing.
TEST(GunFireCode, VariantsFollowTheLayoutKeysClamped) {
    struct Case {
        int gun, gun6, gun7;
        std::string_view code;
    };
    const Case cases[] = {
        {1, 2, 3, "0C0101"}, {5, 1, 1, "0C0505"}, {6, 1, 3, "0C0606"},  {6, 2, 1, "0C0607"},
        {6, 0, 3, "0C0606"}, {6, 9, 3, "0C0607"}, {7, 2, 1, "0C0808"},  {7, 2, 2, "0C0809"},
        {7, 2, 3, "0C080A"}, {7, 2, 5, "0C080A"}, {7, 2, -1, "0C0808"},
    };
    for (const auto& c : cases) {
        const auto code = gunFireCode(c.gun, c.gun6, c.gun7);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(code->text(), c.code) << "gun " << c.gun << " " << c.gun6 << "/" << c.gun7;
    }
    EXPECT_FALSE(gunFireCode(0, 1, 1).has_value());
    EXPECT_FALSE(gunFireCode(8, 1, 1).has_value());
}

// PlayToEnd gives type 06 and StopOnRelease gives 0E, with the slot in the middle byte and 21
// last. baseMacroSlot reverses this only for those two types, slots 1 to 4 and a last byte of 21.
TEST(BaseMacroCode, SlotReferencesBothWays) {
    EXPECT_EQ(baseMacroCode(1, MacroRelease::PlayToEnd)->text(), "060121");
    EXPECT_EQ(baseMacroCode(4, MacroRelease::StopOnRelease)->text(), "0E0421");
    EXPECT_FALSE(baseMacroCode(0, MacroRelease::PlayToEnd).has_value());
    EXPECT_FALSE(baseMacroCode(5, MacroRelease::PlayToEnd).has_value());

    const std::pair<KeyCode, std::optional<int>> cases[] = {
        {{0x06, 0x01, 0x21}, 1},
        {{0x0E, 0x03, 0x21}, 3},
        {{0x06, 0x04, 0x21}, 4},
        {{0x06, 0x00, 0xF0}, std::nullopt},  // fire key
        {{0x06, 0x05, 0x21}, std::nullopt},
        {{0x0E, 0x01, 0x22}, std::nullopt},
        {{0x02, 0x01, 0x21}, std::nullopt},  // a keyboard code with the same parameters
    };
    for (const auto& [code, slot] : cases) {
        EXPECT_EQ(baseMacroSlot(code), slot) << code.text();
    }
}
