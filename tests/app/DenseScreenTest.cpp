// The window on a screen of two device pixels per window pixel (run with QT_SCALE_FACTOR=2): its skin
// pictures are the 2x set, drawn one picture pixel per device pixel, at the sizes and places of the
// 1x window, and its corners are smooth.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>

#include "app/MessageDialog.h"
#include "keys/ui/TForm2.h"
#include "skin/ui/SkinPictures.h"
#include "support/WindowOnVirtualMouse.h"

using namespace kqm;

namespace {

QImage skinFile(const QString& name) {
    return QImage(QStringLiteral(KQM_SKIN_DIR "/") + name + QStringLiteral(".png"))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage premultiplied(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

/// How much the picture changes from pixel to pixel: the sum of the differences between neighbours. A
/// sharp drawing has narrow, steep edges; the same drawing stretched from fewer pixels spreads them.
double edgeDetail(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y + 1 < rgb.height(); ++y) {
        for (int x = 0; x + 1 < rgb.width(); ++x) {
            const QRgb here = rgb.pixel(x, y);
            for (const QRgb next : {rgb.pixel(x + 1, y), rgb.pixel(x, y + 1)}) {
                const int step = std::abs(qRed(here) - qRed(next)) + std::abs(qGreen(here) - qGreen(next)) +
                                 std::abs(qBlue(here) - qBlue(next));
                sum += step * step;
            }
        }
    }
    return sum;
}

QRect deviceRect(const QRect& window) {
    return {window.x() * 2, window.y() * 2, window.width() * 2, window.height() * 2};
}

}  // namespace

class DenseScreenTest : public QObject {
    Q_OBJECT

private:
    testing::WindowOnVirtualMouse shown_;

    [[nodiscard]] QLabel* label(const QString& name) const { return shown_.window->findChild<QLabel*>(name); }

private slots:
    void initTestCase() {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        QVERIFY(shown_.open(config::factoryImage(1)));
        shown_.window->languageButtonClicked(1);
    }

    // The controls show the 2x pictures at the window sizes of the 1x pictures.
    void controlsShowTheTwiceSet() {
        for (const char* control : {"Img_Base_1", "Img_P1", "Img_Apply_1", "Img_Main_1", "Img_Exit_1"}) {
            QLabel* picture = label(QLatin1String(control));
            QVERIFY2(picture != nullptr, control);
            const QString name = skin::SkinPictures::shownName(picture);
            const QImage one = skinFile(name);
            QVERIFY2(!one.isNull(), qPrintable(name));
            QCOMPARE(picture->size(), one.size());
            const QPixmap shown = picture->pixmap();
            QCOMPARE(shown.devicePixelRatio(), 2.0);
            QCOMPARE(shown.size(), one.size() * 2);
            QCOMPARE(premultiplied(shown.toImage()), skinFile(name + QStringLiteral("@2x")));
        }
        QCOMPARE(shown_.window->size(), skinFile(QStringLiteral("L1_BackGround")).size());
    }

    // What the window draws is the 2x picture, pixel for pixel, and it holds far more edge detail than
    // the 1x picture stretched to the same pixels: the mouse drawing, its numbered badges and the title.
    void drawnPicturesAreSharp() {
        const QImage drawn = premultiplied(shown_.window->grab().toImage());
        QCOMPARE(drawn.size(), shown_.window->size() * 2);
        const QPoint page = label(QStringLiteral("Img_P1"))->pos();
        struct Area {
            const char* picture;
            QPoint at;  // where the picture lies in the window
            QRect inPicture;
        };
        const Area areas[] = {
            {"L1_Back1", page, QRect(QPoint(506, 108) - page, QSize(180, 300))},  // the mouse drawing
            {"L1_BackGround", QPoint(0, 0), QRect(20, 12, 150, 34)},              // brand mark and title
        };
        for (const Area& area : areas) {
            const QString name = QLatin1String(area.picture);
            const QImage dense = skinFile(name + QStringLiteral("@2x")).copy(deviceRect(area.inPicture));
            QCOMPARE(drawn.copy(deviceRect(area.inPicture.translated(area.at))), dense);
            const QImage stretched = skinFile(name)
                                         .copy(area.inPicture)
                                         .scaled(dense.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double sharp = edgeDetail(dense);
            const double soft = edgeDetail(stretched);
            QVERIFY2(sharp > 1.5 * soft,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(name).arg(sharp).arg(soft)));
        }
    }

    // The desktop blends the window (offscreen, as Wayland): the picture's alpha is the window's shape, so
    // the rounded corners have smooth edges and no mask cuts them back to whole pixels.
    void cornersAreSmooth() {
        const QImage drawn = shown_.window->grab().toImage();
        QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(drawn.pixel(drawn.width() - 1, drawn.height() - 1)), 0);
        int partly = 0;
        for (int y = 0; y < 28; ++y) {
            for (int x = 0; x < 28; ++x) {
                const int alpha = qAlpha(drawn.pixel(x, y));
                if (alpha > 0 && alpha < 255) ++partly;
            }
        }
        QVERIFY2(partly >= 10, qPrintable(QString::number(partly)));
        QVERIFY(shown_.window->mask().isEmpty());
    }

    // The message box keeps its window size; its picture is the 2x one, also when the text grows it.
    void messageBoxPictureIsTheTwiceSet() {
        const QImage one = skinFile(QStringLiteral("Msg"));
        for (const QString& text : {QStringLiteral("Short."), QStringLiteral("Line\n").repeated(20)}) {
            const std::unique_ptr<app::MessageDialog> box = shown_.window->messageDialog(text);
            auto* background = box->findChild<QLabel*>(QStringLiteral("Img_Msg"));
            QVERIFY(background != nullptr);
            QCOMPARE(background->size(), box->size());
            QCOMPARE(background->pixmap().devicePixelRatio(), 2.0);
            QCOMPARE(background->pixmap().size(), box->size() * 2);
            QVERIFY(box->width() >= one.width() && box->height() >= one.height());
            QVERIFY(!box->mask().isEmpty());
            QVERIFY(QRegion(box->rect()).subtracted(box->mask()).isEmpty());
            QVERIFY(box->mask().subtracted(QRegion(box->rect())).isEmpty());
        }
    }

    // The key combination dialog's check boxes take their marks from a style sheet: the style finds the
    // 2x marks by their "@2x" names.
    void styleSheetMarksAreTheTwiceSet() {
        keys::ui::TForm2 dialog(*shown_.window);
        auto* box = dialog.findChild<QCheckBox*>();
        QVERIFY(box != nullptr);
        dialog.show();
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QCOMPARE(mark.size(), QSize(18, 18));
        const QImage drawn = premultiplied(box->grab().toImage()).copy(deviceRect(mark));
        const QImage sharp = skinFile(QStringLiteral("CbS_D@2x"));
        int opaque = 0;
        for (int y = 0; y < sharp.height(); ++y) {
            for (int x = 0; x < sharp.width(); ++x) {
                if (qAlpha(sharp.pixel(x, y)) != 255) continue;
                ++opaque;
                QCOMPARE(drawn.pixel(x, y), sharp.pixel(x, y));
            }
        }
        QVERIFY(opaque > 100);
    }
};

QTEST_MAIN(DenseScreenTest)
#include "DenseScreenTest.moc"
