// The command line of kqm2710ctl: what every command accepts (anything else is a usage error that touches
// nothing), --version, print-udev-rules, "-" for standard output and input, the --json outputs, and the
// permission-denied answer for a mouse this user may not open.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <streambuf>

#include "ChildTool.h"
#include "ToolFixture.h"
#include "cli/ArgumentSyntax.h"
#include "cli/GlobalOptions.h"
#include "cli/UdevRules.h"
#include "config/ProfileFile.h"
#include "device/DeviceIds.h"
#include "profiles/Settings.h"
#include "support/JsonParser.h"
#include "text/JsonWriter.h"

using namespace kqm;
namespace fs = std::filesystem;

namespace {

// Adds a helper that runs a --json command and parses its output on top of the shared tool
// fixture.
class CommandLine : public test::ToolFixture {
protected:
    // Records a failure if the exit code differs or the output is not JSON. It then returns an
    // empty value, so the caller's later checks fail instead of crashing.
    test::JsonValue json(const std::vector<std::string>& args, int expectedCode = cli::kExitOk) {
        EXPECT_EQ(run(args), expectedCode) << err();
        auto parsed = test::parseJson(out());
        EXPECT_TRUE(parsed.has_value()) << out();
        return parsed.value_or(test::JsonValue{});
    }
};

// The image's bytes as a string, to feed as standard input or to compare with captured standard
// output.
std::string bytesOf(const config::DeviceImage& image) { return {image.begin(), image.end()}; }

// Lowercase hex padded to four digits, as the udev rule writes ids. The 8-byte buffer holds up to
// 7 digits plus the terminator, so for example 0x8A0 becomes "08a0".
std::string hex4Lower(unsigned id) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%04x", id);
    return text.data();
}

}  // namespace

// Unknown options, extra or missing words, values out of range: exit code 2 with a message, and neither the
// mouse nor any file is touched (no file named after an option either).
TEST_F(CommandLine, UsageErrorsTouchNothing) {
    // Each case is an unknown option, a missing or extra word, an option value out of range, or
    // --json where the command does not take it.
    const std::vector<std::vector<std::string>> cases{
        {"info", "--bogus", "extra"},
        {"info", "extra"},
        {"list", "--all"},
        {"list", "x"},
        {"read"},
        {"read", "-o"},
        {"read", "-o", "a.bin", "b.bin"},
        {"read", "--output=a.bin", "-o", "b.bin"},
        {"read", "--json", "-o", "a.bin"},
        {"write"},
        {"write", "a.bin", "b.bin"},
        {"write", "--bogus", "a.bin"},
        {"write", "--force=yes", "a.bin"},
        {"restore"},
        {"restore", "factory1", "factory2"},
        {"restore", "factory4"},
        {"restore", "--force", "factory1"},
        {"dump", "a.bin", "b.bin"},
        {"dump", "--lang"},
        {"dump", "--lang", "4"},
        {"dump", "--xml"},
        {"dump", "--json=yes"},
        {"get", "nosuch"},
        {"get", "cpi.level.8"},
        {"get", "cpi.level.01"},
        {"get", "cpi.level"},
        {"get", "--names"},
        {"set"},
        {"set", "cpi.count"},
        {"set", "cpi.count", "8"},
        {"set", "cpi.count", "3", "cpi.count", "4"},
        {"set", "cpi.current", "0"},
        {"set", "cpi.level.2", "1500"},
        {"set", "cpi.colour.2", "orange"},
        {"set", "keymode", "work"},
        {"set", "cpi.rgb.1", "#GG0000"},
        {"set", "cpi.rgb.1", "1,2"},
        {"set", "cpi.rgb.1", "1,2,256"},
        {"set", "lighting.led", "dim"},
        {"set", "lighting.step", "8"},
        {"set", "button.office.1", "nosuchkey"},
        {"set", "button.office.10", "left"},
        {"set", "--json", "cpi.count", "3"},
        {"settings", "x"},
        {"settings", "--bogus"},
        {"print-udev-rules", "x"},
        {"print-udev-rules", "--json"},
        {"library"},
        {"library", "frob"},
        {"library", "list", "--bogus"},
        {"library", "list", "a.bin", "b.bin"},
        {"library", "show"},
        {"library", "show", "1", "a.bin", "b.bin"},
        {"library", "export", "1"},
        {"library", "import", "--bogus", "x.bin"},
        {"--version", "x"},
        {"--bogus"},
        {"frobnicate"},
        {},
    };
    // Kept so every case can be checked against the memory the mouse had before.
    const auto before = mouse_->memory();
    for (const auto& args : cases) {
        std::string line;
        for (const auto& word : args) line += word + ' ';
        SCOPED_TRACE(line);
        // Every case must end with the usage code and a message, leave no report in the log, keep
        // memory unchanged, and create nothing in the test folder.
        EXPECT_EQ(run(args), cli::kExitUsage);
        EXPECT_FALSE(err().empty());
        EXPECT_TRUE(mouse_->log().empty());
        EXPECT_EQ(mouse_->memory(), before);
        EXPECT_TRUE(fs::is_empty(dir_));
    }
    // These names are relative to the working directory, so this checks that no option word or
    // file operand was created there.
    for (const char* name : {"--json", "-", "a.bin", "b.bin", "--bogus"}) EXPECT_FALSE(fs::exists(name)) << name;
}

