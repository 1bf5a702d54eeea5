// JSON profiles: export then import gives every byte back, a document the mouse cannot take is refused with
// the member's path and changes nothing, and diff names every field that differs.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "ToolFixture.h"
#include "cli/ExitCode.h"
#include "config/Backups.h"
#include "config/Sections.h"
#include "editor/ParameterApply.h"
#include "profiles/JsonProfile.h"
#include "skin/LanguageTables.h"
#include "text/JsonReader.h"

using namespace kqm;

namespace {

// Tests JSON profiles three ways: export then import gives back every byte, edited or broken
// documents are encoded or refused with the path of the offending member, and `diff` names every
// field and byte run that differs. Images go to JSON by building a profile document with the
// built-in English texts and writing it. To test more than the factory images, the bits no setting
// names are found by flipping each bit, resealing checksums and checking that neither the document
// nor the window's Apply changes. Those bits are then drawn at random. Each test runs both the
// library calls and the tool's commands, using the fixture's `run`, `path` and virtual mouse.
const skin::TextLookup& english() {
    static const auto lookup = skin::LanguageTables::builtIn().textLookup(3);
    return lookup;
}

// The same text an `export --json` would give, so tests can edit it as a user would.
std::string jsonOf(const config::DeviceImage& image) {
    std::ostringstream out;
    profiles::writeJsonProfile(out, profiles::profileDocument(image, english()));
    return out.str();
}

// Recomputes every section's checksum over its own slice of the image. Call it after changing
// bytes, or the image carries stale checksums.
void soundChecksums(config::DeviceImage& image) {
    for (const auto& info : config::kSections)
        config::writeChecksum(info.id, std::span<std::uint8_t>(image).subspan(info.imageOffset, info.size));
}

/// What the window's Apply writes for an image it reads and writes back unchanged.
config::DeviceImage appliedAsRead(const config::DeviceImage& image) {
    // The steps follow the window: take the image, build the code lists from its buffer, read the
    // parameters back as edits, then apply them. The result is the image the window would write.
    editor::EditorState state;
    (void)editor::takeImage(state, image);
    editor::codeListsFromDataBuf(state);
    state.parameters = config::editsOf(editor::readParameters(state));
    editor::applyParameters(state);
    return state.image;
}

/// The bits no setting names: flipping one changes no setting, and the window's Apply keeps it as it is (it
/// decides complements and the like itself). Every bit from the macro area on is such a bit.
std::array<std::uint8_t, config::kImageSize> unnamedBits(const config::DeviceImage& image) {
    // Starts all ones, so every byte from kParameterEnd to the end counts as unnamed without being
    // probed. Bytes below it are cleared and then earn back each bit that passes all three checks.
    std::array<std::uint8_t, config::kImageSize> unnamed{};
    unnamed.fill(0xFF);
    const auto settings = profiles::profileDocument(image, english()).settings;
    for (std::size_t offset = 0; offset < config::image::kParameterEnd; ++offset) {
        unnamed[offset] = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            config::DeviceImage flipped = image;
            flipped[offset] = static_cast<std::uint8_t>(flipped[offset] ^ (1U << bit));
            soundChecksums(flipped);
            // After resealing, an unchanged image means the flipped bit lay in a checksum, which
            // soundChecksums put back.
            if (flipped == image) continue;  // a checksum
            // A bit is unnamed only if the document's settings stay exactly the same.
            if (profiles::profileDocument(flipped, english()).settings != settings) continue;
            // If Apply rewrites the byte, the bit is not kept as read, so it cannot be drawn
            // freely.
            if (appliedAsRead(flipped)[offset] != flipped[offset]) continue;
            unnamed[offset] = static_cast<std::uint8_t>(unnamed[offset] | (1U << bit));
        }
    }
    return unnamed;
}

/// `image` with every bit no setting names drawn at random, its checksums made sound again.
config::DeviceImage withRandomUnnamedBits(config::DeviceImage image, unsigned seed) {
    const auto unnamed = unnamedBits(image);
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < image.size(); ++i) {
        // Only the low 8 bits of the 32-bit draw are kept. Example: byte 0xF0, unnamed mask 0x0F,
        // draw 0xA5 gives (0xF0 & 0xF0) | (0xA5 & 0x0F) = 0xF5.
        const auto drawn = static_cast<std::uint8_t>(random());
        image[i] = static_cast<std::uint8_t>((image[i] & ~unnamed[i]) | (drawn & unnamed[i]));
    }
    // Set after the draw, whatever the draw gave that byte.
    image[config::image::kFileTypeMark] = config::image::kFileTypeMarkValue;  // it stays a profile file
    // Resealed last, so the checksums cover the mark and every drawn bit.
    soundChecksums(image);
    return image;
}

