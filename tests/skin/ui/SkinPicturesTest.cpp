// The skin's pictures: sizes from the file headers, and the pictures decoded on another core while the
// window is built, which reach their controls when the window asks for them.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "skin/ui/SkinPictures.h"

using kqm::skin::SkinPictures;

class SkinPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void headerSizesAreTheDecodedSizes() {
        SkinPictures pictures;
        const QStringList names = QDir(QStringLiteral(":/skin")).entryList({QStringLiteral("*.png")}, QDir::Files);
        QVERIFY(names.size() > 10);
        for (const QString& file : names) {
            const QString name = file.chopped(4);
            const QSize header = pictures.headerSize(name);
            QVERIFY2(header.isValid(), qPrintable(name));
            QCOMPARE(header, QImage(QStringLiteral(":/skin/") + file).size());
        }
        QVERIFY(!pictures.headerSize(QStringLiteral("NoSuchPicture")).isValid());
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
        const QImage expected(QStringLiteral(":/skin/L1_BackGround.png"));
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
        QCOMPARE(page.pixmap().size(), QImage(QStringLiteral(":/skin/L1_Back1.png")).size());
        QCOMPARE(SkinPictures::shownName(&changedItsMind), QStringLiteral("BtnS_01"));
        QCOMPARE(changedItsMind.pixmap().size(), pictures.headerSize(QStringLiteral("BtnS_01")));
        // After that everything comes from the cache, preloaded or not.
        QCOMPARE(pictures.pixmap(QStringLiteral("L1_BACKGROUND")).cacheKey(), background.pixmap().cacheKey());
    }

    // Pictures decoded before the window exists reach it only when it asks for the same pictures of the
    // same folder; a picture changed on disk meanwhile tells which decode the window got.
    void picturesDecodedAheadAreTakenOnce() {
        QTemporaryDir folder;
        const auto write = [&folder](const QString& name, QColor colour) {
            QImage picture(8, 4, QImage::Format_RGB32);
            picture.fill(colour);
            return picture.save(folder.filePath(name));
        };
        QVERIFY(write(QStringLiteral("Back.png"), Qt::red));
        QVERIFY(write(QStringLiteral("Page.png"), Qt::green));
        SkinPictures::decodeAhead({QStringLiteral("back"), QStringLiteral("PAGE")}, folder.path());
        SkinPictures::decodeAhead({QStringLiteral("Page")}, folder.path());  // one batch: this one is ignored
        const auto colourOf = [](const QPixmap& picture) { return picture.toImage().pixelColor(0, 0); };

        SkinPictures otherNames(folder.path());
        otherNames.preload({QStringLiteral("Page")});
        SkinPictures otherFolder;
        otherFolder.preload({QStringLiteral("Back"), QStringLiteral("Page")});
        QVERIFY(write(QStringLiteral("Back.png"), Qt::blue));
        QVERIFY(write(QStringLiteral("Page.png"), Qt::blue));

        SkinPictures window(folder.path());
        window.preload({QStringLiteral("Back"), QStringLiteral("Page")});
        QLabel page;
        window.show(&page, QStringLiteral("Page"));
        window.finishPreload();
        QCOMPARE(colourOf(window.pixmap(QStringLiteral("Back"))), QColor(Qt::red));
        QCOMPARE(colourOf(page.pixmap()), QColor(Qt::green));
        QCOMPARE(page.size(), QSize(8, 4));

        SkinPictures second(folder.path());
        second.preload({QStringLiteral("Back"), QStringLiteral("Page")});
        QCOMPARE(colourOf(second.pixmap(QStringLiteral("Back"))), QColor(Qt::blue));
        SkinPictures::dropDecodedAhead();  // nothing left: does nothing
    }

    // What no window took is waited for and freed; a later window decodes its pictures itself.
    void droppedPicturesAreDecodedAgain() {
        QTemporaryDir folder;
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder.filePath(QStringLiteral("Back.png"))));
        SkinPictures::decodeAhead({QStringLiteral("Back")}, folder.path());
        SkinPictures::dropDecodedAhead();
        picture.fill(Qt::blue);
        QVERIFY(picture.save(folder.filePath(QStringLiteral("Back.png"))));
        SkinPictures window(folder.path());
        window.preload({QStringLiteral("Back")});
        QCOMPARE(window.pixmap(QStringLiteral("Back")).toImage().pixelColor(0, 0), QColor(Qt::blue));
    }
};

QTEST_MAIN(SkinPicturesTest)
#include "SkinPicturesTest.moc"
