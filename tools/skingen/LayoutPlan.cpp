/*
 * Builds the layout key map of one language by running a fixed series of area helpers (command
 * row, sidebar, button page, menus, advanced, light, macro and fire pages, dialogs) against one
 * Plan accumulator and then moving the map out. Each helper only writes keys through the Plan's
 * stem conventions, so a key written twice keeps its last value. The language changes only which
 * buttons are enabled and the order of the right-hand keys on the button page. at() is the lookup
 * the painters use, and a key that no helper wrote makes it throw.
 */
#include "LayoutPlan.h"

#include <stdexcept>

#include "Palette.h"

namespace skingen {

namespace {

// Accumulates key/value pairs and spells out the suffix conventions: _X/_Y for a position, _Enable
// as 1 or 0, _R/_G/_B for a colour and _D for the gap between the pictures of a step row.
class Plan {
public:
    // Plain map assignment, so writing an existing key overwrites it instead of failing.
    void set(const std::string& key, int value) { values_[key] = value; }
    void xy(const std::string& stem, int x, int y) {
        set(stem + "_X", x);
        set(stem + "_Y", y);
    }
    void enabledXy(const std::string& stem, bool enabled, int x, int y) {
        set(stem + "_Enable", enabled ? 1 : 0);
        xy(stem, x, y);
    }
    void rgb(const std::string& stem, int r, int g, int b) {
        set(stem + "_R", r);
        set(stem + "_G", g);
        set(stem + "_B", b);
    }
    // The _D gap is read back by the page painter's stepGroove, so the groove width follows it: 11
    // steps with a gap of 6 make 11 step widths plus 60 pixels.
    void step(const std::string& stem, int x, int y, int gap) {
        xy(stem, x, y);
        set(stem + "_D", gap);
    }
    // Moves the map out, which leaves values_ in a moved-from state; it is called once, after
    // every helper has run.
    LayoutValues take() { return std::move(values_); }

private:
    LayoutValues values_;
};

// Text colours of the dark theme.
constexpr int kTextR = 0xE6, kTextG = 0xEA, kTextB = 0xEE;
// The accent is used for the selected entries of lists and for the dialog title keys.
constexpr int kAccentR = 0x22, kAccentG = 0xC3, kAccentB = 0xE6;

// When full is false, Read, Confirm 2 and Confirm 3 are written as disabled but still get their
// positions, so every key exists for every language.
void commandRow(Plan& p, bool full) {
    p.set("Size_A", 10);
    p.rgb("Color_A", kTextR, kTextG, kTextB);
    const int y = 592;
    p.enabledXy("Btn_A1", true, 748, y);   // Confirm
    p.enabledXy("Btn_A2", true, 870, y);   // Apply
    p.enabledXy("Btn_A8", full, 626, y);   // Read
    p.enabledXy("Btn_A3", true, 210, y);   // Confirm 1
    p.enabledXy("Btn_A5", full, 332, y);   // Confirm 2
    p.enabledXy("Btn_A6", full, 454, y);   // Confirm 3
    p.enabledXy("Btn_A7", true, 924, 14);  // minimise
    p.enabledXy("Btn_A4", true, 958, 14);  // exit
    // The status line: in the title bar, between the title and the engineer page button of factory builds.
    p.xy("Status", 300, 16);
    p.set("Status_W", 440);
}

// The buttons step down by 42 pixels, with larger gaps after Macro (244 to 316) and Load Profile
// (358 to 446); backgroundPicture draws its sidebar separators at y 298 and 424, inside these
// gaps.
void sidebar(Plan& p, bool full) {
    p.set("Size_B", 10);
    p.rgb("Color_B", kTextR, kTextG, kTextB);
    p.set("Btn_Space_F", 14);
    p.set("Btn_Space_B", 10);
    const int x = 16;
    p.enabledXy("Btn_B1", true, x, 76);    // office mode
    p.enabledXy("Btn_B2", true, x, 118);   // game mode
    p.enabledXy("Btn_B4", true, x, 160);   // Advanced
    p.enabledXy("Btn_B5", true, x, 202);   // Light
    p.enabledXy("Btn_B11", true, x, 244);  // Macro
    p.enabledXy("Btn_B6", full, x, 316);   // Save Profile
    p.enabledXy("Btn_B7", full, x, 358);   // Load Profile
    p.enabledXy("Btn_B8", true, x, 446);   // language 1
    p.enabledXy("Btn_B9", true, x, 488);   // language 2
    p.enabledXy("Btn_B10", true, x, 530);  // language 3
}

void keyPage(Plan& p, int language) {
    p.set("Size_C", 10);
    p.rgb("Color_C", kTextR, kTextG, kTextB);
    p.xy("P1", 196, 64);
    // Only language 2 counts as the nine-button mouse; buttonPage in the page painter reads
    // Key7_Enable to decide between the six- and nine-button drawing.
    const bool nineKeys = language == 2;
    // Buttons 2..6 stand in the right column; their order on the page differs for the nine-button mouse.
    const int orderDefault[] = {202, 170, 298, 266, 234};
    const int orderNine[] = {170, 202, 266, 234, 298};
    const int* ys = nineKeys ? orderNine : orderDefault;
    p.enabledXy("Key1", true, 244, 170);
    // Key n takes ys[n - 2]: Key2 lands at y 202 in the default order and at 170 in the
    // nine-button order.
    for (int n = 2; n <= 6; ++n) p.enabledXy("Key" + std::to_string(n), true, 772, ys[n - 2]);
    // Keys 7..9 always get positions, at y 202, 234 and 266 below Key1, and are enabled only for
    // the nine-button layout.
    for (int n = 7; n <= 9; ++n) p.enabledXy("Key" + std::to_string(n), nineKeys, 244, 202 + 32 * (n - 7));
    // The three combo key rows are 32 apart: y 456, 488 and 520.
    for (int n = 1; n <= 3; ++n) p.enabledXy("ComboKey" + std::to_string(n), true, 244, 456 + 32 * (n - 1));
}

void menus(Plan& p) {
    p.set("Size_G", 10);
    p.rgb("Color_G", kTextR, kTextG, kTextB);
    p.rgb("Color_G_Back", 0x1E, 0x22, 0x27);
    p.rgb("Color_G_Border", 0x3A, 0x41, 0x4A);
    p.rgb("Color_G_SF", 0x0B, 0x0F, 0x12);  // dark text on the accent
    p.rgb("Color_G_SP", kAccentR, kAccentG, kAccentB);
    // List widths of the dropdown menus; this helper writes only fonts, colours and widths, no
    // positions.
    p.set("M_L_W", 176);
    p.set("SP_L_W", 176);
    p.set("O_L_W", 156);
}

// Advanced page rows, shared with the painter through the keys.
void advancedPage(Plan& p) {
    // The P2 position written below is the page origin; the page painter subtracts it to convert
    // window coordinates to picture coordinates.
    p.set("Size_D", 10);
    p.rgb("Color_D_Selected", kAccentR, kAccentG, kAccentB);
    p.rgb("Color_D_notSelected", 0xC8, 0xCE, 0xD4);
    p.rgb("Color_D_Back", 0x12, 0x14, 0x17);
    p.rgb("Color_D_Border", 0x3A, 0x41, 0x4A);
    p.xy("P2", 196, 64);
    p.xy("FKCnt", 792, 156);
    p.xy("FKDelay", 792, 226);
    p.step("Spd", 380, 418, 6);
    p.xy("IsControl", 720, 416);
    p.step("DbSpd", 380, 464, 6);
    p.step("ScrSpd", 380, 510, 6);
    p.xy("IsScreen", 720, 508);
    // Seven CPI rows 30 apart, from y 124 to 304. The check box sits 1 pixel lower and the step
    // row 3 pixels lower so their middles line up with the row.
    for (int n = 1; n <= 7; ++n) {
        const std::string s = "DPI" + std::to_string(n);
        const int y = 124 + 30 * (n - 1);
        p.xy(s + "_Check", 216, y + 1);
        p.xy(s, 250, y);
        p.xy(s + "_Value", 640, y);
        p.step(s + "_Steps", 320, y + 3, 4);
        p.xy(s + "_Color", 704, y);
    }
    // The AIM row keeps the DPI row columns but sits at 344, 40 below the last DPI row. The page
    // painter draws its separator at 344 - 8 = 336.
    p.xy("AIMKey", 250, 344);
    p.xy("AIMKey_Value", 640, 344);
    p.step("AIMKey_Steps", 320, 347, 4);
}

void lightPage(Plan& p) {
    p.set("Size_E", 10);
    p.rgb("Color_E", kTextR, kTextG, kTextB);
    p.xy("P3", 196, 64);
    // Two option columns: a for the On or Save choice, b for the Off or NoSave choice.
    const int a = 440, b = 560;
    p.xy("LEDOn", a, 104);
    p.xy("LEDOff", b, 104);
    p.xy("MCPIOn", a, 146);
    p.xy("MCPIOff", b, 146);
    p.xy("LEDSwitchOn", a, 188);
    p.xy("LEDSwitchOff", b, 188);
    p.xy("SaveKeyMode", a, 230);
    p.xy("NoSaveKeyMode", b, 230);
    for (int n = 1; n <= 7; ++n) {
        // Four modes per row: n = 5 gives col 0 and row 1, so (440, 306); n = 7 gives col 2 and
        // row 1, so (680, 306).
        const int col = (n - 1) % 4, row = (n - 1) / 4;
        p.xy("MCULEDMode" + std::to_string(n), a + 120 * col, 274 + 32 * row);
    }
    p.step("MCULEDStep", a, 352, 6);
    p.step("MCULEDNum", a, 408, 6);
    p.xy("KeyMode1", a, 478);
    p.xy("KeyMode2", a + 200, 478);
}

void macroPage(Plan& p) {
    p.set("Size_F", 10);
    p.rgb("Color_F", kTextR, kTextG, kTextB);
    p.rgb("Color_F_LBack", 0x12, 0x14, 0x17);
    p.rgb("Color_F_LBorder", 0x3A, 0x41, 0x4A);
    p.rgb("Color_F_Font", kTextR, kTextG, kTextB);
    p.rgb("Color_F_Back", 0x2A, 0x2F, 0x36);
    p.xy("P4", 196, 64);
    p.set("MacroNameHeight", 20);
    p.xy("PCMacroName", 216, 108);
    p.set("PCMacroName_H", 440);
    p.xy("MacroContent", 434, 108);
    p.xy("BtnStart", 710, 108);
    p.xy("BtnNew", 846, 108);
    // DelayTime and Insert share one position, so the insert box takes the place of the delay box.
    p.xy("DelayTime", 700, 228);
    // Relative to the delay box: with the box at (700, 228), the window draws the three delay
    // options at x 724 and y 268, 298 and 328, since RecDelay_H is the step between them.
    p.xy("RecDelay", 24, 40);  // inside the delay box
    p.set("RecDelay_H", 30);
    p.xy("DelayEdit", 164, 68);  // inside the delay box, beside the default-delay option
    p.xy("ReleaseStop", 712, 164);
    p.xy("ReleaseContinue", 712, 192);
    p.xy("Insert", 700, 228);
    // Inside the insert box (its picture lies at +10, +10).
    p.xy("InsertList", 22, 24);
    p.xy("InsertRecDelay", 24, 66);
    p.set("InsertRecDelay_H", 28);
    p.xy("InsertDelayEdit", 104, 164);
    p.xy("InsertAxisEdit", 196, 164);
    p.xy("InsertBtnStart", 22, 206);
    p.xy("InsertBtnOK", 22, 252);
    p.xy("InsertBtnCancel", 142, 252);
}

void firePage(Plan& p) {
    p.set("Size_J", 10);
    p.rgb("Color_J", kTextR, kTextG, kTextB);
    p.rgb("Color_J_Font", kTextR, kTextG, kTextB);
    p.rgb("Color_J_Back", 0x12, 0x14, 0x17);
    p.rgb("Color_J_Border", 0x3A, 0x41, 0x4A);
    // The fire page starts at x 10, not 196 like the other pages, because it covers the sidebar
    // area and uses the wider fire page picture.
    p.xy("P5", 10, 64);
    // Guns 1..5 in the first row; 6 and 7, the guns with several records, in the second.
    for (int n = 1; n <= 7; ++n) {
        // Guns 6 and 7 restart the column count: Fire5 sits at x 32 + 184 × 4 = 768, Fire6 at (32,
        // 162) and Fire7 at (216, 162).
        const int col = n <= 5 ? n - 1 : n - 6;
        p.xy("Fire" + std::to_string(n), 32 + 184 * col, n <= 5 ? 112 : 162);
    }
    for (int n = 1; n <= 5; ++n) {
        // Rows fold as n = 1, 2, 3, 4, 5 give row 0, 1, 0, 1, 2. GunMode1 and 3 share y 262,
        // GunMode2 and 4 share y 306, and GunMode5 sits at y 350.
        const int row = n <= 2 ? n - 1 : n - 3;
        p.xy("GunMode" + std::to_string(n), 32, 262 + 44 * row);
    }
    for (int n = 1; n <= 3; ++n) {
        const std::string k = std::to_string(n);
        // The three record rows use y 262, 306 and 350, the same rows as the gun mode options.
        const int y = 262 + 44 * (n - 1);
        p.xy("RKFS" + k, 80, y + 2);
        p.xy("FireCnt" + k, 262, y);
        p.xy("FireX" + k, 382, y);
        p.xy("FireY" + k, 502, y);
        p.xy("FireY" + k + "_Offset", 622, y);
        p.xy("FireTime" + k, 742, y);
        p.xy("FireColor" + k, 880, y + 1);
    }
    // These match the Confirm and Apply positions of the command row, (748, 592) and (870, 592),
    // on the strip that the fire picture paints.
    p.xy("FireConfirm", 748, 592);
    p.xy("FireCancel", 870, 592);
}

// The dialog keys are in pixels of the dialog, not of the main window, so Close at (402, 8) sits
// in the dialog's top right corner.
void dialogs(Plan& p) {
    // Assembly key dialog (TForm2).
    p.set("Size_K", 10);
    p.rgb("Color_K", kTextR, kTextG, kTextB);
    p.rgb("Color_K_AK", kAccentR, kAccentG, kAccentB);
    p.xy("AKT", 20, 12);
    p.xy("AKC", 24, 62);
    p.set("AKC_W", 392);
    p.xy("MK_C", 32, 114);
    p.xy("MK_S", 132, 114);
    p.xy("MK_A", 232, 114);
    p.xy("MK_W", 332, 114);
    p.xy("AK_Cfm", 96, 166);
    p.xy("AK_Clear", 232, 166);
    p.xy("AK_Close", 402, 8);
    // Name, one-key, delay and value dialogs (TForm3, TForm5, TForm6, TForm7).
    p.set("Size_L", 10);
    p.rgb("Color_L", kTextR, kTextG, kTextB);
    p.rgb("Color_L_MN", kAccentR, kAccentG, kAccentB);
    p.xy("MNT", 20, 12);
    p.xy("MNC", 24, 76);
    p.set("MNC_W", 392);
    p.xy("MN_Cfm", 96, 156);
    p.xy("MN_Clear", 232, 156);
    p.xy("MN_Close", 402, 8);
    // LED colour dialog (TForm4): seven samples from NorLED_Col, 20 pixels apart.
    p.set("Size_M", 10);
    p.rgb("Color_M", kTextR, kTextG, kTextB);
    p.xy("NorLED_Tte", 20, 12);
    p.xy("NorLED_Col", 34, 78);
    p.xy("NorLED_Cfm", 96, 156);
    p.xy("NorLED_Clear", 232, 156);
    p.xy("NorLED_Close", 402, 8);
}

}  // namespace

LayoutValues layoutPlan(int language) {
    Plan p;
    // Only language 1 gives full = false. Any other number keeps all buttons, and only 2 enables
    // keys 7..9.
    const bool full = language != 1;  // language 1 hides Read, Confirm 2/3, Save and Load Profile
    commandRow(p, full);
    sidebar(p, full);
    keyPage(p, language);
    menus(p);
    advancedPage(p);
    lightPage(p);
    macroPage(p);
    firePage(p);
    dialogs(p);
    // Every helper has run by now, so the returned map holds the union of all their keys.
    return p.take();
}

int at(const LayoutValues& layout, const std::string& key) {
    const auto found = layout.find(key);
    // The message names the key, so a painter that asks for an unplanned key shows which key is
    // missing.
    if (found == layout.end()) throw std::out_of_range("layout key not planned: " + key);
    return found->second;
}

}  // namespace skingen
