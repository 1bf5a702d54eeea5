// The window and other programs on one mouse, and the way back from its writes: the lock keeps a second
// program out of a transfer, every write keeps a backup first, and the tool's rollback writes it back.

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

#include "cli/Commands.h"
#include "config/Backups.h"
#include "device/ExclusiveLock.h"
#include "skin/LanguageTables.h"
#include "support/WindowOnVirtualMouse.h"

using namespace kqm;

namespace {

QString english(const char* key) { return QString::fromStdString(skin::LanguageTables::builtIn().langText(3, key)); }

/// A mouse with settings of its own: factory image 1 with other bytes in its reserved area.
config::DeviceImage ownImage() {
    auto image = config::factoryImage(1);
    for (std::size_t i = 0x700; i < 0x710; ++i) image[i] = static_cast<std::uint8_t>(i);
    return image;
}

}  // namespace

class MouseSafetyTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::WindowOnVirtualMouse> w_;
    QTemporaryDir scratch_;

    void click(const char* name) {
        QTest::mouseClick(w_->window->findChild<QLabel*>(QLatin1String(name)), Qt::LeftButton, {}, QPoint(3, 3));
    }
    /// What the user changes before Apply: the mode-switch option of the middle button.
    void changeSomething() { click("IB_ComboKey1"); }
    std::vector<config::Backup> backups() const { return config::BackupStore().list(); }

private slots:
    void init() {
        w_ = std::make_unique<testing::WindowOnVirtualMouse>();
        w_->transport.setLockFile(scratch_.filePath(QStringLiteral("mouse.lock")).toStdString());
        std::ofstream(scratch_.filePath(QStringLiteral("mouse.lock")).toStdString()).put('\0');
        QVERIFY(w_->open(ownImage()));
        QTRY_VERIFY(w_->window->windowComplete());
        // Each test starts without backups of its own.
        for (const auto& b : backups()) std::filesystem::remove(b.path);
    }
    void cleanup() { w_.reset(); }

    void everyWriteKeepsWhatTheMouseHeldAndTheToolWritesItBack() {
        const auto before = w_->mouse->memory();
        changeSomething();
        click("Btn_Apply_1");
        QVERIFY(w_->messages.isEmpty());
        QVERIFY(w_->mouse->memory() != before);
        const auto kept = backups();
        QCOMPARE(kept.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(kept.front().writer), QStringLiteral("editor-apply"));

        // A second write keeps the first one's result, so each write has its own way back.
        const auto afterApply = w_->mouse->memory();
        click("Btn_Confirm1_2");
        QCOMPARE(w_->mouse->memory(), config::factoryImage(1));
        QCOMPARE(backups().size(), std::size_t{2});
        QCOMPARE(QString::fromStdString(backups().front().writer), QStringLiteral("editor-factory1"));

        // The tool's rollback, on the same mouse, brings back what the last write replaced, byte for byte,
        // and the one before that.
        std::ostringstream out, err;
        cli::CliEnvironment env{w_->transport, w_->sleeper, out, err};
        QCOMPARE(cli::runCommand({"rollback"}, env), int(cli::kExitOk));
        QCOMPARE(w_->mouse->memory(), afterApply);
        QCOMPARE(cli::runCommand({"rollback", "3"}, env), int(cli::kExitOk));
        QCOMPARE(w_->mouse->memory(), before);
    }

    void aFailedWriteNamesTheBackup() {
        // The message names the tool's rollback: while it is shown, the tool can have the mouse.
        bool mouseFreeWhenShown = false;
        w_->window->setMessageHandler([this, &mouseFreeWhenShown](const QString& text) {
            w_->messages << text;
            device::ExclusiveLock tool;
            device::CountingSleeper sleeper;
            mouseFreeWhenShown = tool.lock(scratch_.filePath(QStringLiteral("mouse.lock")).toStdString(), {},
                                           sleeper) == device::LockOutcome::Held;
        });
        changeSomething();
        // The mouse goes away in the middle of the write.
        w_->mouse->faults().armAt = std::pair<std::uint8_t, int>{0x07, 60};
        w_->mouse->faults().unplugWhenArmed = true;
        click("Btn_Apply_1");
        QCOMPARE(w_->messages.size(), 1);
        const auto kept = backups();
        QCOMPARE(kept.size(), std::size_t{1});
        QVERIFY2(w_->messages.front().contains(QString::fromStdString(kept.front().path.string())),
                 qPrintable(w_->messages.front()));
        QVERIFY(w_->messages.front().contains(QStringLiteral("kqm2710ctl rollback")));
        QVERIFY(mouseFreeWhenShown);
        config::DeviceImage image{};
        QVERIFY(config::BackupStore().load(kept.front(), image));
        QCOMPARE(image, ownImage());
    }

    void noWriteWithoutItsBackup() {
        changeSomething();
        const QByteArray state = qgetenv("XDG_STATE_HOME");
        const QString blocked = scratch_.filePath(QStringLiteral("state-is-a-file"));
        std::ofstream(blocked.toStdString()) << "x";
        qputenv("XDG_STATE_HOME", blocked.toLocal8Bit());
        w_->mouse->clearLog();
        click("Btn_Apply_1");
        qputenv("XDG_STATE_HOME", state);
        QCOMPARE(w_->messages.size(), 1);
        QVERIFY2(w_->messages.front().startsWith(english("BackupNotKept").section(QLatin1Char('%'), 0, 0)),
                 qPrintable(w_->messages.front()));
        QCOMPARE(w_->mouse->memory(), ownImage());
        for (const auto& frame : w_->mouse->sentFrames()) QVERIFY(frame[1] != 0x06 && frame[1] != 0x07);
    }

    void anotherProgramOnTheMouseIsWaitedForThenNamed() {
        device::ExclusiveLock other;  // another program's hold on the mouse
        device::CountingSleeper sleeper;
        QCOMPARE(other.lock(scratch_.filePath(QStringLiteral("mouse.lock")).toStdString(), {}, sleeper),
                 device::LockOutcome::Held);
        changeSomething();
        w_->mouse->clearLog();
        click("Btn_Apply_1");
        QCOMPARE(w_->messages.size(), 1);
        QVERIFY2(w_->messages.front().startsWith(english("MouseInUse").section(QLatin1Char('%'), 0, 0)),
                 qPrintable(w_->messages.front()));
        QVERIFY2(w_->messages.front().contains(QStringLiteral("process %1").arg(::getpid())),
                 qPrintable(w_->messages.front()));
        // The window waited its bounded time, without touching the mouse; its polling leaves it alone too.
        QVERIFY(w_->sleeper.total() >= app::TForm1::kMouseLockWait);
        w_->window->DevTimerTimer();
        QVERIFY(w_->mouse->sentFrames().empty());
        QCOMPARE(w_->mouse->memory(), ownImage());

        // Once the other program is done, the same click writes.
        other.unlock();
        w_->messages.clear();
        click("Btn_Apply_1");
        QVERIFY(w_->messages.isEmpty());
        QVERIFY(w_->mouse->memory() != ownImage());
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    MouseSafetyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MouseSafetyTest.moc"