TEST_F(CommandLine, ArgumentSyntaxSortsWordsOut) {
    // Each option gives its long name, its short name (or none) and the name of its value. An
    // empty value name marks a flag that takes no value.
    constexpr std::array<cli::CommandOption, 3> options{
        {{"--output", "-o", "FILE"}, {"--json", "", ""}, {"--lang", "", "1, 2 or 3"}}};
    // Zero to two operands are allowed, and "missing" is the message given when too few are
    // present.
    const cli::CommandSyntax syntax{options, 0, 2, "missing"};
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> operands;
        // std::less<> lets the map be looked up with string views and literals without building a
        // std::string.
        std::map<std::string, std::string, std::less<>> options;
        std::string error;
    };
    // In these cases, "--" ends option parsing and turns later words into operands, while "-" is
    // an operand. A value is taken from "=" or from the next word, even "-", and a missing value
    // is reported with the option's value name. A third operand is over the limit of two.
    const Case cases[] = {
        {{"a", "-o", "x", "--json"}, {"a"}, {{"--output", "x"}, {"--json", ""}}, ""},
        {{"--output=x", "-"}, {"-"}, {{"--output", "x"}}, ""},
        {{"--", "--json", "-o"}, {"--json", "-o"}, {}, ""},
        {{"--lang", "2", "--", "-x"}, {"-x"}, {{"--lang", "2"}}, ""},
        {{"-o", "-"}, {}, {{"--output", "-"}}, ""},
        {{"-x"}, {}, {}, "unknown option '-x'"},
        {{"--json", "--json"}, {}, {}, "'--json' is given twice"},
        {{"-o", "a", "--output", "b"}, {}, {}, "'--output' is given twice"},
        {{"--json=1"}, {}, {}, "'--json' takes no value"},
        {{"--lang"}, {}, {}, "'--lang' needs 1, 2 or 3"},
        {{"a", "b", "c"}, {}, {}, "unexpected argument 'c'"},
        {{"--bogus=1", "a"}, {}, {}, "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.empty() ? std::string() : c.words.front());
        const auto parsed = cli::parseArguments(c.words, syntax);
        EXPECT_EQ(parsed.error, c.error);
        // Only successful parses have operands and options to compare.
        if (!c.error.empty()) continue;
        EXPECT_EQ(parsed.arguments.operands, c.operands);
        EXPECT_EQ(parsed.arguments.options, c.options);
    }
    const cli::CommandSyntax needsOne{options, 1, 1, "give one file"};
    // Too few operands give the syntax's own message, here with zero operands against a minimum of
    // 1.
    EXPECT_EQ(cli::parseArguments(std::vector<std::string>{"--json"}, needsOne).error, "give one file");
}