void writeFile(const std::string& path, std::string_view bytes) {
    // Truncating keeps no tail from a longer file written earlier at the same path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Views the image's bytes as characters, so they can be written and compared with a file's
// contents.
std::string_view bytesOf(const config::DeviceImage& image) {
    return {reinterpret_cast<const char*>(image.data()), image.size()};
}

class JsonProfileTest : public test::ToolFixture {};

/// `document` with its first `from` replaced by `to`; a failure of the test when there is no `from`.
std::string replacedOnce(std::string document, const std::string& from, const std::string& to) {
    // Only the first match is replaced, so `from` must be unique enough to hit the intended
    // member.
    const auto at = document.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << from << " in the document";
        return document;
    }
    return document.replace(at, from.size(), to);
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace

TEST_F(JsonProfileTest, ExportThenImportGivesEveryByteBack) {
    struct Case {
        const char* name;
        config::DeviceImage image;
    };
    std::vector<Case> cases{
        {"factory 1", config::factoryImage(1)},
        {"factory 2", config::factoryImage(2)},
        {"factory 3", config::factoryImage(3)},
        {"built-in defaults", config::withBuiltInDefaults(config::factoryImage(1))},
    };
    for (unsigned seed = 1; seed <= 3; ++seed) {
        // `base` takes 0 and 3, the factory 1 image and the built-in defaults. The entries pushed
        // here go after the first four, so those indices never change. Three seeds times two bases
        // add six cases, ten in all.
        for (std::size_t base = 0; base < 4; base += 3) {  // factory 1 (the MCU lamp), the defaults (the normal lamp)
            cases.push_back({"random unnamed bits", withRandomUnnamedBits(cases[base].image, seed)});
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = profiles::readJsonProfile(jsonOf(c.image), english());
        // `problems.front()` is read only when the check fails.
        ASSERT_TRUE(read.ok()) << read.problems.front();
        EXPECT_EQ(read.image, c.image);

        // The same through the tool's commands and files.
        writeFile(path("in.bin"), bytesOf(c.image));
        // The same round trip through files: the binary is exported to JSON, then imported to a
        // new binary, which must equal the input byte for byte.
        ASSERT_EQ(run({"export", "--json", "-o", path("p.json"), path("in.bin")}), cli::kExitOk) << err();
        ASSERT_EQ(run({"import", path("p.json"), "-o", path("out.bin")}), cli::kExitOk) << err();
        EXPECT_EQ(readFile(path("out.bin")), bytesOf(c.image));
    }
}

// People edit the event lines of a shared profile: an import encodes them as the macro page and the fire
// page do, and an export shows them back.
TEST_F(JsonProfileTest, ImportEncodesEditedEventLines) {
    const std::string document = jsonOf(config::factoryImage(1));
    struct Case {
        std::string from;
        std::string to;
        std::vector<std::string> macroEvents;  ///< slot 1's, read back
        std::string fireLine;                  ///< fire macro 1's line 5, read back
    };
    const Case cases[] = {
        {"\"state\": \"damaged\",\n      \"events\": []",
         R"("state": "macro", "events": ["1 LeftKey CODE:00A1", "0 48", "2 LeftKey CODE:0021"])",
         {"1 LeftKey CODE:00A1", "0 48", "2 LeftKey CODE:0021"},
         "5 FA04"},
        {"\"5 FA04\"", "\"5 FA09\"", {}, "5 FA09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const std::string changed = replacedOnce(document, c.from, c.to);
        const auto read = profiles::readJsonProfile(changed, english());
        ASSERT_TRUE(read.ok()) << read.problems.front();
        const auto back = profiles::profileDocument(read.image, english());
        EXPECT_EQ(back.macros[0].events, c.macroEvents);
        // Index 4 is the fifth line, whose text starts with "5".
        EXPECT_EQ(back.fireMacros[0][4], c.fireLine);
        // Its export imports back to the same image.
        const auto again = profiles::readJsonProfile(jsonOf(read.image), english());
        ASSERT_TRUE(again.ok()) << again.problems.front();
        EXPECT_EQ(again.image, read.image);
    }
}

TEST_F(JsonProfileTest, ImportWritesTheMouseAfterKeepingABackup) {
    writeFile(path("three.json"), jsonOf(config::factoryImage(3)));
    ASSERT_EQ(run({"import", path("three.json")}), cli::kExitOk) << err();
    EXPECT_EQ(mouse_->memory(), config::factoryImage(3));
    // The backup folder lies under the fixture's state directory. The one backup must be tagged by
    // `import` and hold the mouse's image from before the write, factory 1.
    const config::BackupStore store(dir_ / "state" / "kqm2710-editor" / "backups");
    const auto backups = store.list();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups.front().writer, "import");
    config::DeviceImage kept{};
    ASSERT_TRUE(store.load(backups.front(), kept));
    EXPECT_EQ(kept, config::factoryImage(1));
}

TEST_F(JsonProfileTest, RefusesWhatTheMouseCannotTakeWithPathAndReasonTouchingNothing) {
    struct Case {
        std::string from;
        std::string to;
        std::string problem;
    };
    // Each case edits the document once. The expected text, a JSON path and a reason, need only
    // appear somewhere on stderr. Replacing `"keymode.kept": "on",` with nothing also drops its
    // comma, so the document stays valid JSON and only the member is missing. The 250 repeated
    // events overflow the macro's 221 bytes by one.
    const Case cases[] = {
        {"\"format\": 1", "\"format\": 2", "/format: this is format 2; this kqm2710ctl reads format 1"},
        {"\"format\": 1", R"("format": 1, "format": 1)", "the member \"format\" is given twice"},
        {R"("cpi.count": "6")", R"("cpi.count": "9")", "/settings/cpi.count: give a level count from 2 to 7"},
        {R"("cpi.count": "6")", "\"cpi.count\": 6", "/settings/cpi.count: give a string (it is a number)"},
        {R"("cpi.current": "2")", R"("cpi.current": "7")", "/settings: the current level 7 is above the level count 6"},
        {R"("button.office.1": "left")", R"("button.office.1": "right")",
         "/settings: the office buttons would have no left button"},
        {R"("button.game.4": "fnfire")", R"("button.game.4": "Ctrl+Q+")", "/settings/button.game.4: give a function"},
        {R"("lighting.led-count": "10")", R"("lighting.led-count": "3")",
         "/settings/lighting.led-count: give an LED count from 4 to 13"},
        {R"("lighting.lamp": "mcu")", R"("lighting.lamp": "normal")",
         "/settings/lighting.mode: the normal lamp takes lighting mode 0 (steady) or 1 (CPI breathing)"},
        {R"("keymode.kept": "on",)", "", "/settings/keymode.kept: missing"},
        {R"("keymode.kept": "on")", R"("keymode.kept": "on", "cpi.speed": "1")",
         "/settings/cpi.speed: no such setting"},
        {R"("0x001": "F8")", R"("0x001": "F")", "/bytes/0x001: give 1 bytes as 2 hex digits"},
        {R"("0x001": "F8")", R"("0x001": "FF")", "/bytes/0x001: bits that a setting names must be 0 here"},
        {"\"5 FA04\"", "\"5 Nonsense\"", "/fire_macros/0/4: the mouse cannot take this event line"},
        {"\"events\": []", R"("events": ["0 48", "9 zz"])",
         "/macros/0/events/1: the mouse cannot take this event line"},
        {"\"events\": []", R"("events": ["0 48"])", R"(/macros/0: the mouse would hold it as name "", state "macro")"},
        {"\"events\": []", "\"events\": [" + repeated("\"1 LeftKey CODE:00A1\", ", 250) + "\"0 8\"]",
         "/macros/0/events: the events need at least 222 bytes; this macro holds 221"},
        {"\"macros\": [", R"("macros": 3, "old": [)", "/old: no such member here"},
    };
    const std::string document = jsonOf(config::factoryImage(1));
    const auto before = mouse_->memory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const std::string changed = replacedOnce(document, c.from, c.to);
        writeFile(path("changed.json"), changed);
        // The log's length before the import; an equal length after it shows no frame was sent.
        const auto frames = mouse_->log().size();
        EXPECT_EQ(run({"import", path("changed.json")}), cli::kExitBadFile);
        EXPECT_NE(err().find(c.problem), std::string::npos) << err();
        EXPECT_NE(err().find("Nothing was written."), std::string::npos);
        EXPECT_EQ(mouse_->log().size(), frames);  // the mouse was not even asked
        EXPECT_EQ(mouse_->memory(), before);
        // A refused import makes no backup folder, since it stops before any write.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "state" / "kqm2710-editor" / "backups"));
    }
}

TEST_F(JsonProfileTest, DiffOfAFileWithItselfIsEqual) {
    writeFile(path("one.bin"), bytesOf(config::factoryImage(1)));
    writeFile(path("one.json"), jsonOf(config::factoryImage(1)));
    // The pairs compare a binary with itself, a JSON file with itself, and the JSON of factory 1
    // with its binary. Each must exit with success and print nothing.
    for (const auto& [a, b] : {std::pair{"one.bin", "one.bin"}, {"one.json", "one.json"}, {"one.json", "one.bin"}}) {
        EXPECT_EQ(run({"diff", path(a), path(b)}), cli::kExitOk) << a << ' ' << b << err();
        EXPECT_EQ(out(), "");
    }
    EXPECT_EQ(run({"diff", path("one.bin"), "mouse"}), cli::kExitOk);
    // A file that does not exist, and `backup:1` when no backup has been kept, are both bad files.
    EXPECT_EQ(run({"diff", path("missing.bin"), "mouse"}), cli::kExitBadFile);
    EXPECT_EQ(run({"diff", "backup:1", "mouse"}), cli::kExitBadFile);
}

TEST_F(JsonProfileTest, DiffOfFactoryImagesOneAndTwoNamesEveryDifferingByte) {
    const auto one = config::factoryImage(1);
    const auto two = config::factoryImage(2);
    writeFile(path("one.bin"), bytesOf(one));
    writeFile(path("two.json"), jsonOf(two));
    // Exit code 1 means the two sides differ.
    ASSERT_EQ(run({"diff", path("one.bin"), path("two.json")}), 1) << err();
    const std::string lines = out();

    // The bytes no field names: one line per run of differing bytes, and nothing else.
    std::set<std::size_t> named;
    // Matches `bytes.0xA: FROM -> TO` or a range `bytes.0xA-0xB: ...`. A missing second group
    // means a run of a single byte.
    const std::regex bytesLine(R"(bytes\.0x([0-9A-F]+)(?:-0x([0-9A-F]+))?: ([0-9A-F]+) -> ([0-9A-F]+))");
    for (auto it = std::sregex_iterator(lines.begin(), lines.end(), bytesLine); it != std::sregex_iterator(); ++it) {
        const auto first = std::stoul((*it)[1].str(), nullptr, 16);
        const auto last = (*it)[2].matched ? std::stoul((*it)[2].str(), nullptr, 16) : first;
        // Every offset in a reported run must really differ. The offset is recorded as accounted
        // for.
        for (auto offset = first; offset <= last; ++offset) {
            EXPECT_NE(one[offset], two[offset]) << offset;
            named.insert(offset);
        }
    }
    // The fields: the key mode (0x034 and its complement), the fire macros whose records differ.
    EXPECT_NE(lines.find("keymode: office -> game\n"), std::string::npos) << lines;
    // The key mode field stands for 0x034 and its complement at 0x035, so those bytes count as
    // named without a bytes line.
    named.insert({0x034, 0x035});
    for (std::size_t k = 0; k < config::image::kFireMacroRecordCount; ++k) {
        // A record starts at the area's offset plus k record sizes. Its first 24 bytes decide
        // whether a fire macro line is expected.
        const std::size_t record = config::image::kFireMacroArea + k * config::image::kFireMacroRecordSize;
        const bool differs = !std::equal(one.begin() + record, one.begin() + record + 24, two.begin() + record);
        EXPECT_EQ(lines.find("fire.macro." + std::to_string(k + 1) + ": ") != std::string::npos, differs) << k;
    }
    // Both directions at once: every differing byte is named, and every named byte differs.
    for (std::size_t offset = 0; offset < one.size(); ++offset)
        EXPECT_EQ(one[offset] != two[offset], named.count(offset) == 1) << "byte " << offset;

    // The JSON form reports the same result. Its first difference must be the key mode change from
    // office to game.
    ASSERT_EQ(run({"diff", "--json", path("one.bin"), path("two.json")}), 1);
    const auto parsed = text::parseJson(out());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_FALSE(parsed.value.find("equal")->boolean());
    const auto& first = parsed.value.find("differences")->items().front();
    EXPECT_EQ(first.find("field")->string(), "keymode");
    EXPECT_EQ(first.find("from")->string(), "office");
    EXPECT_EQ(first.find("to")->string(), "game");
}

TEST_F(JsonProfileTest, DiffOfABackupAndTheMouseNamesTheChangedButton) {
    // The `set` keeps a backup of the mouse before its write, which becomes `backup:1`. So the
    // diff shows only the one button it changed.
    ASSERT_EQ(run({"set", "button.game.4", "Ctrl+C"}), cli::kExitOk) << err();
    EXPECT_EQ(run({"diff", "backup:1", "mouse"}), 1);
    EXPECT_EQ(out(), "button.game.4: fnfire -> Ctrl+C\n");
}
