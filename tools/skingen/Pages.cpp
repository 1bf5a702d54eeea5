/*
 * Paints the window background and the five page pictures from the layout values, so that cards,
 * wells, grooves and labels line up with the controls the window puts on them. backgroundPicture
 * draws the frame, brand mark, title, sidebar, page ground and command strip into a window-sized
 * picture. pagePicture fills a page-sized ground and hands a PagePainter to one page function.
 * PagePainter takes window coordinates everywhere and shifts them by the page origin read from
 * P<n>_X/Y. It also reads layout keys and language texts from the PageContext.
 */
#include "Pages.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <string>

#include "Icons.h"
#include "Palette.h"
#include "Widgets.h"

namespace skingen {

namespace {

constexpr int kHeadingPx = 15;
constexpr int kWordPx = 13;
constexpr int kTitlePx = 12;

// Keeps one QPainter on the image for the painter's lifetime, plus a reference to the context,
// which must outlive the painter.
class PagePainter {
public:
    // The origin is the page's window position: for page 2 at (196, 64), window point (226, 90) is
    // drawn at picture point (30, 26).
    PagePainter(QImage& image, const PageContext& context, QPoint origin)
        : painter_(&image), context_(context), origin_(origin) {
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
    }

    QPainter& painter() { return painter_; }
    // Goes through at(), so a missing key throws std::out_of_range.
    int key(const std::string& name) const { return at(context_.layout, name); }
    QString text(const std::string& name) const { return context_.texts.text(context_.language, name); }
    QPointF local(qreal x, qreal y) const { return QPointF(x - origin_.x(), y - origin_.y()); }

    /// A word whose left end is at window x and whose middle is at window y.
    void word(const QString& s, qreal x, qreal middleY, int px = kWordPx, const QColor& ink = colour::kText,
              int weight = QFont::Normal) {
        // The text box is 1000 pixels wide and one line high, with its top at middleY minus half
        // the font height, so AlignVCenter puts the text's middle on middleY.
        const QFont font = languageFont(context_.language, px, weight);
        painter_.setFont(font);
        painter_.setPen(ink);
        const QFontMetricsF metrics(font);
        const QPointF at = local(x, middleY);
        painter_.drawText(QRectF(at.x(), at.y() - metrics.height() / 2, 1000, metrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, s);
    }

    void heading(const QString& s, qreal x, qreal middleY) {
        word(s, x, middleY, kHeadingPx, colour::kText, QFont::DemiBold);
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour::kAccent);
        // The 3 × 14 accent bar sits 10 pixels left of the text, from middleY - 7, so it is
        // centred on the heading line.
        const QPointF at = local(x - 10, middleY - 7);
        painter_.drawRoundedRect(QRectF(at.x(), at.y(), 3, 14), 1.5, 1.5);
    }

    void columnTitle(const QString& s, qreal x, qreal middleY) { word(s, x, middleY, kTitlePx, colour::kTextMuted); }

    /// A sunk card in window coordinates.
    void card(qreal x, qreal y, qreal w, qreal h, const QColor& fill = colour::kCard) {
        painter_.setPen(QPen(colour::kLineSoft, 1));
        painter_.setBrush(fill);
        const QPointF at = local(x, y);
        // The half-pixel shift and the 1-pixel shrink keep the 1-pixel outline on pixel centres
        // inside the w × h box.
        painter_.drawRoundedRect(QRectF(at.x() + 0.5, at.y() + 0.5, w - 1, h - 1), 8, 8);
    }

    /// A frame for a list or an edit field that the window lays over this place.
    void well(qreal x, qreal y, qreal w, qreal h) {
        painter_.setPen(QPen(colour::kLine, 1));
        painter_.setBrush(QColor(0x12, 0x14, 0x17));
        const QPointF at = local(x, y);
        // Grows the frame by 1.5 pixels on each side so its outline sits just outside the area the
        // control covers.
        painter_.drawRoundedRect(QRectF(at.x() - 1.5, at.y() - 1.5, w + 3, h + 3), 4, 4);
    }