TEST_F(CommandLine, VersionUdevRulesAndSettingNames) {
    ASSERT_EQ(run({"--version"}), cli::kExitOk);
    // KQM_TEST_PROJECT_VERSION comes from the build, so the version line must track the project
    // version.
    EXPECT_EQ(out(), std::string("kqm2710ctl ") + KQM_TEST_PROJECT_VERSION + "\n");

    ASSERT_EQ(run({"print-udev-rules"}), cli::kExitOk);
    EXPECT_EQ(out(), cli::kUdevRules);
    // The rule matches the ids the tool searches for and hands the node to the user at the computer.
    const std::string rule = R"(KERNEL=="hidraw*", SUBSYSTEM=="hidraw", ATTRS{idVendor}==")" +
                             hex4Lower(device::kMouseIds.vendorId) + R"(", ATTRS{idProduct}==")" +
                             hex4Lower(device::kMouseIds.productId) + R"(", TAG+="uaccess")" + "\n";
    EXPECT_NE(out().find(rule), std::string::npos) << out();
    EXPECT_EQ(hex4Lower(device::kMouseIds.productId), "08a0");
    std::size_t ruleLines = 0;
    std::istringstream lines(out());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() != '#') ++ruleLines;
    }
    // Apart from blank lines and '#' comments, the printed rules hold exactly one line.
    EXPECT_EQ(ruleLines, 1u);
    EXPECT_EQ(cli::kUdevRulesFileName, "70-kqm2710.rules");
    // udev reads rule files in lexical order, so this name must sort before 73-seat-late.rules for
    // its tag to be seen there.
    EXPECT_LT(std::string(cli::kUdevRulesFileName), std::string("73-seat-late.rules"));

    ASSERT_EQ(run({"settings", "--names"}), cli::kExitOk);
    std::string names;
    // settings --names prints every setting name, one per line, in allSettings() order.
    for (const auto& setting : profiles::allSettings()) names += setting.name() + '\n';
    EXPECT_EQ(out(), names);
    for (const char* name : {"cpi.count\n", "cpi.level.7\n", "button.game.9\n", "keymode.rgb.2\n"})
        EXPECT_NE(out().find(name), std::string::npos) << name;
    ASSERT_EQ(run({"settings"}), cli::kExitOk);
    // Without --names, numbered settings are folded into ranges such as cpi.level.1..7.
    EXPECT_NE(out().find("cpi.level.1..7"), std::string::npos) << out();
    EXPECT_TRUE(mouse_->log().empty());

    ASSERT_EQ(run({"--help"}), cli::kExitOk);
    // The help must mention --version, the exit code for a denied permission, and the forms of the
    // newer commands.
    for (const char* text : {"--version", "8 permission denied", "print-udev-rules", "get [--json]", "set SETTING"})
        EXPECT_NE(out().find(text), std::string::npos) << text;
}

// "-o -" writes the profile to standard output (no file named "-"); "dump -" and "write -" read it back.
TEST_F(CommandLine, DashIsStandardOutputAndInput) {
    // Marks one byte so the streamed profile is known to come from the mouse and not from a
    // factory image.
    mouse_->memory()[0x300] = 0x5A;
    ASSERT_EQ(run({"read", "-o", "-"}), cli::kExitOk) << err();
    const std::string profile = out();
    // Standard output carries the raw image bytes and nothing else.
    EXPECT_EQ(profile, bytesOf(mouse_->memory()));
    EXPECT_FALSE(fs::exists("-"));

    ASSERT_EQ(run({"dump"}), cli::kExitOk);
    // The header before the first blank line names the source. The rest of the dump is compared
    // between the mouse and standard input.
    const std::string fromMouse = out().substr(out().find("\n\n"));
    ASSERT_EQ(run({"dump", "-"}, profile), cli::kExitOk) << err();
    // rfind at position 0 checks that the output starts with this line.
    EXPECT_EQ(out().rfind("Profile from standard input\n", 0), 0u) << out();
    EXPECT_EQ(out().substr(out().find("\n\n")), fromMouse);

    const auto factory2 = config::factoryImage(2);
    ASSERT_EQ(run({"write", "-"}, bytesOf(factory2)), cli::kExitOk) << err();
    EXPECT_EQ(mouse_->memory(), factory2);
    EXPECT_NE(out().find("Wrote standard input into the mouse"), std::string::npos) << out();

    // The log is cleared so the next checks see only the reports of the rejected inputs.
    mouse_->clearLog();
    // 2048 zero bytes have the right size but are not a profile; "short" has the wrong size. Both
    // end as a bad file before any report is sent.
    EXPECT_EQ(run({"write", "-"}, std::string(2048, '\0')), cli::kExitBadFile);
    EXPECT_NE(err().find("standard input is not a profile"), std::string::npos) << err();
    EXPECT_EQ(run({"dump", "-"}, "short"), cli::kExitBadFile);
    EXPECT_TRUE(mouse_->log().empty());

    // After "--" a word that starts with '-' is a file name.
    ASSERT_TRUE(config::saveProfile(path("-x.bin"), factory2));
    const auto cwd = fs::current_path();
    // The file is named relative to the test folder, so the working directory moves there for this
    // one run. It is restored before any check, so later tests do not run inside a folder that is
    // then removed.
    fs::current_path(dir_);
    const int code = run({"dump", "--", "-x.bin"});
    fs::current_path(cwd);
    EXPECT_EQ(code, cli::kExitOk) << err();
    EXPECT_NE(out().find("Key mode: 2 (game)"), std::string::npos);
}

