// The built-in language layouts ORG1..ORG3 against each other and against the skin pictures: every key
// present, the three differing only where the languages differ, every shown control inside the window,
// and every picture the window asks for present.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "skin/ConfigReader.h"
#include "skin/ConfigText.h"
#include "skin/LayoutKeys.h"
#include "skin/SkinResources.h"

using namespace kqm::skin;

namespace {

// The skin picture directory comes from the KQM_SKIN_DIR macro; every picture name below is looked
// up there with a .png suffix.
const std::filesystem::path kSkinDir = KQM_SKIN_DIR;

// Width and height in pixels; both are zero when default-constructed.
struct Size {
    int w = 0;
    int h = 0;
};

// Width and height from a PNG's header: the signature, then the IHDR chunk with two big-endian words.
std::optional<Size> pngSize(const std::filesystem::path& file) {
    // Only the first 24 bytes are read: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width and height.
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // A file that is missing or shorter than 24 bytes fails the read and gives no size.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
    // Bytes 12 to 15 hold the type of the first chunk, which the PNG standard requires to be IHDR.
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    // Assembles four bytes, most significant first; for example, 00 00 01 2C gives 300.
    auto word = [&head](int at) {
        return static_cast<int>((std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                                (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
    };
    const Size size{word(16), word(20)};
    // A zero, or a value that turned negative in the conversion to int, is rejected, so a caller
    // gets a size only when both width and height are positive.
    if (size.w <= 0 || size.h <= 0) return std::nullopt;
    return size;
}

std::optional<Size> pictureSize(const std::string& name) { return pngSize(kSkinDir / (name + ".png")); }

// Collects the key-value pairs of one built-in layout's section into a sorted map. A missing
// resource or section gives an empty map, and a repeated key keeps its last value, because each
// entry overwrites the one before.
std::map<std::string, std::string> entriesOf(int language) {
    const auto document = builtInConfig(layoutResourceName(language));
    std::map<std::string, std::string> out;
    if (!document) return out;
    if (const auto* section = document->section(layoutSectionName(language))) {
        for (const auto& entry : section->entries) out[entry.key] = entry.value;
    }
    return out;
}

// Checks of one layout: integer keys and rectangles inside a bounding size.
class LayoutProbe {
public:
    // Loads the layout's entries once; every check reads from this copy.
    explicit LayoutProbe(int language) : language_(language), entries_(entriesOf(language)) {}

    [[nodiscard]] int value(const std::string& key) const {
        const auto found = entries_.find(key);
        // A missing key reads as -100000, far outside any window, so a position built from it
        // fails the inside check instead of passing silently. A non-numeric value makes std::stoi
        // throw.
        return found == entries_.end() ? -100000 : std::stoi(found->second);
    }
    [[nodiscard]] bool shown(const std::string& stem) const {
        // A control counts as shown when it has no _Enable key or that key is exactly 1. For
        // example, Btn_A8_Enable=0 hides Btn_A8, and its position checks are skipped.
        return !entries_.count(stem + "_Enable") || value(stem + "_Enable") == 1;
    }

    /// A box of `size` at the stem's position (plus `offset`) must lie inside `bounds`.
    void expectInside(const std::string& stem, Size size, Size bounds, int offsetX = 0, int offsetY = 0) {
        if (!shown(stem)) return;
        // The offsets let callers check controls whose stored position is relative to a box that
        // contains them.
        const int x = value(stem + "_X") + offsetX, y = value(stem + "_Y") + offsetY;
        // The box must start at or after 0,0 and end within the bounds. For a 40x18 label at
        // 100,50 in a 500x400 window, 140 <= 500 and 68 <= 400, so it passes.
        EXPECT_TRUE(x >= 0 && y >= 0 && x + size.w <= bounds.w && y + size.h <= bounds.h)
            << "language " << language_ << ": " << stem << " at " << x << "," << y << " size " << size.w << "x"
            << size.h << " leaves " << bounds.w << "x" << bounds.h;
    }
    // Checks a box the size of the named picture at the stem's position.
    void expectPictureInside(const std::string& stem, const std::string& picture, Size bounds, int offsetX = 0,
                             int offsetY = 0) {
        const auto size = pictureSize(picture);
        // A missing picture fails the test and returns from this helper only, so the caller's
        // remaining checks still run.
        ASSERT_TRUE(size) << picture;
        expectInside(stem, *size, bounds, offsetX, offsetY);
    }
    /// A row of `count` step pictures with its number labels (24 pixels below, about 16 high).
    void expectStepRowInside(const std::string& stem, const std::string& picture, int count, Size bounds,
                             bool numbers) {
        // The step picture sets each step's width and, when there are no number labels, the row's
        // height.
        const auto step = pictureSize(picture);
        ASSERT_TRUE(step) << picture;
        // The _D key holds the gap in pixels between neighbouring steps; a negative gap would make
        // steps overlap and is reported.
        const int gap = value(stem + "_D");
        EXPECT_GE(gap, 0) << stem;
        // The width is count steps plus count-1 gaps: 11 steps 20 wide with a gap of 5 span 11*20
        // + 10*5 = 270. With number labels the height is 40 (the 24-pixel label offset plus about
        // 16 for the text); otherwise it is the step height.
        const Size row{count * step->w + (count - 1) * gap, numbers ? 24 + 16 : step->h};
        // The row uses the stem's own _Enable, _X and _Y keys for the shown check and its
        // position.
        expectInside(stem, row, bounds);
    }

private:
    int language_;
    std::map<std::string, std::string> entries_;
};

constexpr Size kLabel{40, 18};  // the least room a text label or edit field needs
// Edit fields for numbers are checked with this larger box.
constexpr Size kEdit{64, 22};

}  // namespace

TEST(LayoutFiles, EveryLayoutHasEveryKeyAsAnIntegerInCrLfText) {
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        // LF must never stand alone; the check at index 0 also rejects a file that starts with LF.
        const auto bytes = skinResource(layoutResourceName(language));
        ASSERT_FALSE(bytes.empty());
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
            }
        }
        const auto document = builtInConfig(layoutResourceName(language));
        ASSERT_TRUE(document);
        std::string problems;
        // Collects every problem checkLayoutKeys reports into one string, so a failure lists them
        // all and an empty string means there were none.
        for (const auto& problem : checkLayoutKeys(*document, layoutSectionName(language))) {
            problems += describe(problem) + "; ";
        }
        EXPECT_EQ(problems, "");
        // The keys stand in table order.
        const auto* section = document->section(layoutSectionName(language));
        ASSERT_NE(section, nullptr);
        std::vector<std::string> keys;
        for (const auto& entry : section->entries) keys.push_back(entry.key);
        // The key order must equal layoutKeyNames() exactly, so a key that is added, dropped or
        // moved fails here.
        EXPECT_EQ(keys, layoutKeyNames());
    }
}

