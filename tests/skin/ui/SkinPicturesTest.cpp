// The skin's pictures: read without Qt's plugins, sizes from the file headers, and the pictures decoded on another core
// while the window is built, which reach their controls when the window asks for them.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "skin/ui/PngPicture.h"
#include "skin/ui/SkinPictures.h"

using kqm::skin::SkinPictures;

namespace {
/// The skin's picture files, which the program carries built in.
QStringList skinFiles() { return QDir(QStringLiteral(KQM_SKIN_DIR)).entryList({QStringLiteral("*.png")}, QDir::Files); }
QString skinFile(const QString& file) { return QStringLiteral(KQM_SKIN_DIR "/") + file; }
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

    // The skin's own reader gives what Qt's reader gives, for every built-in picture and for files; a file
    // that is not a PNG goes to Qt's reader; a broken one gives nothing.
    void picturesReadAsQtReadsThem() {
        const QStringList names = skinFiles();
        QVERIFY(names.size() > 10);
        SkinPictures builtIn;
        for (const QString& file : names) {
            const QImage qts(skinFile(file));
            QCOMPARE(builtIn.image(file.chopped(4)).convertToFormat(QImage::Format_ARGB32),
                     qts.convertToFormat(QImage::Format_ARGB32));
            const QImage ours = kqm::skin::readPngPicture(skinFile(file));
            QVERIFY2(!ours.isNull(), qPrintable(file));
            QCOMPARE(ours.hasAlphaChannel(), qts.hasAlphaChannel());
            QCOMPARE(ours.convertToFormat(QImage::Format_ARGB32), qts.convertToFormat(QImage::Format_ARGB32));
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