/// Standard input that breaks after some bytes: the read fails rather than ends.
class BrokenInput : public std::streambuf {
protected:
    // Each call hands out one 'x' through a one-character get area, so the stream calls again for
    // every byte. On the 101st call the exception makes the istream set badbit, so readers see a
    // failed read instead of end of file.
    int_type underflow() override {
        if (given_ >= 100) throw std::runtime_error("read error");
        ++given_;
        ch_ = 'x';
        setg(&ch_, &ch_, &ch_ + 1);
        return traits_type::to_int_type(ch_);
    }

private:
    char ch_ = 0;
    int given_ = 0;
};

// Every command that reads a profile from "-" says that standard input could not be read, instead of
// calling what it got a wrong file.
TEST_F(CommandLine, BrokenStandardInputIsSaid) {
    // Every command that takes a profile from "-" is covered, including export, diff and import.
    const std::vector<std::vector<std::string>> commands = {
        {"write", "-"}, {"dump", "-"}, {"export", "--json", "-"}, {"diff", "-", "mouse"}, {"import", "-"}};
    for (const auto& args : commands) {
        // A new buffer for each command, because one that has already thrown would break at once.
        BrokenInput broken;
        std::istream in(&broken);
        err_.str({});
        // The stream is passed as the environment's standard input, with no report logger.
        cli::CliEnvironment env{transport_, sleeper_, out_, err_, false, {}, {}, &in};
        EXPECT_EQ(cli::runCommand(args, env), cli::kExitBadFile) << args.front();
        // The message names the command and the failed standard input, instead of calling the data
        // a wrong file.
        EXPECT_NE(err().find("kqm2710ctl " + args.front() + ": cannot read standard input"), std::string::npos)
            << err();
    }
    EXPECT_TRUE(mouse_->log().empty());
}

TEST_F(CommandLine, JsonWriterEscapesAndNests) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", R"("plain")"},
        {R"(quote " backslash \)", R"("quote \" backslash \\")"},
        {"line\nfeed\ttab\rreturn", R"("line\nfeed\ttab\rreturn")"},
        {std::string("nul \0 bell \x07 del \x7F", 18), R"("nul \u0000 bell \u0007 del \u007f")"},
        {"\xE5\xB7\xA6\xE9\x94\xAE 180\xC2\xB0", "\"\xE5\xB7\xA6\xE9\x94\xAE 180\xC2\xB0\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
        {"cut \xE5\xB7", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"c1 \xC2\x9B", R"("c1 \u009b")"},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(text::JsonWriter::quoted(text), quoted) << quoted;

    std::ostringstream out;
    {
        text::JsonWriter json(out);
        json.beginObject().member("n", -5).member("t", true).key("none").null();
        // An Inline array stays on one line. By default, each level is indented two more spaces,
        // and empty containers are written as [] and {}.
        json.key("inline").beginArray(text::JsonWriter::Layout::Inline).value(1).value("x").endArray();
        json.key("empty").beginArray().endArray().key("objects").beginArray();
        json.beginObject().member("k", "v").endObject().beginObject().endObject();
        json.endArray().endObject();
    }
    EXPECT_EQ(out.str(),
              "{\n  \"n\": -5,\n  \"t\": true,\n  \"none\": null,\n  \"inline\": [1, \"x\"],\n  \"empty\": [],\n"
              "  \"objects\": [\n    {\n      \"k\": \"v\"\n    },\n    {}\n  ]\n}\n");
    // Parsing the output back checks that the nested layout is valid JSON, not only the exact
    // text.
    const auto parsed = test::parseJson(out.str());
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["inline"][1].str(), "x");
    EXPECT_EQ((*parsed)["objects"][0]["k"].str(), "v");
}