TEST(LayoutFiles, LayoutsDifferOnlyWhereTheLanguagesDiffer) {
    // Layouts 2 and 3 are each compared with layout 1, which serves as the reference.
    const auto org1 = entriesOf(1), org2 = entriesOf(2), org3 = entriesOf(3);
    ASSERT_FALSE(org1.empty());
    // Maps each differing key to {value in layout 1, value in the other}, with <missing> on the
    // side that lacks the key. The second loop catches keys that exist only in the other layout.
    auto differences = [&org1](const std::map<std::string, std::string>& other) {
        std::map<std::string, std::pair<std::string, std::string>> out;
        for (const auto& [key, value] : org1) {
            const auto found = other.find(key);
            const std::string otherValue = found == other.end() ? "<missing>" : found->second;
            if (otherValue != value) out[key] = {value, otherValue};
        }
        for (const auto& [key, value] : other) {
            if (!org1.count(key)) out[key] = {"<missing>", value};
        }
        return out;
    };
    using Diff = std::map<std::string, std::pair<std::string, std::string>>;
    // Layout 3 differs from layout 1 only in enabling these five buttons.
    const Diff profileAndFactoryButtons{{"Btn_A8_Enable", {"0", "1"}},
                                        {"Btn_A5_Enable", {"0", "1"}},
                                        {"Btn_A6_Enable", {"0", "1"}},
                                        {"Btn_B6_Enable", {"0", "1"}},
                                        {"Btn_B7_Enable", {"0", "1"}}};
    EXPECT_EQ(differences(org3), profileAndFactoryButtons);

    Diff nineButtons = profileAndFactoryButtons;
    // Layout 2 also enables Key7 to Key9 and reorders Key2 to Key6. Both layouts use the same five
    // Y values, 170, 202, 234, 266 and 298, but give them to different keys.
    nineButtons.insert({{"Key7_Enable", {"0", "1"}},
                        {"Key8_Enable", {"0", "1"}},
                        {"Key9_Enable", {"0", "1"}},
                        {"Key2_Y", {"202", "170"}},
                        {"Key3_Y", {"170", "202"}},
                        {"Key4_Y", {"298", "266"}},
                        {"Key5_Y", {"266", "234"}},
                        {"Key6_Y", {"234", "298"}}});
    EXPECT_EQ(differences(org2), nineButtons);
    // The rows of the five macro lists are 20 pixels high in every language.
    EXPECT_EQ(org1.at("MacroNameHeight"), "20");
}

