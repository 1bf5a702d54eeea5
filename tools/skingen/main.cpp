// kqm_skingen: draws every picture of the window's skin and writes the three language layouts.
//
//   kqm_skingen <repository root> [--preview <folder>]
//
// Pictures go to <root>/resources/skin/<name>.png, their set for high-density screens (twice the pixels
// each way, same drawings) to <name>@2x.png; layouts to <root>/resources/layout/ORG1..ORG3.
// With --preview, composed views of the window are written to <folder> as well.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <exception>
#include <set>

#include "Icons.h"
#include "LayoutPlan.h"
#include "LayoutWriter.h"
#include "Pages.h"
#include "Preview.h"
#include "SkinTexts.h"
#include "Widgets.h"
#include "skin/LayoutKeys.h"

using namespace skingen;

namespace {

// Pairs a picture-name suffix with the button state drawn under it.
struct StateSuffix {
    const char* suffix;
    ButtonState state;
};
// The order sets the naming: Normal is "_01", Hover "_02" and Pressed "_03", e.g. "BtnS_02" is the
// hover picture.
constexpr StateSuffix kThreeStates[] = {
    {"_01", ButtonState::Normal}, {"_02", ButtonState::Hover}, {"_03", ButtonState::Pressed}};

// Draws the pictures that look the same in each language, keyed by resource name; it is called
// once per scale, so both sets share these names.
Pictures drawSharedPictures() {
    Pictures out;
    for (const StateSuffix& s : kThreeStates) {
        out[QStringLiteral("BtnS") + s.suffix] = plainButton(size::kBtnS, s.state);
        out[QStringLiteral("SetS") + s.suffix] = pageButton(s.state);
        out[QStringLiteral("MacroS") + s.suffix] = plainButton(size::kMacroS, s.state);
        out[QStringLiteral("MacroBtnS") + s.suffix] = plainButton(size::kMacroBtnS, s.state);
        out[QStringLiteral("ExitS") + s.suffix] = titleButton(TitleGlyph::Exit, s.state);
    }
    // Key labels and minimise have a third state that nothing shows; its resource name is in capitals.
    out[QStringLiteral("KeyS_01")] = keyLabel(ButtonState::Normal);
    out[QStringLiteral("KeyS_02")] = keyLabel(ButtonState::Hover);
    out[QStringLiteral("KEYS_03")] = keyLabel(ButtonState::Pressed);
    out[QStringLiteral("MiniS_01")] = titleButton(TitleGlyph::Minimise, ButtonState::Normal);
    out[QStringLiteral("MiniS_02")] = titleButton(TitleGlyph::Minimise, ButtonState::Hover);
    out[QStringLiteral("MINIS_03")] = titleButton(TitleGlyph::Minimise, ButtonState::Pressed);
    // The web button's hover picture is "_03" and its pressed picture "_02".
    out[QStringLiteral("WebS_01")] = titleButton(TitleGlyph::Web, ButtonState::Normal);
    out[QStringLiteral("WebS_03")] = titleButton(TitleGlyph::Web, ButtonState::Hover);
    out[QStringLiteral("WebS_02")] = titleButton(TitleGlyph::Web, ButtonState::Pressed);
    out[QStringLiteral("CbS_D")] = checkMark(false);
    out[QStringLiteral("CbS_E")] = checkMark(true);
    out[QStringLiteral("RdS_D")] = radioMark(false);
    out[QStringLiteral("RdS_E")] = radioMark(true);
    out[QStringLiteral("Bar1_D")] = stepPicture(size::kBar1, false);
    out[QStringLiteral("Bar1_E")] = stepPicture(size::kBar1, true);
    out[QStringLiteral("Bar2_D")] = stepPicture(size::kBar2, false);
    out[QStringLiteral("Bar2_E")] = stepPicture(size::kBar2, true);
    // Guns 1 to 7 each get a normal picture "_01" and a chosen picture "_02", e.g. "Gun6_02".
    for (int gun = 1; gun <= 7; ++gun) {
        out[QStringLiteral("Gun%1_01").arg(gun)] = gunButton(gun, false);
        out[QStringLiteral("Gun%1_02").arg(gun)] = gunButton(gun, true);
    }
    for (int mode = 1; mode <= 5; ++mode) out[QStringLiteral("GunMode%1").arg(mode)] = gunModeBadge(mode);
    out[QStringLiteral("Col_F")] = colourFrame();
    out[QStringLiteral("Msg")] = dialogBackground();
    out[QStringLiteral("InsertDelayBase")] = insertBackground(InsertBase::Delay);
    out[QStringLiteral("InsertKeyBase")] = insertBackground(InsertBase::Key);
    out[QStringLiteral("INSERTXYBASE")] = insertBackground(InsertBase::Axis);
    // Nine macro-kind icons, numbered from 0 ("MacroKind0") to 8.
    for (int kind = 0; kind <= 8; ++kind) out[QStringLiteral("MacroKind%1").arg(kind)] = macroKindIcon(kind);
    for (int frame = 0; frame < size::kLoadingFrames; ++frame) {
        // The frame number is zero-padded to two digits, so frame 3 becomes "Loading_03" and frame
        // 12 stays "Loading_12".
        out[QStringLiteral("Loading_%1").arg(frame, 2, 10, QLatin1Char('0'))] =
            loadingFrame(frame, size::kLoadingFrames);
    }
    return out;
}

/// Every picture of the skin at the scale of the DrawingScale in force: the shared ones, then each
/// language's background and pages.
Pictures drawPictures(const SkinTexts& texts, const LayoutValues (&layouts)[3], Corners corners) {
    Pictures pictures = drawSharedPictures();
    for (int language = 1; language <= 3; ++language) {
        // Languages are numbered 1 to 3 while the layouts array is indexed 0 to 2.
        const PageContext context{language, texts, layouts[language - 1]};
        // Each language's pictures carry an "L<n>_" prefix, e.g. "L2_Back4", so they cannot
        // overwrite the shared names.
        const QString prefix = QStringLiteral("L%1_").arg(language);
        pictures[prefix + QStringLiteral("BackGround")] = backgroundPicture(context, corners);
        for (int page = 1; page <= 5; ++page) {
            pictures[prefix + QStringLiteral("Back%1").arg(page)] = pagePicture(context, page);
        }
    }
    return pictures;
}

// The colour is compared on its RGB bits only; a pixel with zero alpha never counts, whatever its
// colour bits.
bool isMaroon(QRgb pixel) { return qAlpha(pixel) > 0 && (pixel & 0xFFFFFF) == 0x800000; }

// The 2x set marks the background's corners with alpha: no picture of it has the see-through colour, and
// the background's corners are transparent.
bool checkAlphaCorners(const QString& name, const QImage& image) {
    // The first see-through pixel found ends the scan with its position reported.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isMaroon(line[x])) {
                std::fprintf(stderr, "%s: see-through colour at %d,%d\n", qPrintable(name), x, y);
                return false;
            }
        }
    }
    // Only the language backgrounds are held to a transparent top-left corner.
    if (name.endsWith(QLatin1String("_BackGround")) && qAlpha(image.pixel(0, 0)) != 0) {
        std::fprintf(stderr, "%s: corner is not transparent\n", qPrintable(name));
        return false;
    }
    return true;
}