    void separator(qreal x1, qreal x2, qreal y) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour::kLineSoft);
        const QPointF at = local(x1, y);
        painter_.drawRect(QRectF(at.x(), at.y(), x2 - x1, 1));
    }

    /// The numbers under a step row are labels of the window; the row itself is a shallow groove.
    void stepGroove(const std::string& stem, int count, PictureSize step) {
        // The groove spans all step pictures and the gaps between them, plus 4 pixels on every
        // side. The step width and height come from the PictureSize passed in.
        const int x = key(stem + "_X"), y = key(stem + "_Y"), gap = key(stem + "_D");
        const int width = count * step.w + (count - 1) * gap;
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QColor(0x14, 0x17, 0x1A));
        const QPointF at = local(x - 4, y - 4);
        painter_.drawRoundedRect(QRectF(at.x(), at.y(), width + 8, step.h + 8), 5, 5);
    }

private:
    QPainter painter_;
    const PageContext& context_;
    QPoint origin_;
};

QPoint pageOrigin(const PageContext& context, int page) {
    const std::string stem = "P" + std::to_string(page);
    // Only P1..P5 are planned, so any other page number throws here.
    return QPoint(at(context.layout, stem + "_X"), at(context.layout, stem + "_Y"));
}

void buttonPage(PagePainter& p, const PageContext& context) {
    // Key7_Enable is 1 only in the nine-button layout, so the drawing shows 9 or 6 buttons to
    // match the keys shown.
    const bool nine = at(context.layout, "Key7_Enable") == 1;
    const QRectF mouseBox(p.local(506, 108), QSizeF(180, 300));
    drawMouse(p.painter(), mouseBox, nine ? 9 : 6);
    for (int n = 1; n <= 9; ++n) {
        const std::string stem = "Key" + std::to_string(n);
        // Disabled keys, 7..9 outside the nine-button layout, get no badge.
        if (p.key(stem + "_Enable") != 1) continue;
        const int x = p.key(stem + "_X"), y = p.key(stem + "_Y");
        // The badge sits 16 pixels left of the key picture, vertically centred on the key's
        // height.
        drawBadge(p.painter(), p.local(x - 16, y + size::kKeyS.h / 2.0), n, true);
    }
    p.separator(216, 968, 426);
    p.heading(p.text("w.ModeSwitch"), 226, 444);
}