TEST(LayoutFiles, ShownControlsLieInsideTheWindowAndDialogs) {
    // The window size is that of language 1's background. The other two backgrounds must match it,
    // and the window must fit within 1366x768.
    const auto window = pictureSize("L1_BackGround");
    const auto dialog = pictureSize("Msg");
    ASSERT_TRUE(window && dialog);
    for (int language = 2; language <= 3; ++language) {
        const auto other = pictureSize("L" + std::to_string(language) + "_BackGround");
        ASSERT_TRUE(other);
        EXPECT_EQ(other->w, window->w);
        EXPECT_EQ(other->h, window->h);
    }
    EXPECT_LE(window->w, 1366);
    EXPECT_LE(window->h, 768);

    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        LayoutProbe p(language);
        const Size win = *window;
        const std::string lang = "L" + std::to_string(language);
        // P1 to P5 are checked with the sizes of the L<language>_Back1 to _Back5 pictures.
        for (int n = 1; n <= 5; ++n)
            p.expectPictureInside("P" + std::to_string(n), lang + "_Back" + std::to_string(n), win);
        // Command row, title bar, page and language buttons, button labels, mode-switch marks.
        for (const char* stem : {"Btn_A1", "Btn_A2", "Btn_A8", "Btn_A3", "Btn_A5", "Btn_A6"})
            p.expectPictureInside(stem, "BtnS_01", win);
        // The Btn_A7 and Btn_A4 buttons have their own smaller pictures instead of BtnS_01.
        p.expectPictureInside("Btn_A7", "MiniS_01", win);
        p.expectPictureInside("Btn_A4", "ExitS_01", win);
        // The status text takes its width from Status_W and has a height of 24.
        p.expectInside("Status", Size{p.value("Status_W"), 24}, win);
        for (int n : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11})
            p.expectPictureInside("Btn_B" + std::to_string(n), "SetS_01", win);
        for (int n = 1; n <= 9; ++n) p.expectPictureInside("Key" + std::to_string(n), "KeyS_01", win);
        for (int n = 1; n <= 3; ++n) p.expectPictureInside("ComboKey" + std::to_string(n), "CbS_D", win);
        // Advanced page.
        for (int n = 1; n <= 7; ++n) {
            const std::string s = "DPI" + std::to_string(n);
            p.expectPictureInside(s + "_Check", "CbS_D", win);
            p.expectInside(s, kLabel, win);
            p.expectInside(s + "_Value", kLabel, win);
            // Each DPI row has 11 steps and no number labels, so its height is that of one Bar2_D
            // picture.
            p.expectStepRowInside(s + "_Steps", "Bar2_D", 11, win, false);
            p.expectPictureInside(s + "_Color", "Col_F", win);
        }
        // The AIMKey row is checked like a DPI row: a label, a value and 11 steps.
        p.expectInside("AIMKey", kLabel, win);
        p.expectInside("AIMKey_Value", kLabel, win);
        p.expectStepRowInside("AIMKey_Steps", "Bar2_D", 11, win, false);
        p.expectInside("FKCnt", kEdit, win);
        p.expectInside("FKDelay", kEdit, win);
        // These speed rows carry number labels, so their height is 40 rather than the picture's.
        for (const char* row : {"Spd", "DbSpd", "ScrSpd"}) p.expectStepRowInside(row, "Bar1_D", 11, win, true);
        p.expectPictureInside("IsControl", "CbS_D", win);
        p.expectPictureInside("IsScreen", "CbS_D", win);
        // Light page.
        for (const char* stem :
             {"LEDOn", "LEDOff", "MCPIOn", "MCPIOff", "LEDSwitchOn", "LEDSwitchOff", "SaveKeyMode", "NoSaveKeyMode"}) {
            p.expectPictureInside(stem, "RdS_D", win);
        }
        for (int n = 1; n <= 7; ++n) p.expectPictureInside("MCULEDMode" + std::to_string(n), "RdS_D", win);
        // The LED step row has 8 steps and the LED number row has 10, both with number labels.
        p.expectStepRowInside("MCULEDStep", "Bar1_D", 8, win, true);
        p.expectStepRowInside("MCULEDNum", "Bar1_D", 10, win, true);
        p.expectPictureInside("KeyMode1", "Col_F", win);
        p.expectPictureInside("KeyMode2", "Col_F", win);
        // Macro page; the delay and insert boxes hold their controls at positions relative to the box.
        p.expectInside("PCMacroName", Size{kLabel.w, p.value("PCMacroName_H")}, win);
        p.expectInside("MacroContent", kLabel, win);
        p.expectPictureInside("BtnNew", "MacroS_01", win);
        p.expectPictureInside("BtnStart", "MacroS_01", win);
        p.expectPictureInside("ReleaseStop", "RdS_D", win);
        p.expectPictureInside("ReleaseContinue", "RdS_D", win);
        // RecDelay and DelayEdit are positioned relative to the DelayTime box, so that box's
        // position is added as an offset. The three RecDelay options are stacked RecDelay_H apart,
        // at offsets 0, h and 2h.
        const int delayX = p.value("DelayTime_X"), delayY = p.value("DelayTime_Y");
        for (int k = 0; k < 3; ++k)
            p.expectPictureInside("RecDelay", "RdS_D", win, delayX, delayY + k * p.value("RecDelay_H"));
        p.expectInside("DelayEdit", kEdit, win, delayX, delayY);
        // Insert is checked 10 pixels right of and below its stored position.
        p.expectPictureInside("Insert", "InsertDelayBase", win, 10, 10);
        // The controls of the insert box are positioned relative to Insert_X and Insert_Y.
        const int insertX = p.value("Insert_X"), insertY = p.value("Insert_Y");
        p.expectInside("InsertList", kLabel, win, insertX, insertY);
        for (int k = 0; k < 3; ++k) {
            p.expectPictureInside("InsertRecDelay", "RdS_D", win, insertX, insertY + k * p.value("InsertRecDelay_H"));
        }
        p.expectInside("InsertDelayEdit", kLabel, win, insertX - 74, insertY);  // its caption lies 74 to the left
        p.expectInside("InsertAxisEdit", kLabel, win, insertX - 64, insertY);   // its captions 64 to the left
        // The insert box buttons take the same insert-box offset as the list and edit fields.
        p.expectPictureInside("InsertBtnStart", "MacroS_01", win, insertX, insertY);
        p.expectPictureInside("InsertBtnOK", "MacroBtnS_01", win, insertX, insertY);
        p.expectPictureInside("InsertBtnCancel", "MacroBtnS_01", win, insertX, insertY);
        // Fire macro page.
        for (int n = 1; n <= 7; ++n)
            p.expectPictureInside("Fire" + std::to_string(n), "Gun" + std::to_string(n) + "_01", win);
        // Each GunModeN control is checked with the picture of the same name.
        for (int n = 1; n <= 5; ++n)
            p.expectPictureInside("GunMode" + std::to_string(n), "GunMode" + std::to_string(n), win);
        for (int n = 1; n <= 3; ++n) {
            const std::string k = std::to_string(n);
            p.expectPictureInside("RKFS" + k, "CbS_D", win);
            // Each of the three fire rows has count, X, Y and time fields, plus a Y offset field,
            // all sized as edit boxes.
            for (const std::string field : {"FireCnt", "FireX", "FireY", "FireTime"})
                p.expectInside(field + k, kEdit, win);
            p.expectInside("FireY" + k + "_Offset", kEdit, win);
            p.expectPictureInside("FireColor" + k, "Col_F", win);
        }
        p.expectPictureInside("FireConfirm", "BtnS_01", win);
        p.expectPictureInside("FireCancel", "BtnS_01", win);
        // Dialogs: positions are inside the dialog picture "Msg".
        const Size msg = *dialog;
        for (const char* title : {"AKT", "MNT", "NorLED_Tte"}) p.expectInside(title, kLabel, msg);
        // The widths of AKC and MNC come from the layout's _W keys, with the edit height.
        p.expectInside("AKC", Size{p.value("AKC_W"), kEdit.h}, msg);
        p.expectInside("MNC", Size{p.value("MNC_W"), kEdit.h}, msg);
        for (const char* mark : {"MK_C", "MK_S", "MK_A", "MK_W"}) p.expectPictureInside(mark, "CbS_D", msg);
        for (const char* button : {"AK_Cfm", "AK_Clear", "MN_Cfm", "MN_Clear", "NorLED_Cfm", "NorLED_Clear"}) {
            p.expectPictureInside(button, "BtnS_01", msg);
        }
        // The dialog close buttons use the same picture as the window's exit button.
        for (const char* close : {"AK_Close", "MN_Close", "NorLED_Close"})
            p.expectPictureInside(close, "ExitS_01", msg);
        const auto sample = pictureSize("Col_F");
        ASSERT_TRUE(sample);
        // The colour row holds 7 samples with 20-pixel gaps, so it is 7*w + 120 wide and 18 pixels
        // taller than one sample.
        p.expectInside("NorLED_Col", Size{7 * sample->w + 6 * 20, sample->h + 8 + 10}, msg);
    }
}

