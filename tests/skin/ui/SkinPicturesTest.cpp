// The skin's pictures: read without Qt's plugins, sizes from the file headers, and the pictures decoded on another core
// while the window is built, which reach their controls when the window asks for them; on a high-density
// screen, their 2x set.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "skin/ui/PngPicture.h"
#include "skin/ui/SkinPictures.h"
#include "skin/ui/WindowShape.h"

using kqm::skin::SkinPictures;

namespace {
/// The skin's picture files, which the program carries built in.
QStringList skinFiles() { return QDir(QStringLiteral(KQM_SKIN_DIR)).entryList({QStringLiteral("*.png")}, QDir::Files); }
QString skinFile(const QString& file) { return QStringLiteral(KQM_SKIN_DIR "/") + file; }
QImage premultiplied(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

/// The mean difference per colour channel of two pictures of one size, over premultiplied pixels.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = premultiplied(a);
    const QImage y = premultiplied(b);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                   std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * x.width() * x.height());
}
}  // namespace

class SkinPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void headerSizesAreTheDecodedSizes() {
        SkinPictures pictures;
        const QStringList names = skinFiles();
        QVERIFY(names.size() > 10);
        for (const QString& file : names) {
            const QString name = file.chopped(4);
            const QSize header = pictures.headerSize(name);
            QVERIFY2(header.isValid(), qPrintable(name));
            QCOMPARE(header, QImage(skinFile(file)).size());
        }
        QVERIFY(!pictures.headerSize(QStringLiteral("NoSuchPicture")).isValid());
    }

    // The skin's own reader gives what Qt's reader gives, for every built-in picture and for files: the
    // built-in ones (packed premultiplied) the very pixels Qt draws of the PNG file, the files themselves
    // as they are; a file that is not a PNG goes to Qt's reader; a broken one gives nothing.
    void picturesReadAsQtReadsThem() {
        const QStringList names = skinFiles();
        QVERIFY(names.size() > 10);
        SkinPictures builtIn;
        for (const QString& file : names) {
            QImage qts(skinFile(file));
            qts.setDevicePixelRatio(1.0);  // Qt's reader marks a "@2x" file; the pixels are what counts here
            const QImage ours = builtIn.image(file.chopped(4));
            QCOMPARE(ours.hasAlphaChannel(), qts.hasAlphaChannel());
            QCOMPARE(premultiplied(ours), premultiplied(qts));
            const QImage read = kqm::skin::readPngPicture(skinFile(file));
            QVERIFY2(!read.isNull(), qPrintable(file));
            QCOMPARE(read.hasAlphaChannel(), qts.hasAlphaChannel());
            QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), qts.convertToFormat(QImage::Format_ARGB32));
        }
        QTemporaryDir folder;
        QImage bitmap(3, 2, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        const QString bmp = folder.filePath(QStringLiteral("NotAPng.png"));
        QVERIFY(bitmap.save(bmp, "BMP"));
        QCOMPARE(kqm::skin::readPngPicture(bmp).pixelColor(2, 1), QColor(Qt::red));
        QFile broken(folder.filePath(QStringLiteral("Cut.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        QFile whole(skinFile(names.front()));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QVERIFY(broken.write(whole.readAll().left(60)) == 60);  // the header, then the data cut off
        broken.close();
        QVERIFY(kqm::skin::readPngPicture(broken.fileName()).isNull());
        QVERIFY(kqm::skin::readPngPicture(folder.filePath(QStringLiteral("Missing.png"))).isNull());
    }

    void aBrokenFileHasNoSizeAndNoPicture() {
        QTemporaryDir folder;
        QFile broken(folder.filePath(QStringLiteral("Broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        QVERIFY(broken.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)) == 16);  // cut off in the header
        broken.close();
        SkinPictures pictures(folder.path());
        QVERIFY(pictures.has(QStringLiteral("broken")));
        QVERIFY(!pictures.headerSize(QStringLiteral("Broken")).isValid());
        pictures.preload({QStringLiteral("Broken")});
        QVERIFY(pictures.pixmap(QStringLiteral("Broken")).isNull());
    }

    // Every picture has its 2x picture: twice the pixels each way, the same drawing.
    void everyPictureHasItsTwiceSet() {
        int pairs = 0;
        for (const QString& file : skinFiles()) {
            if (file.endsWith(QLatin1String("@2x.png"))) continue;
            const QImage one(skinFile(file));
            const QImage two(skinFile(file.chopped(4) + QStringLiteral("@2x.png")));
            QVERIFY2(!two.isNull(), qPrintable(file));
            QCOMPARE(two.size(), one.size() * 2);
            const QImage reduced = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double difference = meanDifference(reduced, one);
            QVERIFY2(difference < 8, qPrintable(QStringLiteral("%1: %2").arg(file).arg(difference)));
            ++pairs;
        }
        QVERIFY(pairs > 10);
    }

    // A screen of r device pixels per window pixel: the controls show the 2x picture fitted to r pixels
    // (preloaded or not) at the window size of the 1x picture; at r = 1 the picture itself. Reading a
    // picture's pixels (image()) always gives the 1x picture.
    void screensShowTheSetThatFits_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void screensShowTheSetThatFits() {
        QFETCH(qreal, ratio);
        SkinPictures pictures(QString(), ratio);
        QCOMPARE(pictures.deviceRatio(), ratio);
        pictures.preload({QStringLiteral("L1_BackGround")});
        const QStringList names{QStringLiteral("L1_BackGround"), QStringLiteral("L2_Back1"), QStringLiteral("BtnS_01"),
                                QStringLiteral("Bar2_E"), QStringLiteral("MacroKind3")};
        std::vector<std::unique_ptr<QLabel>> controls;
        for (const QString& name : names) {
            controls.push_back(std::make_unique<QLabel>());
            pictures.show(controls.back().get(), name);
            QCOMPARE(controls.back()->size(), QImage(skinFile(name + QStringLiteral(".png"))).size());
        }
        pictures.finishPreload();
        for (std::size_t n = 0; n < controls.size(); ++n) {
            const QString& name = names[static_cast<qsizetype>(n)];
            const QImage one(skinFile(name + QStringLiteral(".png")));
            const QImage two(skinFile(name + QStringLiteral("@2x.png")));
            const QPixmap shown = controls[n]->pixmap();
            QCOMPARE(controls[n]->size(), one.size());
            QCOMPARE(shown.devicePixelRatio(), ratio);
            QCOMPARE(shown.size(), QSize(static_cast<int>(std::lround(one.width() * ratio)),
                                         static_cast<int>(std::lround(one.height() * ratio))));
            QCOMPARE(shown.deviceIndependentSize().toSize(), one.size());
            QCOMPARE(pictures.size(name), one.size());
            QCOMPARE(pictures.headerSize(name), one.size());
            QCOMPARE(pictures.showsTwiceSet(name), ratio > 1.0);
            if (ratio == 1.0) QCOMPARE(premultiplied(shown.toImage()), premultiplied(one));
            if (ratio == 2.0) QCOMPARE(premultiplied(shown.toImage()), premultiplied(two));
            QCOMPARE(premultiplied(pictures.image(name)), premultiplied(one));
        }
    }

    // A picture without a 2x picture is shown as it is; the 2x picture is found whatever its letter case.
    void aFolderPictureWithoutItsTwiceSetIsShownAsItIs() {
        QTemporaryDir folder;
        QImage plain(4, 3, QImage::Format_RGB32);
        plain.fill(Qt::red);
        QVERIFY(plain.save(folder.filePath(QStringLiteral("Plain.png"))));
        QVERIFY(plain.save(folder.filePath(QStringLiteral("Sharp.png"))));
        QImage sharp(8, 6, QImage::Format_RGB32);
        sharp.fill(Qt::blue);
        QVERIFY(sharp.save(folder.filePath(QStringLiteral("SHARP@2X.png"))));
        SkinPictures pictures(folder.path(), 2.0);
        const QPixmap shownPlain = pictures.pixmap(QStringLiteral("Plain"));
        QCOMPARE(shownPlain.devicePixelRatio(), 1.0);
        QVERIFY(!pictures.showsTwiceSet(QStringLiteral("Plain")));
        QVERIFY(pictures.showsTwiceSet(QStringLiteral("sharp")));
        QCOMPARE(shownPlain.toImage().pixelColor(3, 2), QColor(Qt::red));
        const QPixmap shownSharp = pictures.pixmap(QStringLiteral("Sharp"));
        QCOMPARE(shownSharp.devicePixelRatio(), 2.0);
        QCOMPARE(shownSharp.toImage().pixelColor(7, 5), QColor(Qt::blue));
        QCOMPARE(pictures.size(QStringLiteral("Sharp")), QSize(4, 3));
    }

    // A 2x picture's shape is in window pixels.
    void twiceSetPicturesShapeTheWindowInWindowPixels() {
        const QImage message(skinFile(QStringLiteral("Msg@2x.png")));
        QCOMPARE(message.devicePixelRatio(), 2.0);  // Qt's reader marks "@2x" files
        QCOMPARE(kqm::skin::shapeOf(message), QRegion(0, 0, 440, 220));
    }

    void preloadedPicturesReachTheirControls() {
        SkinPictures pictures;
        const QImage expected(skinFile(QStringLiteral("L1_BackGround.png")));
        pictures.preload({QStringLiteral("L1_BackGround"), QStringLiteral("L1_Back1")});
        QLabel background;
        QLabel page;
        QLabel changedItsMind;
        pictures.show(&background, QStringLiteral("L1_BackGround"));
        pictures.show(&page, QStringLiteral("l1_back1"));
        pictures.show(&changedItsMind, QStringLiteral("L1_Back1"));
        // Sized and named at once; the picture itself follows.
        QCOMPARE(background.size(), expected.size());
        QCOMPARE(SkinPictures::shownName(&background), QStringLiteral("L1_BackGround"));
        pictures.show(&changedItsMind, QStringLiteral("BtnS_01"));  // not a preloaded one: drawn at once
        QVERIFY(!changedItsMind.pixmap().isNull());
        pictures.finishPreload();
        QCOMPARE(background.pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(page.pixmap().size(), QImage(skinFile(QStringLiteral("L1_Back1.png"))).size());
        QCOMPARE(SkinPictures::shownName(&changedItsMind), QStringLiteral("BtnS_01"));
        QCOMPARE(changedItsMind.pixmap().size(), pictures.headerSize(QStringLiteral("BtnS_01")));
        // After that everything comes from the cache, preloaded or not.
        QCOMPARE(pictures.pixmap(QStringLiteral("L1_BACKGROUND")).cacheKey(), background.pixmap().cacheKey());
    }
};

QTEST_MAIN(SkinPicturesTest)
#include "SkinPicturesTest.moc"