TEST_F(CommandLine, ListAndInfoAsJson) {
    // The product name holds quotes, so the list output must escape it and parse back the same.
    transport_.addInterface({{"keyboard", 0x046D, 0xC31C, 0x0110, 9, 0, "Keyboard \"K\""}, nullptr, true});
    const auto list = json({"list", "--json"});
    const auto& rows = list["interfaces"].arr();
    // Rows follow the interface order: the mouse's other interface, the mouse's own interface,
    // then the added keyboard.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["verdict"].str(), "other-report-length");
    EXPECT_EQ(rows[1]["verdict"].str(), "match");
    EXPECT_TRUE(rows[1]["chosen"].boolean());
    EXPECT_EQ(rows[1]["vendor_id"].num(), device::kMouseIds.vendorId);
    EXPECT_EQ(rows[1]["product_id"].num(), 0x08A0);
    EXPECT_EQ(rows[1]["version"].num(), 0x0104);
    EXPECT_EQ(rows[1]["feature_report_length"].num(), 8);
    EXPECT_EQ(rows[2]["verdict"].str(), "other-vendor");
    EXPECT_EQ(rows[2]["product"].str(), "Keyboard \"K\"");
    EXPECT_FALSE(rows[2]["chosen"].boolean());
    EXPECT_FALSE(rows[2]["permission_denied"].boolean());

    const auto info = json({"info", "--json"});
    EXPECT_EQ(info["interface"].str(), "virtual:0/1");
    EXPECT_EQ(info["identity"]["chip_code"].num(), 0x98);
    EXPECT_TRUE(info["identity"]["chip_supported"].boolean());
    EXPECT_TRUE(info["identity"]["write_enable"].boolean());
    // The ids stored in the mouse equal those the tool expects, which is why the verdict is
    // accepted.
    EXPECT_EQ(info["stored_ids"]["vendor"].num(), info["expected_ids"]["vendor"].num());
    EXPECT_EQ(info["verdict"].str(), "accepted");
    EXPECT_FALSE(mouse_->inConfiguration());

    struct Refusal {
        const char* what;
        void (*spoil)(device::VirtualMouse&);
        int code;
        const char* verdict;
        bool identity;
    };
    const Refusal refusals[] = {
        {"other chip", [](device::VirtualMouse& m) { m.faults().chipModel = 0x75; }, cli::kExitRefused, "refused",
         true},
        {"stored ids", [](device::VirtualMouse& m) { m.memory()[0x036] = 0x12; }, cli::kExitRefused, "refused", true},
        {"no answer", [](device::VirtualMouse& m) { m.faults().refuseNext = 1000; }, cli::kExitFailure, "no-answer",
         false},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        // Faults and memory are reset before each refusal, so only that case's change is in place.
        mouse_->faults() = {};
        mouse_->memory() = config::factoryImage(1);
        r.spoil(*mouse_);
        const auto refused = json({"info", "--json"}, r.code);
        EXPECT_EQ(refused["verdict"].str(), r.verdict);
        // identity is present when the mouse answered, even if it was refused, and null when it
        // gave no answer.
        EXPECT_EQ(!refused["identity"].isNull(), r.identity);
    }
}