void advancedPage(PagePainter& p) {
    // CPI levels.
    p.card(206, 74, 560, 300);
    p.heading(p.text("w.CpiLevels"), 226, 90);
    const int titleY = 112;
    // The column titles sit at y 112, 12 above the first DPI row at 124.
    p.columnTitle(p.text("w.Current"), p.key("DPI1_Check_X") - 4, titleY);
    p.columnTitle(p.text("w.Level"), p.key("DPI1_X") + 20, titleY);
    p.columnTitle(p.text("w.Value"), p.key("DPI1_Value_X"), titleY);
    p.columnTitle(p.text("w.Colour"), p.key("DPI1_Color_X"), titleY);
    // Each level has an 11-step groove; the groove width follows from DPI<n>_Steps_D.
    for (int n = 1; n <= 7; ++n) p.stepGroove("DPI" + std::to_string(n) + "_Steps", 11, size::kBar2);
    p.separator(216, 756, p.key("AIMKey_Y") - 8);
    p.stepGroove("AIMKey_Steps", 11, size::kBar2);
    // A small crosshair marks the AIM row where the levels have their current mark.
    QPainter& painter = p.painter();
    // For the planned values this is window point (225, 353): the DPI check column at 216 + 9, on
    // the AIM row at 344 + 9.
    const QPointF aim = p.local(p.key("DPI1_Check_X") + 9, p.key("AIMKey_Y") + 9);
    painter.setPen(QPen(colour::kAccent, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(aim, 6, 6);
    painter.drawLine(aim + QPointF(-9, 0), aim + QPointF(-3, 0));
    painter.drawLine(aim + QPointF(3, 0), aim + QPointF(9, 0));
    painter.drawLine(aim + QPointF(0, -9), aim + QPointF(0, -3));
    painter.drawLine(aim + QPointF(0, 3), aim + QPointF(0, 9));

    // Rapid fire key.
    p.card(776, 74, 204, 300);
    p.heading(p.text("Str220"), 796, 92);
    const int cntX = p.key("FKCnt_X"), cntY = p.key("FKCnt_Y");
    const int dlyX = p.key("FKDelay_X"), dlyY = p.key("FKDelay_Y");
    // The titles sit 14 pixels above each field. The wells use the suggested edit size because
    // these fields have no picture.
    p.columnTitle(p.text("Str610"), cntX, cntY - 14);
    p.well(cntX, cntY, kEditW, kEditH);
    p.columnTitle(p.text("Str613"), dlyX, dlyY - 14);
    p.well(dlyX, dlyY, kEditW, kEditH);
    p.word(p.text("w.Times8ms"), dlyX + kEditW + 8, dlyY + kEditH / 2.0, kTitlePx, colour::kTextMuted);

    // Desktop mouse settings.
    p.card(206, 382, 774, 176);
    p.heading(p.text("w.Desktop"), 226, 397);
    const struct {
        const char* stem;
        const char* word;
    } rows[] = {{"Spd", "w.PointerSpeed"}, {"DbSpd", "w.DoubleClick"}, {"ScrSpd", "w.ScrollLines"}};
    for (const auto& row : rows) {
        p.stepGroove(row.stem, 11, size::kBar1);
        // The label middle is the step row's y plus half the bar height, so the label lines up
        // with the groove.
        p.word(p.text(row.word), 226, p.key(std::string(row.stem) + "_Y") + size::kBar1.h / 2.0);
    }
    p.word(p.text("w.Precision"), p.key("IsControl_X") + 26, p.key("IsControl_Y") + 9);
    p.word(p.text("w.OneScreen"), p.key("IsScreen_X") + 26, p.key("IsScreen_Y") + 9);
}

void lightPage(PagePainter& p) {
    p.card(206, 74, 774, 484);
    const int labelX = 226;
    // Draws the row label at labelX and each option's word 26 pixels right of its option, each 9
    // pixels below the option's y.
    auto pair = [&](const char* title, const char* on, const char* off, const char* onStem, const char* offStem) {
        const int y = p.key(std::string(onStem) + "_Y");
        p.word(p.text(title), labelX, y + 9);
        p.word(p.text(on), p.key(std::string(onStem) + "_X") + 26, y + 9);
        p.word(p.text(off), p.key(std::string(offStem) + "_X") + 26, p.key(std::string(offStem) + "_Y") + 9);
    };
    pair("w.LedStatus", "w.On", "w.Off", "LEDOn", "LEDOff");
    pair("w.LedSwitchMCpi", "w.On", "w.Off", "MCPIOn", "MCPIOff");
    pair("w.LedModeLCpi", "w.On", "w.Off", "LEDSwitchOn", "LEDSwitchOff");
    pair("w.KeyModeMemory", "w.Save", "w.NoSave", "SaveKeyMode", "NoSaveKeyMode");
    // With the planned values this is y 261, between the memory row at 230 and the first light
    // mode row at 274.
    p.separator(216, 970, p.key("SaveKeyMode_Y") + 31);

    p.word(p.text("w.LightMode"), labelX, p.key("MCULEDMode1_Y") + 9);
    for (int n = 1; n <= 7; ++n) {
        const std::string stem = "MCULEDMode" + std::to_string(n);
        p.word(p.text("w.Mode") + QString::number(n), p.key(stem + "_X") + 26, p.key(stem + "_Y") + 9);
    }
    // The second mode row is at 306, so the separator falls at y 339, above the speed row at 352.
    p.separator(216, 970, p.key("MCULEDMode5_Y") + 33);

    p.word(p.text("w.LedSpeed"), labelX, p.key("MCULEDStep_Y") + size::kBar1.h / 2.0);
    // The speed groove has 8 steps and the count groove below has 10.
    p.stepGroove("MCULEDStep", 8, size::kBar1);
    p.word(p.text("w.LedCount"), labelX, p.key("MCULEDNum_Y") + size::kBar1.h / 2.0);
    p.stepGroove("MCULEDNum", 10, size::kBar1);
    p.separator(216, 970, p.key("MCULEDNum_Y") + 50);

    p.word(p.text("w.KeyModeColour"), labelX, p.key("KeyMode1_Y") + size::kColF.h / 2.0);
    p.word(p.text("Str004"), p.key("KeyMode1_X") + size::kColF.w + 10, p.key("KeyMode1_Y") + size::kColF.h / 2.0);
    p.word(p.text("Str005"), p.key("KeyMode2_X") + size::kColF.w + 10, p.key("KeyMode2_Y") + size::kColF.h / 2.0);
}

void macroPage(PagePainter& p) {
    const int libX = p.key("PCMacroName_X"), libY = p.key("PCMacroName_Y"), libH = p.key("PCMacroName_H");
    const int evX = p.key("MacroContent_X"), evY = p.key("MacroContent_Y");
    p.heading(p.text("Str510"), libX + 10, libY - 18);
    p.well(libX, libY, kLibraryListW, libH);
    p.heading(p.text("w.MacroContent"), evX + 10, evY - 18);
    // The event list reuses the library list's height, so both wells are 440 high.
    p.well(evX, evY, kEventListW, libH);

    for (const char* stem : {"ReleaseStop", "ReleaseContinue"}) {
        const std::string s = stem;
        p.word(p.text(s == "ReleaseStop" ? "Str436" : "Str437"), p.key(s + "_X") + 26, p.key(s + "_Y") + 9);
    }
    // The delay box: its options and edit field are placed inside it.
    const int boxX = p.key("DelayTime_X"), boxY = p.key("DelayTime_Y");
    // The card lies exactly under the insert picture, which covers it while an insertion is open.
    p.card(boxX + 10, boxY + 10, size::kInsertBase.w, kDelayBoxH - 10);
    p.word(p.text("Str417"), boxX + 24, boxY + 24, kTitlePx, colour::kTextMuted);
    // For the planned values this gives x 724 with option middles at 277, 307 and 337.
    const int optX = boxX + p.key("RecDelay_X"), optY = boxY + p.key("RecDelay_Y"), step = p.key("RecDelay_H");
    const char* options[] = {"Str414", "Str415", "Str416"};
    for (int k = 0; k < 3; ++k) p.word(p.text(options[k]), optX + 24, optY + k * step + 9);
    // The unit word sits 6 pixels right of the edit field, which lies at (864, 296) for the
    // planned values.
    const int editX = boxX + p.key("DelayEdit_X"), editY = boxY + p.key("DelayEdit_Y");
    p.word(p.text("Str418"), editX + kEditW + 6, editY + kEditH / 2.0, kTitlePx, colour::kTextMuted);
}

void firePage(PagePainter& p) {
    // The fire page origin is (10, 64), so the card at window (20, 74) lands at picture point (10,
    // 10).
    p.card(20, 74, 960, 480);
    p.heading(p.text("Str208"), 42, 94);
    p.separator(32, 968, 218);
    const int titleY = 240;
    p.columnTitle(p.text("Str436"), p.key("RKFS1_X"), titleY);
    p.columnTitle(p.text("Str610"), p.key("FireCnt1_X"), titleY);
    p.columnTitle(p.text("Str611"), p.key("FireX1_X"), titleY);
    p.columnTitle(p.text("Str612"), p.key("FireY1_X"), titleY);
    p.columnTitle(p.text("w.YOffset"), p.key("FireY1_Offset_X"), titleY);
    p.columnTitle(p.text("Str613"), p.key("FireTime1_X"), titleY);
    p.columnTitle(p.text("Str614"), p.key("FireColor1_X"), titleY);
    for (int n = 1; n <= 3; ++n) {
        const int y = p.key("FireCnt" + std::to_string(n) + "_Y");
        QPainter& painter = p.painter();
        painter.setPen(Qt::NoPen);
        // Alternating shades by row parity; each stripe starts 10 above the row and is 20 pixels
        // taller than an edit field.
        painter.setBrush(n % 2 == 1 ? QColor(0x1D, 0x21, 0x26) : QColor(0x1F, 0x23, 0x29));
        const QPointF at = p.local(28, y - 10);
        painter.drawRoundedRect(QRectF(at.x(), at.y(), 944, kEditH + 20), 6, 6);
    }
    // The rows' controls, the pause field's unit among them, are the window's: a gun with fewer records
    // hides the rows it does not use.

    // The strip that carries Confirm and Cancel, where the other pages have the command row.
    QPainter& painter = p.painter();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::kPanel);
    // In window coordinates this matches the command strip of backgroundPicture; with origin (10,
    // 64) it is drawn at picture point (186, 518).
    const QPointF strip = p.local(196, 582);
    painter.drawRoundedRect(QRectF(strip.x(), strip.y(), 792, 48), 10, 10);
}

}  // namespace

