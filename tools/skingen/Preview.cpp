/*
 * Builds preview images of the skin by drawing the generated pictures and texts at the places the
 * layout values give. composePreview picks a base (the language's background, or a black
 * dialog-sized image for page 6) and recolours its see-through pixels. It then places the page
 * picture at P<n>_X/P<n>_Y and hands a Composer to one page function. Composer holds the painter
 * and the language, pictures, texts and layout for the whole drawing, so the page functions only
 * name layout keys, picture names and text keys, built from a stem plus a suffix such as "_X",
 * "_Y" or "_Enable".
 */
#include "Preview.h"

#include <QPainter>
#include <string>

#include "Palette.h"

namespace skingen {

namespace {

// Keeps a QPainter open on the target image for its whole lifetime and holds references to the
// pictures, texts and layout, so all of them must outlive it.
class Composer {
public:
    Composer(QImage& image, int language, const Pictures& pictures, const SkinTexts& texts, const LayoutValues& layout)
        : painter_(&image), language_(language), pictures_(pictures), texts_(texts), layout_(layout) {
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        painter_.setRenderHint(QPainter::Antialiasing, true);
    }
    int key(const std::string& k) const { return at(layout_, k); }
    QString text(const std::string& k) const { return texts_.text(language_, k); }
    // pic uses std::map::at, so a picture name missing from the set throws std::out_of_range
    // instead of drawing nothing.
    const QImage& pic(const QString& name) const { return pictures_.at(name); }