// dump --json carries what the text dump shows, in the documented shape, for every factory image; its
// button words and CPI numbers are those get prints.
TEST_F(CommandLine, DumpAsJsonAgreesWithGet) {
    // Each factory image is dumped and then checked field by field against what get prints.
    for (int factory = 1; factory <= 3; ++factory) {
        SCOPED_TRACE(factory);
        mouse_->memory() = config::factoryImage(factory);
        const auto dump = json({"dump", "--json"});
        EXPECT_EQ(dump["format"].num(), 1);
        EXPECT_EQ(dump["source"]["kind"].str(), "mouse");
        // The JSON has a fixed shape: 7 sections, 7 CPI levels, 9 buttons for each key mode, 10
        // fire macros and 4 macro slots.
        EXPECT_EQ(dump["sections"].arr().size(), 7u);
        EXPECT_EQ(dump["cpi"]["levels"].arr().size(), 7u);
        EXPECT_EQ(dump["buttons"]["office"].arr().size(), 9u);
        EXPECT_EQ(dump["buttons"]["game"].arr().size(), 9u);
        EXPECT_EQ(dump["fire_macros"].arr().size(), 10u);
        EXPECT_EQ(dump["macro_slots"].arr().size(), 4u);
        EXPECT_FALSE(dump["repaired"].boolean());

        // get prints one line per setting, in the order the settings were named.
        ASSERT_EQ(run({"get", "cpi.count", "cpi.current", "keymode", "lighting.led"}), cli::kExitOk) << err();
        EXPECT_EQ(out(), std::to_string(int(dump["cpi"]["count"].num())) + '\n' +
                             std::to_string(int(dump["cpi"]["current"].num())) + '\n' + dump["key_mode"].str() + '\n' +
                             dump["lighting"]["led"].str() + '\n');
        for (int level = 1; level <= 7; ++level) {
            const auto& row = dump["cpi"]["levels"][std::size_t(level - 1)];
            ASSERT_EQ(run({"get", "cpi.level." + std::to_string(level), "cpi.rgb." + std::to_string(level)}),
                      cli::kExitOk);
            // A level with no CPI value is null in JSON and printed as "none" by get.
            const std::string cpi = row["cpi"].isNull() ? "none" : std::to_string(int(row["cpi"].num()));
            EXPECT_EQ(out(), cpi + '\n' + row["rgb"].str() + '\n');
        }
        for (const char* mode : {"office", "game"}) {
            for (int button = 1; button <= 9; ++button) {
                const auto& row = dump["buttons"][mode][std::size_t(button - 1)];
                ASSERT_EQ(run({"get", std::string("button.") + mode + "." + std::to_string(button)}), cli::kExitOk);
                EXPECT_EQ(out(), row["word"].str() + '\n') << mode << button;
                // Each button's code is six hex digits, as the text dump shows them.
                EXPECT_EQ(row["code"].str().size(), 6u);
            }
        }
    }
    // Back to factory image 1 for fixed values that can be checked by number.
    mouse_->memory() = config::factoryImage(1);
    const auto dump = json({"dump", "--json"});
    EXPECT_EQ(dump["buttons"]["office"][0]["name"].str(), "Left Key");
    EXPECT_EQ(dump["buttons"]["office"][0]["code"].str(), "010100");
    EXPECT_EQ(dump["cpi"]["levels"][1]["cpi"].num(), 1600);
    EXPECT_EQ(dump["rapid_fire"]["shots"].num(), 3);
    EXPECT_EQ(dump["rapid_fire"]["interval_ms"].num(), 24);
    EXPECT_EQ(dump["macro_slots"][0]["state"].str(), "damaged");  // as the text dump says of factory image 1
    EXPECT_TRUE(dump["macro_slots"][0]["name"].isNull());

    // Slot 2 holds a named macro: press and release of the left button with a pause between.
    auto& memory = mouse_->memory();
    // Same slot setup as in the CLI test: slot 2 at 0x200, name at slot+0, event record at
    // slot+32, and record byte 6 a checksum of 0x91.
    const std::size_t slot = 0x100 + 256;
    memory[slot + 1] = 'Q';  // UTF-16 big-endian "Q"
    const std::array<std::uint8_t, 8> record{0x01, 0x05, 0xA1, 0xFE, 0x06, 0x21, 0x00, 0x00};
    std::copy(record.begin(), record.end(), memory.begin() + static_cast<std::ptrdiff_t>(slot + 32));
    memory[slot + 32 + 6] = static_cast<std::uint8_t>(((0x05 + 0xA1 + 0xFE + 0x06 + 0x21) & 0xFF) ^ 0x5A);
    const auto withMacro = json({"dump", "--json"});
    const auto& macro = withMacro["macro_slots"][1];
    EXPECT_EQ(macro["state"].str(), "macro");
    EXPECT_EQ(macro["name"].str(), "Q");
    EXPECT_EQ(macro["event_bytes"].num(), 4);
    EXPECT_EQ(macro["release"].str(), "stop");
    ASSERT_FALSE(macro["events"].arr().empty());
    EXPECT_EQ(macro["events"][0].str().find("1 LeftKey CODE:00A1"), 0u) << macro["events"][0].str();

    // A damaged section is said, from a file and from standard input alike.
    auto damaged = config::factoryImage(1);
    // Flipping every bit of one byte makes the first section fail its check.
    damaged[0x010] ^= 0xFF;
    ASSERT_TRUE(config::saveProfile(path("damaged.bin"), damaged));
    const auto fromFile = json({"dump", "--json", path("damaged.bin")});
    EXPECT_EQ(fromFile["source"]["kind"].str(), "file");
    EXPECT_EQ(fromFile["source"]["name"].str(), path("damaged.bin"));
    EXPECT_EQ(fromFile["sections"][0]["state"].str(), "invalid");
    // repaired is true because the image had an invalid section.
    EXPECT_TRUE(fromFile["repaired"].boolean());
    // The same damaged bytes fed through standard input report the source kind as stdin.
    EXPECT_EQ(run({"dump", "--json", "-"}, bytesOf(damaged)), cli::kExitOk);
    const auto parsed = test::parseJson(out());
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["source"]["kind"].str(), "stdin");
    EXPECT_EQ((*parsed)["sections"][0]["state"].str(), "invalid");

    const auto all = json({"get", "--json"});
    // get --json gives one member per setting.
    EXPECT_EQ(all.obj().size(), profiles::allSettings().size());
    EXPECT_EQ(all["button.office.1"].str(), "left");
}

