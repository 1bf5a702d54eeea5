// Strings from the device or the system reach the terminal only escaped: a product string with escape
// sequences, control bytes or broken UTF-8 is shown as text, in `list` as in every other text output,
// while the JSON output carries it as valid JSON.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ToolFixture.h"
#include "cli/TerminalText.h"
#include "support/JsonParser.h"

using namespace kqm;

TEST(TerminalText, EscapesWhatATerminalWouldObey) {
    const std::pair<std::string, std::string> cases[] = {
        {"Gaming Mouse", "Gaming Mouse"},
        {"\xE5\xB7\xA6\xE9\x94\xAE 180\xC2\xB0 \xF0\x9F\x96\xB1",
         "\xE5\xB7\xA6\xE9\x94\xAE 180\xC2\xB0 \xF0\x9F\x96\xB1"},
        {"\x1B[2J\x1B]0;owned\x07", R"(\e[2J\e]0;owned\a)"},
        {"line\nfeed\ttab\rreturn\bback\vv\ff", R"(line\nfeed\ttab\rreturn\bback\vv\ff)"},
        {std::string("nul \0 one \x01 del \x7F", 17), R"(nul \x00 one \x01 del \x7F)"},
        {R"(back\slash)", R"(back\\slash)"},
        {"bad \xFF byte", R"(bad \xFF byte)"},
        {"cut \xE5\xB7", R"(cut \xE5\xB7)"},
        {"overlong \xC0\xAF", R"(overlong \xC0\xAF)"},
        {"lone surrogate \xED\xA0\x80!", R"(lone surrogate \xED\xA0\x80!)"},
        {"csi \u009B31m", R"(csi \xC2\x9B31m)"},
        {"right-to-left \u202Etxt.exe", R"(right-to-left \xE2\x80\xAEtxt.exe)"},
    };
    for (const auto& [raw, shown] : cases) EXPECT_EQ(cli::terminalText(raw), shown) << shown;
}

namespace {

class DeviceStrings : public test::ToolFixture {};

}  // namespace

TEST_F(DeviceStrings, ListShowsHostileProductStringsEscaped) {
    const std::string product = "Mouse\x1B[31m red \xED\xA0\x80 \u009B2J\n";
    transport_.addInterface({{"virtual:\x1B[0m/9", 0x046D, 0xC31C, 0x0110, 9, 0, product}, nullptr, true});
    ASSERT_EQ(run({"list"}), cli::kExitOk) << err();
    const std::string text = out();
    EXPECT_NE(text.find(R"(virtual:\e[0m/9)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Mouse\e[31m red \xED\xA0\x80 \xC2\x9B2J\n")"), std::string::npos) << text;
    for (const char raw : {'\x1B', '\x9B', '\xED'}) EXPECT_EQ(text.find(raw), std::string::npos) << int(raw);

    ASSERT_EQ(run({"list", "--json"}), cli::kExitOk) << err();
    EXPECT_EQ(out().find('\x1B'), std::string::npos);
    EXPECT_EQ(out().find('\x9B'), std::string::npos);
    const auto json = test::parseJson(out());
    ASSERT_TRUE(json.has_value()) << out();
    EXPECT_EQ((*json)["interfaces"][2]["product"].str(), "Mouse\x1B[31m red \uFFFD\uFFFD\uFFFD \u009B2J\n");
}