    // Returns the rectangle the picture covers, which callers pass straight to caption to label
    // that picture.
    QRect place(const QString& name, int x, int y) {
        const QImage& image = pic(name);
        painter_.drawImage(x, y, image);
        return QRect(x, y, image.width(), image.height());
    }
    void caption(const QRect& box, const QString& s, int pointSize, QColor ink, int flags = Qt::AlignCenter) {
        // Sizes are given in points and turned into pixels at 96 per inch with integer division:
        // size 10 gives 40 / 3 = 13 px.
        QFont font = languageFont(language_, pointSize * 4 / 3);
        painter_.setFont(font);
        painter_.setPen(ink);
        // AlignVCenter is always added, so a caller's horizontal flag such as Qt::AlignLeft still
        // centres the text vertically in the box.
        painter_.drawText(box, flags | Qt::AlignVCenter, s);
    }
    QColor groupColour(const std::string& stem) const {
        // A group colour comes from three layout values, e.g. "Color_D_Selected" reads
        // Color_D_Selected_R, _G and _B.
        return QColor(key(stem + "_R"), key(stem + "_G"), key(stem + "_B"));
    }
    void button(const std::string& stem, const QString& picture, const QString& s, char group, int spaceF = 0,
                int spaceB = 0) {
        // A button whose <stem>_Enable value is not exactly 1 draws neither picture nor caption.
        if (key(stem + "_Enable") != 1) return;
        QRect box = place(picture, key(stem + "_X"), key(stem + "_Y"));
        // The caption box is narrowed by spaceF on the left and spaceB on the right: a 180 px
        // label with 10 and 24 leaves a 146 px box starting 10 px in, and the text centres there.
        box.adjust(spaceF, 0, -spaceB, 0);
        caption(box, s, key(std::string("Size_") + group), groupColour(std::string("Color_") + group));
    }
    /// An edit field in the colours of a group: "D" and "J" have _Back / _Border, "F" its list colours.
    void edit(int x, int y, int w, const QString& s, const std::string& group) {
        const bool macro = group == "F";
        painter_.setPen(QPen(groupColour("Color_" + group + (macro ? "_LBorder" : "_Border")), 1));
        painter_.setBrush(groupColour("Color_" + group + (macro ? "_LBack" : "_Back")));
        // The half-pixel offset puts the one-pixel border on whole pixels while the field still
        // spans w by kEditH.
        painter_.drawRect(QRectF(x + 0.5, y + 0.5, w - 1, kEditH - 1));
        // Text is right-aligned, with 4 px kept clear on each side of the field.
        caption(QRect(x + 4, y, w - 8, kEditH), s, 10, colour::kText, Qt::AlignRight);
    }
    QPainter& painter() { return painter_; }

private:
    QPainter painter_;
    int language_;
    const Pictures& pictures_;
    const SkinTexts& texts_;
    const LayoutValues& layout_;
};

// Text keys of the nine button labels, used in order for Key1..Key9.
const char* kFactoryKeys[] = {"Str210", "Str212", "Str211", "Str213", "Str214", "Str231", "Str232", "Str233", "Str226"};
// Seven sample colours for the colour swatches; each page picks entries with a small computed
// index.
const QColor kPalette[] = {{255, 0, 0},   {0, 255, 0},   {255, 255, 0},  {0, 0, 255},
                           {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// Draws count steps from <stem>_X/_Y; the 1-based step lit gets the bar's "_E" picture and the
// rest "_D", so lit 0 or above count lights none. Each step advances by the "_D" picture's width
// plus <stem>_D: with x 100, gap 4 and a 24 px bar, step 3 starts at 100 + 2 × 28 = 156. With
// numbers set, step i shows firstNumber + i − 1 in muted text 24 px below its top, one size below
// the group's.
void stepRow(Composer& c, const std::string& stem, const QString& bar, int count, int lit, int firstNumber,
             bool numbers, char group) {
    const int x = c.key(stem + "_X"), y = c.key(stem + "_Y"), gap = c.key(stem + "_D");
    for (int i = 1; i <= count; ++i) {
        const QImage& dim = c.pic(bar + "_D");
        const int left = x + (i - 1) * (gap + dim.width());
        c.place(bar + (i == lit ? "_E" : "_D"), left, y);
        if (numbers) {
            c.caption(QRect(left + 4, y + 24, 30, 16), QString::number(firstNumber + i - 1),
                      c.key(std::string("Size_") + group) - 1, colour::kTextMuted, Qt::AlignLeft);
        }
    }
}

// Draws the group A command buttons and the group B page buttons; a few fixed buttons use their
// hover picture so the preview shows every state.
void commandAndSidebar(Composer& c, int language, int page) {
    const struct {
        const char* stem;
        const char* text;
    } commands[] = {{"Btn_A1", "Str000"}, {"Btn_A2", "Str001"}, {"Btn_A8", "Str017"},
                    {"Btn_A3", "Str002"}, {"Btn_A5", "Str015"}, {"Btn_A6", "Str016"}};
    for (const auto& command : commands) {
        // Btn_A2 is always drawn in its hover picture.
        const bool hover = std::string(command.stem) == "Btn_A2";
        c.button(command.stem, hover ? "BtnS_02" : "BtnS_01", c.text(command.text), 'A');
    }
    c.button("Btn_A7", "MiniS_01", {}, 'A');
    c.button("Btn_A4", "ExitS_01", {}, 'A');
    const int spaceF = c.key("Btn_Space_F"), spaceB = c.key("Btn_Space_B");
    const struct {
        const char* stem;
        const char* text;
        // A positive value is the page the button opens, a negative one is minus the language it
        // selects, and 0 matches none of the pages 1..4.
        int page;
    } pages[] = {{"Btn_B1", "Str004", 1},  {"Btn_B2", "Str005", 0},  {"Btn_B4", "Str007", 2}, {"Btn_B5", "Str008", 3},
                 {"Btn_B11", "Str014", 4}, {"Btn_B6", "Str009", 0},  {"Btn_B7", "Str010", 0}, {"Btn_B8", "Str011", -1},
                 {"Btn_B9", "Str012", -2}, {"Btn_B10", "Str013", -3}};
    for (const auto& b : pages) {
        // Drawn pressed when it opens the shown page or selects the shown language; in language 2
        // Btn_B9 (−2) is pressed together with the page's own button.
        const bool chosen = b.page == page || -b.page == language;
        const bool hover = std::string(b.stem) == "Btn_B6";
        c.button(b.stem, chosen ? "SetS_03" : (hover ? "SetS_02" : "SetS_01"), c.text(b.text), 'B', spaceF, spaceB);
    }
}

void buttonsPage(Composer& c) {
    for (int n = 1; n <= 9; ++n) {
        const std::string stem = "Key" + std::to_string(n);
        // Key3 is shown in its hover picture; the 24 px right inset keeps each caption off the
        // label's right end.
        c.button(stem, n == 3 ? "KeyS_02" : "KeyS_01", c.text(kFactoryKeys[n - 1]), 'C', 10, 24);
    }
    const char* options[] = {"Str700", "Str701", "Str702"};
    for (int n = 1; n <= 3; ++n) {
        const std::string stem = "ComboKey" + std::to_string(n);
        const int x = c.key(stem + "_X"), y = c.key(stem + "_Y");
        // The first combination option is shown checked, the other two unchecked.
        c.place(n == 1 ? "CbS_E" : "CbS_D", x, y);
        // The box starts at the mark's own x, so the leading spaces push the text past the mark.
        c.caption(QRect(x, y - 2, 700, 22), QStringLiteral("     ") + c.text(options[n - 1]), c.key("Size_C") - 1,
                  c.groupColour("Color_C"), Qt::AlignLeft);
    }
}

void advancedPage(Composer& c) {
    // Sample level per CPI row: row n lights step values[n−1] + 1 of 11 and shows text "Str" +
    // (300 + value), e.g. value 4 lights step 5 and shows Str304.
    const int values[] = {1, 4, 6, 7, 9, 10, 7};
    // CPI2 is the row drawn as current, in the selected colour; the others use the not-selected
    // colour.
    const QColor on = c.groupColour("Color_D_Selected"), off = c.groupColour("Color_D_notSelected");
    for (int n = 1; n <= 7; ++n) {
        const std::string s = "DPI" + std::to_string(n);
        c.place(n == 2 ? "CbS_E" : "CbS_D", c.key(s + "_Check_X"), c.key(s + "_Check_Y"));
        c.caption(QRect(c.key(s + "_X"), c.key(s + "_Y"), 60, 20), QStringLiteral("CPI%1").arg(n), 10,
                  n == 2 ? on : off, Qt::AlignLeft);
        stepRow(c, s + "_Steps", QStringLiteral("Bar2"), 11, values[n - 1] + 1, 0, false, 'D');
        c.caption(QRect(c.key(s + "_Value_X"), c.key(s + "_Value_Y"), 60, 20),
                  c.text("Str" + std::to_string(300 + values[n - 1])), 10, n == 2 ? on : off, Qt::AlignLeft);
        const int cx = c.key(s + "_Color_X"), cy = c.key(s + "_Color_Y");
        // The swatch is filled before the frame is placed, so the frame covers its edge; (n + 1) %
        // 7 gives palette entries 2, 3, 4, 5, 6, 0, 1 for rows 1 to 7.
        c.painter().fillRect(QRect(cx + 3, cy + 3, 30, 14), kPalette[(n + 1) % 7]);
        c.place(QStringLiteral("Col_F"), cx, cy);
    }
    c.caption(QRect(c.key("AIMKey_X"), c.key("AIMKey_Y"), 70, 20), c.text("Str222"), 10, off, Qt::AlignLeft);
    // The aim row lights step 3 and shows Str302, the same pairing of step and text as a CPI value
    // of 2.
    stepRow(c, "AIMKey_Steps", QStringLiteral("Bar2"), 11, 3, 0, false, 'D');
    c.caption(QRect(c.key("AIMKey_Value_X"), c.key("AIMKey_Value_Y"), 60, 20), c.text("Str302"), 10, off,
              Qt::AlignLeft);
    c.edit(c.key("FKCnt_X"), c.key("FKCnt_Y"), kEditW, QStringLiteral("3"), "D");
    c.edit(c.key("FKDelay_X"), c.key("FKDelay_Y"), kEditW, QStringLiteral("3"), "D");
    // The three desktop speed rows are numbered from 1 and light steps 6, 4 and 3.
    stepRow(c, "Spd", QStringLiteral("Bar1"), 11, 6, 1, true, 'D');
    stepRow(c, "DbSpd", QStringLiteral("Bar1"), 11, 4, 1, true, 'D');
    stepRow(c, "ScrSpd", QStringLiteral("Bar1"), 11, 3, 1, true, 'D');
    c.place(QStringLiteral("CbS_E"), c.key("IsControl_X"), c.key("IsControl_Y"));
    c.place(QStringLiteral("CbS_D"), c.key("IsScreen_X"), c.key("IsScreen_Y"));
}

void lightPage(Composer& c) {
    // The two arrays pair by position: each stem here gets the selected radio and its partner in
    // offStems the unselected one, e.g. LEDOn on and LEDOff off.
    const char* onStems[] = {"LEDOn", "MCPIOff", "LEDSwitchOn", "SaveKeyMode"};
    const char* offStems[] = {"LEDOff", "MCPIOn", "LEDSwitchOff", "NoSaveKeyMode"};
    for (const char* s : onStems)
        c.place(QStringLiteral("RdS_E"), c.key(std::string(s) + "_X"), c.key(std::string(s) + "_Y"));
    for (const char* s : offStems)
        c.place(QStringLiteral("RdS_D"), c.key(std::string(s) + "_X"), c.key(std::string(s) + "_Y"));
    for (int n = 1; n <= 7; ++n) {
        const std::string s = "MCULEDMode" + std::to_string(n);
        // Lighting mode 2 of the seven is shown selected.
        c.place(n == 2 ? "RdS_E" : "RdS_D", c.key(s + "_X"), c.key(s + "_Y"));
    }
    // LED speed row: 8 steps numbered 0..7, with step 2 (number 1) lit.
    stepRow(c, "MCULEDStep", QStringLiteral("Bar1"), 8, 2, 0, true, 'E');
    // LED count row: 10 steps numbered 4..13; step 7 is lit and carries 4 + 7 − 1 = 10.
    stepRow(c, "MCULEDNum", QStringLiteral("Bar1"), 10, 7, 4, true, 'E');
    const QColor modes[] = {{255, 0, 127}, {255, 255, 255}};
    for (int n = 1; n <= 2; ++n) {
        const std::string s = "KeyMode" + std::to_string(n);
        const int x = c.key(s + "_X"), y = c.key(s + "_Y");
        // As with the CPI colours, the swatch goes under the frame so the frame hides its edge.
        c.painter().fillRect(QRect(x + 3, y + 3, 30, 14), modes[n - 1]);
        c.place(QStringLiteral("Col_F"), x, y);
    }
}

void macroPage(Composer& c, bool inserting) {
    const int libX = c.key("PCMacroName_X"), libY = c.key("PCMacroName_Y"), rowH = c.key("MacroNameHeight");
    const QColor text = c.groupColour("Color_F");
    for (int i = 0; i < 6; ++i) {
        // Six library rows rowH apart and kLibraryListW wide; the second is filled in the accent
        // colour as the chosen macro.
        const QRect row(libX, libY + i * rowH, kLibraryListW, rowH);
        if (i == 1) c.painter().fillRect(row, colour::kAccentDeep);
        c.caption(row.adjusted(8, 0, 0, 0), QStringLiteral("Macro %1").arg(i + 1), 10, text, Qt::AlignLeft);
    }
    const int evX = c.key("MacroContent_X"), evY = c.key("MacroContent_Y");
    const struct {
        int kind;
        const char* line;
    } events[] = {{1, "A"}, {0, "50 ms"}, {2, "A"}, {7, "x 10"}, {3, "+12"}, {6, "-4"}, {8, ""}};
    for (int i = 0; i < 7; ++i) {
        // Each event row shows the MacroKind<kind> picture 6 px in and 1 px down, then its text 32
        // px in; the last sample has only a picture.
        c.painter().drawImage(evX + 6, evY + i * rowH + 1, c.pic(QStringLiteral("MacroKind%1").arg(events[i].kind)));
        c.caption(QRect(evX + 32, evY + i * rowH, 200, rowH), QString::fromLatin1(events[i].line), 10, text,
                  Qt::AlignLeft);
    }
    // place returns the button's rectangle, so the caption is centred on the button it labels.
    c.caption(c.place(QStringLiteral("MacroS_01"), c.key("BtnStart_X"), c.key("BtnStart_Y")), c.text("Str400"), 10,
              text);
    c.caption(c.place(QStringLiteral("MacroS_02"), c.key("BtnNew_X"), c.key("BtnNew_Y")), c.text("Str432"), 10, text);
    c.place(QStringLiteral("RdS_D"), c.key("ReleaseStop_X"), c.key("ReleaseStop_Y"));
    // Of the two release options, "continue" is shown chosen.
    c.place(QStringLiteral("RdS_E"), c.key("ReleaseContinue_X"), c.key("ReleaseContinue_Y"));
    if (!inserting) {
        const int bx = c.key("DelayTime_X"), by = c.key("DelayTime_Y");
        // The delay options are offset from the DelayTime base: three radios RecDelay_H apart with
        // the middle one chosen, then the function returns before any insert panel is drawn.
        const int ox = bx + c.key("RecDelay_X"), oy = by + c.key("RecDelay_Y"), h = c.key("RecDelay_H");
        for (int k = 0; k < 3; ++k) c.place(k == 1 ? "RdS_E" : "RdS_D", ox, oy + k * h);
        c.edit(bx + c.key("DelayEdit_X"), by + c.key("DelayEdit_Y"), kEditW, QStringLiteral("50"), "F");
        return;
    }
    const int bx = c.key("Insert_X"), by = c.key("Insert_Y");
    // Every insert panel position is an offset added to Insert_X/Insert_Y; the panel picture
    // itself sits 10 px in from that point.
    c.place(QStringLiteral("InsertDelayBase"), bx + 10, by + 10);
    const int lx = bx + c.key("InsertList_X"), ly = by + c.key("InsertList_Y");
    // An empty edit serves as the list box; its text is drawn separately, left-aligned 6 px in.
    c.edit(lx, ly, kInsertListW, {}, "F");
    c.caption(QRect(lx + 6, ly, kInsertListW, kEditH), c.text("Str410"), 10, text, Qt::AlignLeft);
    const int ox = bx + c.key("InsertRecDelay_X"), oy = by + c.key("InsertRecDelay_Y"), h = c.key("InsertRecDelay_H");
    const char* options[] = {"Str414", "Str415", "Str416"};
    for (int k = 0; k < 3; ++k) {
        // The first option is chosen; each caption box starts 2 px left of its radio and the
        // leading spaces move the text past the mark.
        c.place(k == 0 ? "RdS_E" : "RdS_D", ox, oy + k * h);
        c.caption(QRect(ox - 2, oy + k * h - 1, 220, 20), QStringLiteral("       ") + c.text(options[k]), 10, text,
                  Qt::AlignLeft);
    }
    const int dx = bx + c.key("InsertDelayEdit_X"), dy = by + c.key("InsertDelayEdit_Y");
    // The label fills the 74 px left of the delay edit and the unit text starts 44 px right of the
    // edit's left edge.
    c.caption(QRect(dx - 74, dy + 2, 74, 18), c.text("Str417"), 10, text, Qt::AlignLeft);
    c.edit(dx, dy, kInsertEditW, QStringLiteral("50"), "F");
    c.caption(QRect(dx + 44, dy + 2, 40, 18), c.text("Str418"), 10, text, Qt::AlignLeft);
    c.caption(c.place(QStringLiteral("MacroS_01"), bx + c.key("InsertBtnStart_X"), by + c.key("InsertBtnStart_Y")),
              c.text("Str400"), 10, text);
    c.caption(c.place(QStringLiteral("MacroBtnS_02"), bx + c.key("InsertBtnOK_X"), by + c.key("InsertBtnOK_Y")),
              c.text("Str420"), 10, text);
    c.caption(c.place(QStringLiteral("MacroBtnS_01"), bx + c.key("InsertBtnCancel_X"), by + c.key("InsertBtnCancel_Y")),
              c.text("Str422"), 10, text);
}

// Draws seven gun buttons with captions Str600..Str606, the mode badges 3..5, three rows of edit
// fields with the first row checked, and the confirm and cancel buttons, all in group J's colour.
void firePage(Composer& c) {
    const QColor text = c.groupColour("Color_J");
    for (int n = 1; n <= 7; ++n) {
        const std::string s = "Fire" + std::to_string(n);
        // Gun 7 uses "Gun7_02", every other gun "Gun<n>_01".
        const QString name = QStringLiteral("Gun%1_%2").arg(n).arg(n == 7 ? "02" : "01");
        c.caption(c.place(name, c.key(s + "_X"), c.key(s + "_Y")), c.text("Str60" + std::to_string(n - 1)), 10, text);
    }
    for (int n = 3; n <= 5; ++n) {
        const std::string s = "GunMode" + std::to_string(n);
        c.place(QStringLiteral("GunMode%1").arg(n), c.key(s + "_X"), c.key(s + "_Y"));
    }
    const char* fields[] = {"FireCnt", "FireX", "FireY", "FireTime"};
    const char* values[] = {"256", "0", "4", "1"};
    for (int r = 1; r <= 3; ++r) {
        const std::string k = std::to_string(r);
        c.place(r == 1 ? "CbS_E" : "CbS_D", c.key("RKFS" + k + "_X"), c.key("RKFS" + k + "_Y"));
        for (int f = 0; f < 4; ++f) {
            // Keys join field and row, e.g. row 2 reads FireCnt2_X; the sample values 256, 0, 4, 1
            // follow the order of fields.
            c.edit(c.key(fields[f] + k + "_X"), c.key(fields[f] + k + "_Y"), kEditW, QString::fromLatin1(values[f]),
                   "J");
        }
        c.edit(c.key("FireY" + k + "_Offset_X"), c.key("FireY" + k + "_Offset_Y"), kEditW, QStringLiteral("0"), "J");
        const int x = c.key("FireColor" + k + "_X"), y = c.key("FireColor" + k + "_Y");
        // For rows 1 to 3 the test r + 6 ≤ 6 is false, so the index is r − 1 and the swatches take
        // palette entries 0, 1 and 2.
        c.painter().fillRect(QRect(x + 3, y + 3, 30, 14), kPalette[r + 6 <= 6 ? r : r - 1]);
        c.place(QStringLiteral("Col_F"), x, y);
    }
    c.caption(c.place(QStringLiteral("BtnS_01"), c.key("FireConfirm_X"), c.key("FireConfirm_Y")), c.text("Str620"), 10,
              text);
    c.caption(c.place(QStringLiteral("BtnS_02"), c.key("FireCancel_X"), c.key("FireCancel_Y")), c.text("Str621"), 10,
              text);
}

void keyDialog(Composer& c) {
    const QColor text = c.groupColour("Color_K");
    const int size = c.key("Size_K");
    c.place(QStringLiteral("Msg"), 0, 0);
    // The dialog title is drawn 5 sizes above Size_K.
    c.caption(QRect(c.key("AKT_X"), c.key("AKT_Y"), 400, 24), c.text("Str500"), size + 5, text, Qt::AlignLeft);
    c.edit(c.key("AKC_X"), c.key("AKC_Y"), c.key("AKC_W"), {}, "D");
    // The sample combination is centred over the empty edit, because caption's default flag is
    // AlignCenter.
    c.caption(QRect(c.key("AKC_X"), c.key("AKC_Y"), c.key("AKC_W"), kEditH), QStringLiteral("Ctrl+Shift+A"), size + 3,
              c.groupColour("Color_K_AK"));
    const char* marks[] = {"MK_C", "MK_S", "MK_A", "MK_W"};
    const char* names[] = {"Ctrl", "Shift", "Alt", "Win"};
    for (int i = 0; i < 4; ++i) {
        const int x = c.key(std::string(marks[i]) + "_X"), y = c.key(std::string(marks[i]) + "_Y");
        // Ctrl and Shift are shown checked, Alt and Win not; each name sits 24 px right of its
        // mark.
        c.place(i < 2 ? "CbS_E" : "CbS_D", x, y);
        c.caption(QRect(x + 24, y - 1, 60, 20), QString::fromLatin1(names[i]), size, text, Qt::AlignLeft);
    }
    c.caption(c.place(QStringLiteral("BtnS_01"), c.key("AK_Cfm_X"), c.key("AK_Cfm_Y")), c.text("Str501"), size + 1,
              text);
    c.caption(c.place(QStringLiteral("BtnS_02"), c.key("AK_Clear_X"), c.key("AK_Clear_Y")), c.text("Str502"), size + 1,
              text);
    c.place(QStringLiteral("ExitS_01"), c.key("AK_Close_X"), c.key("AK_Close_Y"));
}

}  // namespace

// Pages 1..5 show that page, 6 the key combination dialog alone, and 7 the macro page with its
// insert panel open.
QImage composePreview(int language, int page, const Pictures& pictures, const SkinTexts& texts,
                      const LayoutValues& layout) {
    // The language number forms picture names: language 2 reads "L2_BackGround" and "L2_Back<n>".
    const QString n = QString::number(language);
    if (page == 6) {
        // The dialog has no window background: a black image of the dialog's size is returned
        // before the recolouring below.
        QImage image(size::kMsg.w, size::kMsg.h, QImage::Format_ARGB32);
        image.fill(Qt::black);
        Composer c(image, language, pictures, texts, layout);
        keyDialog(c);
        return image;
    }
    // Conversion to ARGB32 lets each scan line below be read as QRgb values whatever format the
    // background was stored in.
    QImage image = pictures.at("L" + n + "_BackGround").convertToFormat(QImage::Format_ARGB32);
    // Show the see-through parts as the desktop would: black.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only the RGB bits are compared, so any alpha passes; pixels equal to the see-through
            // maroon become a fixed dark grey-blue. This runs before Composer opens its painter,
            // so only background pixels change, never anything drawn later.
            if ((line[x] & 0xFFFFFF) == 0x800000) line[x] = qRgb(0x30, 0x38, 0x44);
        }
    }
    Composer c(image, language, pictures, texts, layout);
    // Page 7 reuses page 4's picture and position (Back4 at P4_X/P4_Y).
    const int shown = page == 7 ? 4 : page;
    const std::string stem = "P" + std::to_string(shown);
    c.place("L" + n + "_Back" + QString::number(shown), c.key(stem + "_X"), c.key(stem + "_Y"));
    // Page 5's picture covers the sidebar and bottom strip, so only pages 1..4 get the command and
    // page buttons.
    if (shown <= 4) commandAndSidebar(c, language, shown);
    switch (page) {
        case 1: buttonsPage(c); break;
        case 2: advancedPage(c); break;
        case 3: lightPage(c); break;
        case 4: macroPage(c, false); break;
        case 7: macroPage(c, true); break;
        case 5: firePage(c); break;
        // Any other page number gets only the background and its page picture.
        default: break;
    }
    return image;
}

}  // namespace skingen