// The see-through colour may only lie in the corners of the background, outside its rounded outline.
bool checkSeeThrough(const QString& name, const QImage& image) {
    // The names "L1_BackGround" to "L3_BackGround" are the only ones allowed to hold the
    // see-through colour.
    const bool background = name.endsWith(QLatin1String("_BackGround"));
    constexpr int corner = 14;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!isMaroon(line[x])) continue;
            const bool inCorner =
                (x < corner || x >= image.width() - corner) && (y < corner || y >= image.height() - corner);
            if (!background || !inCorner) {
                std::fprintf(stderr, "%s: see-through colour at %d,%d\n", qPrintable(name), x, y);
                return false;
            }
        }
    }
    // The background must actually use the colour: its top-left pixel has to be see-through.
    if (background && !isMaroon(image.pixel(0, 0))) {
        std::fprintf(stderr, "%s: corner is not see-through\n", qPrintable(name));
        return false;
    }
    return true;
}

bool savePicture(const QDir& folder, const QString& name, const QImage& image) {
    QImageWriter writer(folder.filePath(name + QStringLiteral(".png")), "png");
    writer.setCompression(100);  // for PNG: the strongest deflate setting
    // On failure the writer's own error text is printed next to the picture's name.
    if (!writer.write(image)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// Writes the layout text to ORG1, ORG2 or ORG3 and reports success only if the file opens and
// every byte is written; the caller prints the message.
bool writeLayout(const QDir& folder, int language, const LayoutValues& layout) {
    const std::string text = layoutText(language, layout);
    QFile file(folder.filePath(QStringLiteral("ORG%1").arg(language)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

// Checks every planned key against the program's list of layout keys rather than stopping at the
// first stray one, so one run reports them all.
bool planHasOnlyLayoutKeys(const LayoutValues& layout) {
    const auto& names = kqm::skin::layoutKeyNames();
    const std::set<std::string> known(names.begin(), names.end());
    bool ok = true;
    for (const auto& [key, value] : layout) {
        if (!known.count(key)) {
            std::fprintf(stderr, "planned key %s is not a layout key\n", key.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the application start and draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit code 2 means wrong usage, 1 means any other failure.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kqm_skingen <repository root> [--preview <folder>]\n");
        return 2;
    }
    const QDir root(args[1]);
    // indexOf gives -1 when the flag is absent, and index 0 is the program itself; a "--preview"
    // with no folder after it leaves the preview off.
    const int previewAt = static_cast<int>(args.indexOf(QStringLiteral("--preview")));
    const QString previewFolder = previewAt > 0 && previewAt + 1 < args.size() ? args[previewAt + 1] : QString();

    const auto texts = SkinTexts::load(root.filePath(QStringLiteral("resources/lang/texts.tsv")));
    // Nothing is drawn or written when the texts cannot be loaded.
    if (!texts) {
        std::fprintf(stderr, "cannot read resources/lang/texts.tsv under %s\n", qPrintable(root.path()));
        return 1;
    }
    // An exception thrown while planning, drawing or writing is printed and ends the run with 1.
    try {
        LayoutValues layouts[3];
        for (int language = 1; language <= 3; ++language) {
            layouts[language - 1] = layoutPlan(language);
            // A bad plan stops the run before any picture is drawn.
            if (!planHasOnlyLayoutKeys(layouts[language - 1])) return 1;
        }
        // The 1x set marks the background's corners with the see-through colour, while the 2x set
        // below uses alpha.
        const Pictures pictures = drawPictures(*texts, layouts, Corners::SeeThroughColour);
        Pictures dense;
        {
            // The braces end the DrawingScale's life, which restores the scale that was in force
            // before.
            const DrawingScale twice(2);
            dense = drawPictures(*texts, layouts, Corners::Alpha);
        }

        QDir skin(root.filePath(QStringLiteral("resources/skin")));
        QDir layoutFolder(root.filePath(QStringLiteral("resources/layout")));
        // The skin folder is created if it is missing, but the layout folder must already exist.
        if (!skin.mkpath(QStringLiteral(".")) || !layoutFolder.exists()) {
            std::fprintf(stderr, "cannot use resources/skin or resources/layout under %s\n", qPrintable(root.path()));
            return 1;
        }
        // Every old PNG, 2x ones included, is removed so that names no longer drawn do not linger;
        // a failure after this leaves only the pictures written so far.
        for (const QString& old : skin.entryList({QStringLiteral("*.png")}, QDir::Files)) skin.remove(old);
        for (const auto& [name, image] : pictures) {
            // Each picture is checked before it is saved, and the first failure stops the run.
            if (!checkSeeThrough(name, image) || !savePicture(skin, name, image)) return 1;
        }
        for (const auto& [name, image] : dense) {
            // The 2x set has the same names as the 1x set, saved with an "@2x" suffix.
            if (!checkAlphaCorners(name, image) || !savePicture(skin, name + QStringLiteral("@2x"), image)) return 1;
        }
        for (int language = 1; language <= 3; ++language) {
            if (!writeLayout(layoutFolder, language, layouts[language - 1])) {
                std::fprintf(stderr, "cannot write layout ORG%d\n", language);
                return 1;
            }
        }
        // The count covers the 1x set; the 2x set has the same number.
        std::printf("%zu pictures (and their 2x set), 3 layouts written\n", pictures.size());

        if (!previewFolder.isEmpty()) {
            QDir preview(previewFolder);
            preview.mkpath(QStringLiteral("."));
            for (int language = 1; language <= 3; ++language) {
                for (int page = 1; page <= 7; ++page) {
                    // Previews are composed from the 1x pictures.
                    const QImage view = composePreview(language, page, pictures, *texts, layouts[language - 1]);
                    view.save(preview.filePath(QStringLiteral("preview_L%1_P%2.png").arg(language).arg(page)));
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