QImage backgroundPicture(const PageContext& context, Corners corners) {
    // Alpha gives a transparent ground with a smoothed outline. Any other value fills with the
    // maroon colour and draws a hard outline.
    const bool alpha = corners == Corners::Alpha;
    QImage image = blankPicture(size::kWindow, alpha, alpha ? QColor(Qt::transparent) : colour::kMaroon);
    QPainter painter(&image);
    painter.setPen(QPen(colour::kFrameLine, 1));
    painter.setBrush(colour::kFrame);
    if (alpha) {
        // A smooth outline: its edge pixels are partly transparent, the desktop blends them.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawRoundedRect(QRectF(0.5, 0.5, size::kWindow.w - 1, size::kWindow.h - 1), 14, 14);
    } else {
        // The outline of the window is drawn without smoothing so that every pixel outside it is exactly
        // the see-through colour and every pixel inside is not.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Integer rectangle with antialiasing off, so the edge pixels are either frame or maroon,
        // never a blend.
        painter.drawRoundedRect(QRect(0, 0, size::kWindow.w - 1, size::kWindow.h - 1), 14, 14);
    }
    // Ends this painter before PagePainter opens its own, since a QPainter must not paint on a
    // device while another painter is active on it.
    painter.end();

    // The origin (0, 0) makes window and picture coordinates the same for the title and sidebar
    // drawing.
    PagePainter p(image, context, QPoint(0, 0));
    QPainter& q = p.painter();
    drawBrandMark(q, QPointF(22, 15), 26);
    p.word(p.text("Title"), 48, 28, kHeadingPx, colour::kText, QFont::DemiBold);
    // Sidebar, page area and the strip of the command row.
    q.setPen(Qt::NoPen);
    q.setBrush(colour::kPanel);
    q.drawRoundedRect(QRectF(8, 64, 180, 568), 10, 10);
    q.drawRoundedRect(QRectF(196, 582, 792, 48), 10, 10);
    q.setBrush(colour::kPage);
    q.drawRoundedRect(QRectF(196, 64, 792, 500), 10, 10);
    // The 298 separator lies between Macro (244) and Save Profile (316), so it is drawn only when
    // the profile buttons are enabled. The 424 separator lies between Load Profile and the
    // language buttons.
    const bool profiles = at(context.layout, "Btn_B6_Enable") == 1;
    if (profiles) p.separator(28, 168, 298);
    p.separator(28, 168, 424);
    return image;
}

QImage pagePicture(const PageContext& context, int page) {
    // Page 5 uses the fire page size and the frame colour, because it covers the sidebar area as
    // well.
    const PictureSize size = page == 5 ? size::kFirePage : size::kPage;
    QImage image = blankPicture(size, true);
    {
        // The block ends this ground painter before PagePainter opens one on the same image.
        QPainter ground(&image);
        ground.setRenderHint(QPainter::Antialiasing, true);
        ground.setPen(Qt::NoPen);
        ground.setBrush(page == 5 ? colour::kFrame : colour::kPage);
        ground.drawRoundedRect(QRectF(0, 0, size.w, size.h), 10, 10);
    }
    // pageOrigin throws for a page outside 1..5 before the switch is reached.
    PagePainter p(image, context, pageOrigin(context, page));
    switch (page) {
        case 1: buttonPage(p, context); break;
        case 2: advancedPage(p); break;
        case 3: lightPage(p); break;
        case 4: macroPage(p); break;
        case 5: firePage(p); break;
        default: break;
    }
    return image;
}

}  // namespace skingen
