/*
 * Holds the built-in macros as a name, a release mode byte and event bytes written as hex text,
 * and turns them into MacroLibrary entries. contentOf parses the text into a record, sets the
 * length byte and writes the checksum. defaultMacroLibrary fills entries 0 .. 25 in table order.
 */
#include "macros/DefaultMacroLibrary.h"

#include <stdexcept>

namespace kqm::macros {

namespace {

// Each events string must hold two upper-case hex digits per byte, with one blank between bytes.
// contentOf reads by position, and hexDigit throws on anything else, including lower case.
constexpr std::array<DefaultMacro, kDefaultMacroCount> kDefaultMacros{{
    {"CF_5连发", 0x01, "FD 04 A1 FE 06 21 FA 02 FC"},
    {"CF_21切枪", 0x00, "A1 FE 06 21 FE 06 82 1F FE 06 02 1F FE 06 82 1E FE 06 02 1E"},
    {"CF_切枪开镜", 0x00, "A1 FB 0C FA 22 FE 03 21 FE 03 82 14 FE 03 02 14 FE 7A A2 FE 02 22"},
    {"CF_瞬狙", 0x00,
     "A2 FE 05 22 FE 07 A1 FE 02 21 FE 0B 82 20 FE 03 02 20 FE 0D 82 14 FE 2E 02 14 FE 00 82 1E FE 00 02 1E"},
    {"CF_鬼跳", 0x00,
     "82 2C FE 09 81 01 FE 15 02 2C FE 57 02 2C FE 2C 82 2C FE 21 02 2C FE 34 82 2C FE 21 02 2C FE 07 01 01"},
    {"CF_一键跳箱子", 0x00,
     "82 1A FE 32 02 2C FE 5F 82 2C FE 00 02 2C FE 00 82 2C FE 01 02 1A FE 00 02 2C FE 09 82 1A FE 07 02 1A FE 07 01 "
     "01"},
    {"逆战_狙击31切枪", 0x00, "82 20 FE 03 02 20 FE 05 82 1E FE 03 02 1E"},
    {"逆战_狙击3Q切枪", 0x00, "A1 FE 03 21 FE 05 82 20 FE 03 02 20 FE 05 82 14 FE 03 02 14"},
    {"逆战_瞬狙+切枪", 0x00, "A2 22 FE 2A A1 FE 09 21 FE 05 82 20 FE 11 02 20 FE 05 82 14 FE 0B 02 14"},
    {"逆战_4连发", 0x00, "A1 FE 03 21 FE 0B A1 FE 03 21 FE 0D A1 FE 03 21 FE 0B A1 FE 03 21"},
    {"逆战_瞬狙", 0x00,
     "A2 FE 03 22 FE 07 A1 FE 05 21 FE 05 82 20 FE 00 02 20 FE 00 82 14 FE 00 02 14 FE 02 82 1E FE 00 02 1E"},
    {"CS_瞬狙", 0x00,
     "A2 FE 03 22 FE 05 A1 FE 05 21 FE 05 82 20 FE 00 02 20 FE 01 82 14 FE 00 02 14 FE 02 82 1E FE 00 02 1E"},
    {"CS_购买AKM", 0x00, "82 05 FE 11 02 05 FE 07 82 21 FE 0D 02 21 FE 05 82 1F FE 4A 02 1F"},
    {"CS_购买AWP", 0x00, "82 05 FE 0D 02 05 FE 05 82 21 FE 0D 02 21 FE 11 82 22 FE 0B 02 22"},
    {"CS_购买M4", 0x00, "82 05 FE 0D 02 05 FE 05 82 21 FE 0B 02 21 FE 07 82 20 FE 00 02 20"},
    {"LOL_牛头二连击", 0x00, "82 1A FE 07 02 1A FE 07 02 14"},
    {"LOL_盲僧R闪", 0x00, "82 15 FE 03 02 15 FE 0D 82 16 FE 0B 02 16"},
    {"LOL_光速QA", 0x00,
     "82 14 FE 02 02 14 FE 6B 82 17 FE 00 02 17 FE 02 82 04 FE 00 02 04 FE 00 82 14 FE 00 02 14 FE 21 82 17 FE 05 02 "
     "17 "
     "FE 03 82 04 FE 03 02 04 FE 2A 82 14 FE 04 02 14 FE 25 82 17 FE 03 02 17 FE 05 82 04 FE 03 02 04"},
    {"LOL_剑灵卡刀", 0x00, "A1 FE 13 21 FE 28 A2 FE 13 22"},
    {"LOL_盲僧插眼", 0x00, "82 1F FE 05 02 1F FE 0D 82 1A FE 05 02 1A"},
    {"LOL_踢腿", 0x00, "A2 FE 02 22 FE 01 A1 FE 02 21 FE 01 82 15 FE 05 02 15 FE 05 82 08 FE 05 02 08"},
    {"LOL_一键速点", 0x00, "A1 FE 03 21 FE 04 A1 FE 02 21 FE 04 A1 FE 03 21 FE 03 A1 FE 03 21"},
    {"LOL_猴子连击", 0x00, "82 08 FE 05 02 08 FE 21 82 17 FE 03 02 17 FE 05 82 04 FE 03 02 04 FE 2A 82 14 FE 03 02 14"},
    {"LOL_皓月", 0x00, "82 14 FE 09 02 14 FE 2C 82 15 FE 02 02 15"},
    {"LOL_跳眼", 0x00, "82 1F FE 0B 02 1F FE 03 82 14 FE 07 02 14"},
    {"LOL_酒桶E闪", 0x00, "82 08 FE 05 02 08 FE 09 82 07 FE 5D 02 07"},
}};

// Accepts upper case only; any other character means the fixed table is malformed, so this throws.
unsigned hexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    throw std::logic_error("default macro table holds a non-hex digit");
}

MacroContent contentOf(const DefaultMacro& macro) {
    MacroContent content{};
    content[kReleaseModeByte] = macro.releaseMode;
    std::size_t at = kFirstEventByte;
    // Steps by 3 (a digit pair, then a blank). The test i + 1 < size stops at the last pair even
    // without a trailing blank; for example "A1 FE 03" (8 characters) reads i = 0, 3 and 6, giving
    // three bytes.
    for (std::size_t i = 0; i + 1 < macro.events.size(); i += 3) {
        // content.at throws std::out_of_range if the events run past the end of the record.
        content.at(at++) = static_cast<std::uint8_t>(hexDigit(macro.events[i]) * 16 + hexDigit(macro.events[i + 1]));
    }
    // The length is the index after the last event byte, less one.
    content[kLengthByte] = static_cast<std::uint8_t>(at - 1);
    (void)writeRecordChecksum(content);  // the length was just set to the events, which fit
    return content;
}

}  // namespace

const std::array<DefaultMacro, kDefaultMacroCount>& defaultMacros() { return kDefaultMacros; }

MacroLibrary defaultMacroLibrary() {
    MacroLibrary library;
    for (std::size_t i = 0; i < kDefaultMacroCount; ++i) {
        auto& entry = library.entry(static_cast<int>(i));
        // Every table name must be accepted by nameFromUtf8, because its result is dereferenced
        // directly.
        entry.name = *nameFromUtf8(kDefaultMacros[i].name).name;
        // Entries from kDefaultMacroCount upward keep whatever MacroLibrary gives a fresh entry.
        entry.content = contentOf(kDefaultMacros[i]);
    }
    return library;
}

}  // namespace kqm::macros