TEST(LayoutFiles, EveryPictureTheWindowShowsIsThereWithMatchingStateSizes) {
    // Families whose pictures replace each other under one label must share one size.
    const std::vector<std::vector<std::string>> families = {
        {"BtnS_01", "BtnS_02", "BtnS_03"},
        {"SetS_01", "SetS_02", "SetS_03"},
        {"KeyS_01", "KeyS_02", "KEYS_03"},
        {"MacroS_01", "MacroS_02", "MacroS_03"},
        {"MacroBtnS_01", "MacroBtnS_02", "MacroBtnS_03"},
        {"ExitS_01", "ExitS_02", "ExitS_03"},
        {"MiniS_01", "MiniS_02", "MINIS_03"},
        {"WebS_01", "WebS_02", "WebS_03"},
        {"CbS_D", "CbS_E"},
        {"RdS_D", "RdS_E"},
        {"Bar1_D", "Bar1_E"},
        {"Bar2_D", "Bar2_E"},
        {"InsertDelayBase", "InsertKeyBase", "INSERTXYBASE"},
        {"GunMode1", "GunMode2", "GunMode3", "GunMode4", "GunMode5"},
        {"L1_BackGround", "L2_BackGround", "L3_BackGround"},
        {"L1_Back1", "L1_Back2", "L1_Back3", "L1_Back4", "L2_Back1", "L2_Back2", "L2_Back3", "L2_Back4", "L3_Back1",
         "L3_Back2", "L3_Back3", "L3_Back4"},
        {"L1_Back5", "L2_Back5", "L3_Back5"},
        {"Gun1_01", "Gun1_02", "Gun2_01", "Gun2_02", "Gun3_01", "Gun3_02", "Gun4_01", "Gun4_02", "Gun5_01", "Gun5_02",
         "Gun6_01", "Gun6_02", "Gun7_01", "Gun7_02"},
        {"MacroKind0", "MacroKind1", "MacroKind2", "MacroKind3", "MacroKind4", "MacroKind5", "MacroKind6", "MacroKind7",
         "MacroKind8"},
    };
    // A single picture only has to exist: Col_F, Msg and the 12 loading frames.
    std::vector<std::string> singles = {"Col_F", "Msg"};
    // Frame numbers have two digits: Loading_00 to Loading_09, then Loading_10 and Loading_11.
    for (int frame = 0; frame < 12; ++frame)
        singles.push_back((frame < 10 ? "Loading_0" : "Loading_") + std::to_string(frame));

    for (const auto& family : families) {
        // Each family member is compared with the first; a missing picture ends the test, since
        // the size comparison would read it.
        const auto first = pictureSize(family.front());
        ASSERT_TRUE(first) << family.front() << " is missing or not a PNG";
        for (const auto& name : family) {
            const auto size = pictureSize(name);
            ASSERT_TRUE(size) << name << " is missing or not a PNG";
            EXPECT_TRUE(size->w == first->w && size->h == first->h)
                << name << " differs in size from " << family.front();
        }
    }
    for (const auto& name : singles) EXPECT_TRUE(pictureSize(name)) << name << " is missing or not a PNG";
    EXPECT_EQ(pictureSize("MacroKind0")->w, 20);
    EXPECT_EQ(pictureSize("Loading_00")->w, 206);
    EXPECT_EQ(pictureSize("Loading_00")->h, 196);

    // The page-button label keeps room between its margins; the whole skin stays small.
    LayoutProbe org1(1);
    // The SetS_01 width minus layout 1's front and back label margins must leave more than 100
    // pixels; for example, 140 - 10 - 10 = 120 passes.
    EXPECT_GT(pictureSize("SetS_01")->w - org1.value("Btn_Space_F") - org1.value("Btn_Space_B"), 100);
    std::uintmax_t total = 0;
    // Sums the sizes of the entries directly in the skin directory, without recursing, and the
    // total must stay under 3*1024*1024 bytes.
    for (const auto& entry : std::filesystem::directory_iterator(kSkinDir)) total += entry.file_size();
    EXPECT_LT(total, 3u * 1024 * 1024);
}