// A mouse this user may not open is said to be there, with the fix and its own exit code; an interface that
// cannot be opened for another reason, or that is not the mouse, is not taken for it.
TEST_F(CommandLine, PermissionDeniedSaysHowToFixIt) {
    struct Case {
        const char* what;
        std::uint16_t vendor;
        bool denied;
        int code;
        bool saysPermission;
    };
    // In the busy case, the mouse's interfaces cannot be opened, with no permission refusal, and
    // another vendor's denied interface is not taken for the mouse either.
    const Case cases[] = {
        {"the mouse, denied", device::kMouseIds.vendorId, true, cli::kExitPermission, true},
        {"the mouse, busy", device::kMouseIds.vendorId, false, cli::kExitNoMouse, false},
        {"another device, denied", 0x1234, true, cli::kExitNoMouse, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        transport_ = device::VirtualTransport();
        auto ids = device::kMouseIds;
        ids.vendorId = c.vendor;
        // addMouse returns the path of the mouse's configuration node, which the message must
        // name.
        const std::string configPath = transport_.addMouse(mouse_, ids);
        for (auto& i : transport_.interfaces()) {
            i.openable = c.denied;
            i.permissionDenied = c.denied;
        }
        // info, dump and set all meet the same check before they touch the mouse.
        for (const auto& args : std::vector<std::vector<std::string>>{{"info"}, {"dump"}, {"set", "keymode", "game"}}) {
            EXPECT_EQ(run(args), c.code) << args.front();
            const std::string text = err();
            EXPECT_EQ(text.find("Permission denied") != std::string::npos, c.saysPermission) << text;
            // Only the denied mouse gets the message with the steps, so only then are they
            // searched for.
            if (!c.saysPermission) continue;
            // The message must name the node, how to print the rule, the rule file name, both
            // udevadm steps and replugging the mouse.
            for (const char* fix : {configPath.c_str(), "print-udev-rules", "70-kqm2710.rules",
                                    "udevadm control --reload", "udevadm trigger", "plug it in again"})
                EXPECT_NE(text.find(fix), std::string::npos) << fix;
        }
        ASSERT_EQ(run({"list"}), cli::kExitOk);
        // The plain list says permission denied only when it was denied.
        EXPECT_EQ(out().find("permission denied") != std::string::npos, c.denied) << out();
        const auto list = json({"list", "--json"});
        // interfaces[1] is the mouse's own interface, as in the JSON list test.
        EXPECT_EQ(list["interfaces"][1]["permission_denied"].boolean(), c.denied);
    }
    // In no case was any report sent, since no interface was ever used as the mouse.
    EXPECT_TRUE(mouse_->log().empty());
}

#ifdef KQM2710CTL_PATH
// The program itself wires standard output and input to "-": a profile read to stdout and dumped from stdin.
TEST_F(CommandLine, ProgramStreamsProfilesThroughStandardStreams) {
    const std::string tool = KQM2710CTL_PATH;
    const auto sh = [](const std::string& line) { return WEXITSTATUS(std::system(line.c_str())); };
    // The first run streams the profile to a file through the shell's redirection.
    ASSERT_EQ(sh(tool + " --virtual read -o - > '" + path("profile.bin") + "'"), cli::kExitOk);
    EXPECT_EQ(config::loadProfile(path("profile.bin"), config::DeviceImage{}).image, config::factoryImage(1));
    // This run has no --virtual. Dumping from standard input needs no mouse.
    ASSERT_EQ(sh(tool + " dump - < '" + path("profile.bin") + "' > '" + path("dump.txt") + "'"), cli::kExitOk);
    std::ifstream in(path("dump.txt"));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.rfind("Profile from standard input\n", 0), 0u) << text;
    EXPECT_NE(text.find("CPI levels: 6"), std::string::npos) << text;
    // /dev/null gives zero bytes, which is not a profile, so the run ends as a bad file.
    EXPECT_EQ(sh(tool + " dump - < /dev/null 2> /dev/null"), cli::kExitBadFile);
}
#endif

