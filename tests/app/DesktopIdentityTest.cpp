// The editor tells the desktop who it is: the application id its desktop entry and icon are installed
// under, a window icon, and the window class the desktop entry's StartupWMClass names.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/EditorMain.h"
#include "config/FactoryImages.h"
#include "device/VirtualTransport.h"

namespace {

/// The value of `key` in the desktop entry's main group; empty when it is not there.
QString desktopEntryValue(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix)) return line.mid(prefix.size());
    }
    return {};
}

}  // namespace

class DesktopIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void runningEditorMatchesItsDesktopEntry() {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

        kqm::device::VirtualTransport transport;
        transport.addMouse(std::make_shared<kqm::device::VirtualMouse>(kqm::config::factoryImage(1)));
        QString desktopFileName;
        QString applicationName;
        QIcon icon;
        // The icon follows the window's first frame: the editor is asked once it has one, or after 10 s.
        QTimer poll;
        QElapsedTimer waited;
        waited.start();
        QObject::connect(&poll, &QTimer::timeout, qApp, [&] {
            if (QGuiApplication::windowIcon().isNull() && waited.elapsed() < 10000) return;
            desktopFileName = QGuiApplication::desktopFileName();
            applicationName = QCoreApplication::applicationName();
            icon = QGuiApplication::windowIcon();
            QCoreApplication::quit();
        });
        poll.start(10);
        const int code = kqm::app::runEditor(*qobject_cast<QApplication*>(qApp), transport,
                                             QStringLiteral("kqm-desktop-identity-test"));
        QCOMPARE(code, 0);

        QCOMPARE(desktopFileName, QStringLiteral(KQM_APP_ID));
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.pixmap(48, 48).isNull());
        // Qt names the X11 window class after the application; the desktop entry must name the same.
        const QString entry = QStringLiteral(KQM_DESKTOP_FILE);
        QCOMPARE(desktopEntryValue(entry, QStringLiteral("StartupWMClass")), applicationName);
        QCOMPARE(desktopEntryValue(entry, QStringLiteral("Icon")), QStringLiteral(KQM_APP_ID));
        QCOMPARE(desktopEntryValue(entry, QStringLiteral("Exec")), QStringLiteral("kqm2710-editor"));
    }
};

QTEST_MAIN(DesktopIdentityTest)
#include "DesktopIdentityTest.moc"