// Global options end at the first "--", and the value of a command's own option is never one of them;
// "--" itself is never a value.
TEST_F(CommandLine, DoubleDashEndsTheGlobalOptions) {
    struct Case {
        std::vector<std::string> args;
        bool virtualMouse;
        bool verbose;
        std::vector<std::string> command;
    };
    // Cases cover a "--" that stops global options, command options whose value is the next word
    // even if it looks like a global option, and an "=" value that leaves the following word free
    // to be a global option.
    const Case cases[] = {
        {{"--virtual", "read", "-o", "--", "--verbose"}, true, false, {"read", "-o", "--", "--verbose"}},
        {{"dump", "--", "--virtual"}, false, false, {"dump", "--", "--virtual"}},
        {{"--verbose", "--", "dump", "--virtual"}, false, true, {"dump", "--virtual"}},
        {{"read", "-o", "--verbose", "--virtual"}, true, false, {"read", "-o", "--verbose"}},
        {{"read", "--output", "--virtual"}, false, false, {"read", "--output", "--virtual"}},
        {{"read", "--output=x", "--virtual"}, true, false, {"read", "--output=x"}},
        {{"dump", "--lang", "--verbose", "--virtual"}, true, false, {"dump", "--lang", "--verbose"}},
        {{"library", "export", "1", "x", "--library", "--virtual"},
         false,
         false,
         {"library", "export", "1", "x", "--library", "--virtual"}},
        {{"library", "list", "--verbose"}, false, true, {"library", "list"}},
        {{"desktop", "--desktop", "--verbose"}, false, false, {"desktop", "--desktop", "--verbose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto options = cli::parseGlobalOptions(c.args);
        EXPECT_TRUE(options.error.empty()) << options.error;
        EXPECT_EQ(options.virtualMouse, c.virtualMouse);
        EXPECT_EQ(options.verbose, c.verbose);
        EXPECT_EQ(options.command, c.command);
    }
    // --virtual-state cannot take "--" as its value, so the parse fails.
    EXPECT_FALSE(cli::parseGlobalOptions({"--virtual", "--virtual-state", "--", "dump"}).error.empty());
    // The command's own parser: "-o --" has no file.
    EXPECT_EQ(run({"read", "-o", "--", "--verbose"}), cli::kExitUsage);
    EXPECT_NE(err().find("'-o' needs FILE"), std::string::npos) << err();
    EXPECT_TRUE(mouse_->log().empty());
}

#ifdef KQM2710CTL_PATH
TEST_F(CommandLine, ProgramTakesNothingAfterDoubleDashAsAGlobalOption) {
    // Runs the built program in the test folder with its real standard streams.
    auto r = test::ChildTool::run(KQM2710CTL_PATH, {"--virtual", "read", "-o", "--", "--verbose"}, dir_);
    EXPECT_EQ(r.code, cli::kExitUsage) << r.err;
    // No file named "--" may appear, because "--" was never taken as the output name.
    EXPECT_FALSE(fs::exists(dir_ / "--"));
    // Report lines start with "> 04", so their absence shows --verbose after "--" was not applied.
    EXPECT_EQ(r.err.find("> 04"), std::string::npos) << r.err;  // no report lines: not verbose

    // A profile file named "--virtual" in the test folder can only be reached as an operand after
    // "--".
    ASSERT_TRUE(config::saveProfile(dir_ / "--virtual", config::factoryImage(2)));
    r = test::ChildTool::run(KQM2710CTL_PATH, {"dump", "--", "--virtual"}, dir_);
    EXPECT_EQ(r.code, cli::kExitOk) << r.err;
    // The header names the file "--virtual", and the dump shows factory image 2's game key mode.
    EXPECT_EQ(r.out.rfind("Profile --virtual\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("Key mode: 2 (game)"), std::string::npos) << r.out;
}
#endif
