// The engineer page's factory tools in the window, against the virtual mouse: the key test, raw area
// files written into the mouse, the fire macro script list, and the --engineer option.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <pthread.h>
#include <csignal>

#include "app/EditorOptions.h"
#include "app/TForm1.h"
#include "app/TFormLoadingUI.h"
#include "config/FactoryImages.h"
#include "config/ParameterLayout.h"
#include "device/VirtualTransport.h"
#include "keys/BaseMacroCodes.h"
#include "keys/ui/KeyTest.h"
#include "keys/ui/MenuList.h"
#include "macros/MacroArea.h"
#include "shell/ui/EngineerPage.h"
#include "skin/LanguageTables.h"

using namespace kqm;
using namespace std::chrono_literals;
using app::Page;

namespace {

/// Waits are only counted on the window's thread, so reads and writes take no time; on any other thread
/// they are spent, so the key test's worker polls at the pace the protocol's waits give it.
class PacedSleeper final : public device::Sleeper {
public:
    // The check compares against the application object's thread, so a QCoreApplication must exist
    // before any transfer; main creates one before the tests run.
    void sleep(std::chrono::milliseconds duration) override {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) std::this_thread::sleep_for(duration);
    }
};

/// Every time one of the nine keys of key mode 1 is shown or hidden, as "3 hidden", "3 shown".
class KeyVisibilityLog : public QObject {
public:
    explicit KeyVisibilityLog(const shell::ui::EngineerControls& controls) {
        for (QPushButton* key : controls.keyButtons[0]) key->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent) {
            // Only the last two digits of the button's "tag" property are logged, so a tag of 103
            // is logged as "3", which is why btn_Key103 appears as button 3 in the expected steps.
            const int button = watched->property("tag").toInt() % 100;
            steps << QStringLiteral("%1 %2").arg(button).arg(event->type() == QEvent::ShowToParent ? "shown"
                                                                                                   : "hidden");
        }
        // Returning false lets every event still reach the button; the log only watches and never
        // changes what the window does.
        return false;
    }
    // Entries are kept in the order the events arrive, so a blink shows as a "hidden" then "shown"
    // pair.
    QStringList steps;
};

// Expected messages come from the built-in language table rather than literal strings, so a change
// of wording in the table does not break the comparisons.
QString textOf(int language, const char* key) {
    return QString::fromStdString(skin::LanguageTables::builtIn().langText(language, key));
}

QString scriptFile() {
    // XDG_DATA_HOME is set by main to a private temporary folder, so this path never touches a
    // real user's script file.
    return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/kqm2710-editor/KQM2710 Fire Macro.bin");
}

// Byte i is (7·i + seed) mod 256; with seed 3 the bytes run 3, 10, 17, … and byte 37 wraps to 6,
// so files made with different seeds differ from their first byte on.
QByteArray pattern(int size, int seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return bytes;
}

// The caller keeps offset + size within the 2048-byte image; the areas used here end at 0x100 +
// 1024 = 0x500 and 0x500 + 256 = 0x600.
QByteArray region(const std::array<std::uint8_t, 2048>& memory, std::size_t offset, std::size_t size) {
    return {reinterpret_cast<const char*>(memory.data() + offset), static_cast<qsizetype>(size)};
}

template <std::size_t N>
QByteArray bytesOf(const std::array<std::uint8_t, N>& array) {
    // The whole array is copied into a QByteArray so it can be compared with file contents through
    // QCOMPARE.
    return {reinterpret_cast<const char*>(array.data()), static_cast<qsizetype>(N)};
}

}  // namespace

class FactoryToolsTest : public QObject {
    Q_OBJECT

private:
    // The pointer is shared because the transport also takes the mouse in addMouse, while the test
    // keeps reading its memory and log.
    std::shared_ptr<device::VirtualMouse> mouse_;
    std::unique_ptr<device::VirtualTransport> transport_;
    // Members are destroyed in reverse order, so window_ goes before sleeper_ and transport_, both
    // of which it was given as references in init.
    PacedSleeper sleeper_;
    std::unique_ptr<app::TForm1> window_;
    QStringList messages_;
    // One temporary folder serves the whole run; writeFile truncates, so a file written by an
    // earlier test is replaced, not appended to.
    QTemporaryDir files_;

    template <class W>
    [[nodiscard]] W* widget(const char* name) const {
        auto* w = window_->findChild<W*>(QLatin1String(name));
        // qFatal ends the whole run at once, because every later step would otherwise go through a
        // null pointer.
        if (w == nullptr) qFatal("no control %s", name);
        return w;
    }
    [[nodiscard]] QPushButton* testButton() const { return widget<QPushButton>("btn_TestKeys"); }
    [[nodiscard]] keys::ui::KeyTest& keyTest() const { return window_->keyTest(); }

    /// The mouse read and the engineer page shown, as a factory worker sees it.
    void openEngineerPage() {
        // init stops the poll timer, so one hand-made tick is what reads the mouse and leaves the
        // no-device view.
        window_->DevTimerTimer();
        QVERIFY(!window_->noDeviceView());
        window_->switchPage(Page::Engineer);
        QCOMPARE(window_->currentPage(), Page::Engineer);
    }
    /// A key test whose countdown is ticked by hand.
    void startKeyTest(std::chrono::milliseconds blinkStep = 1ms) {
        // The first timing becomes the test timer's interval (the 5 ms case reads back 5); 24
        // hours keeps it from firing, so only tick() moves the countdown.
        keyTest().setTimings({24h, blinkStep});
        // Clearing the log first means sentFrames() afterwards holds only the key test's own
        // frames, starting with the enter command.
        mouse_->clearLog();
        QTest::mouseClick(testButton(), Qt::LeftButton);
        QVERIFY(keyTest().running());
        // While the test runs, the button is disabled, the poll timer is stopped and a transfer is
        // marked, so the window does not talk to the mouse beside the worker.
        QVERIFY(!testButton()->isEnabled());
        QVERIFY(!window_->DevTimer().isActive());
        QVERIFY(window_->transferRunning());
    }
    // Each call runs the timer's slot once, which is one step of the countdown on the button's
    // caption.
    void tick() { keyTest().TestTimerTimer(); }
    /// The test is over: the button as before, the mouse out of the command mode, the window polling again.
    void verifyKeyTestEnded(const QString& ownCaption) {
        QVERIFY(!keyTest().running());
        QCOMPARE(testButton()->text(), ownCaption);
        QVERIFY(testButton()->isEnabled());
        QVERIFY(window_->DevTimer().isActive());
        QVERIFY(!window_->transferRunning());
        // The mouse must have left its configuration mode, which shows that the leave command was
        // sent.
        QVERIFY(!mouse_->inConfiguration());
    }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QString path = files_.filePath(name);
        QFile out(path);
        // A short write ends the run, so a test never goes on with a file smaller than it expects.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    void chooseFiles(const QString& baseMacro, const QString& gunMacro) {
        // The chooser returns baseMacro for the base macro dialog and gunMacro for every other
        // kind; both strings are captured by value, so they outlive this call.
        window_->setFileChooser([=](app::TForm1::FileDialogKind kind) {
            return kind == app::TForm1::FileDialogKind::ImportBaseMacro ? baseMacro : gunMacro;
        });
    }

private slots:
    void init() {
        // Each test gets a fresh mouse holding factory image 1 and a new transport, so frames,
        // faults and memory never carry over from another test.
        mouse_ = std::make_shared<device::VirtualMouse>(config::factoryImage(1));
        transport_ = std::make_unique<device::VirtualTransport>();
        transport_->addMouse(mouse_);
        messages_.clear();
        window_ = std::make_unique<app::TForm1>(*transport_, sleeper_);
        window_->setMessageHandler([this](const QString& text) { messages_ << text; });
        // With the timer stopped, no poll can fall between the steps a test drives by hand.
        window_->DevTimer().stop();  // ticks are driven by hand
        window_->show();
        // QTRY_VERIFY spins the event loop until the deferred rest of the window has been built.
        QTRY_VERIFY(window_->windowComplete());  // the rest of the window follows its first frame
    }
    void cleanup() {
        // The window is destroyed first, while the mouse and transport it refers to still exist.
        window_.reset();
        QFile::remove(scriptFile());
        // rmdir only removes an empty folder, so it does nothing when the path is an ordinary
        // file; it clears the folder that the script test puts at this path.
        QDir().rmdir(scriptFile());
    }

    // ---------------------------------------------------------------------------------------------
    // The key test

    void keyTestWithoutPressCountsDownAndEnds() {
        openEngineerPage();
        const QString own = testButton()->text();
        KeyVisibilityLog keys(window_->engineerPage().controls());
        startKeyTest();
        // A full read is refused while the worker holds the mouse.
        QVERIFY(!window_->readWholeMouse());  // the worker is the only user of the mouse
        mouse_->queueButtonStates({0x0000, 0x0000});
        // An empty queue shows that the worker has taken both queued states, so at least two polls
        // ran before the countdown.
        QTRY_COMPARE(mouse_->queuedButtonStates(), std::size_t{0});  // it polls
        for (const char* shown : {"5...", "4...", "3...", "2...", "1..."}) {
            tick();
            QCOMPARE(testButton()->text(), QLatin1String(shown));
            QVERIFY(keyTest().running());
        }
        // After "1...", this tick ends the test and restores the button's own caption.
        tick();  // "0...": the last tick
        verifyKeyTestEnded(own);
        // With no bit set in any state, no key was hidden, so nothing blinked.
        QVERIFY(keys.steps.isEmpty());
        QVERIFY(messages_.isEmpty());
        // Enter, the worker's polls, then reload and leave.
        const auto frames = mouse_->sentFrames();
        // More than three frames means at least one poll lies between the enter frame and the
        // final two.
        QVERIFY(frames.size() > 3);
        QCOMPARE(frames.front()[1], std::uint8_t{0x01});
        // Byte 1 of each frame is its command; the loop covers every frame strictly between the
        // first and the last two, so nothing but polls may come in between.
        for (std::size_t i = 1; i + 2 < frames.size(); ++i) QCOMPARE(frames[i][1], std::uint8_t{0x03});
        QCOMPARE(frames[frames.size() - 2][1], std::uint8_t{0x08});
        QCOMPARE(frames.back()[1], std::uint8_t{0x02});
    }

    void keyTestEndsByItselfOnItsTimer() {
        openEngineerPage();
        const QString own = testButton()->text();
        // A 5 ms interval lets the real timer end the test without hand ticks.
        keyTest().setTimings({5ms, 1ms});
        QTest::mouseClick(testButton(), Qt::LeftButton);
        QCOMPARE(keyTest().TestTimer().interval(), 5);
        QVERIFY(keyTest().running());
        // QTRY_VERIFY keeps the event loop running, which is what lets the 5 ms timer fire.
        QTRY_VERIFY(!keyTest().running());
        verifyKeyTestEnded(own);
    }

    void pressOfButtonThreeBlinksItsKeyAndStartsTheCountdownAgain() {
        openEngineerPage();
        const QString own = testButton()->text();
        KeyVisibilityLog keys(window_->engineerPage().controls());
        startKeyTest();
        // The first tick shows "5..." and the second "4...", checked next.
        tick();
        tick();
        QCOMPARE(testButton()->text(), QStringLiteral("4..."));
        // Bit 0 is button 1, so 0x0004 (bit 2) is button 3, the same mapping as 0x0001 for
        // btn_Key101 below.
        mouse_->queueButtonStates({0x0004});
        // One press blinks its key twice: two hide and show pairs of button 3.
        QTRY_COMPARE(keys.steps, (QStringList{"3 hidden", "3 shown", "3 hidden", "3 shown"}));
        tick();
        // After a press, the next tick shows the button's own caption instead of a count, and the
        // countdown then starts again from 5.
        QCOMPARE(testButton()->text(), own);  // the press was seen
        for (const char* shown : {"5...", "4...", "3...", "2...", "1..."}) {
            tick();
            QCOMPARE(testButton()->text(), QLatin1String(shown));
        }
        tick();
        verifyKeyTestEnded(own);
        // Still four steps: the restarted countdown caused no further blink.
        QCOMPARE(keys.steps.size(), 4);
        QVERIFY(widget<QPushButton>("btn_Key103")->isVisible());
    }

    void bitsNineToFifteenAreNoPress() {
        openEngineerPage();
        const QString own = testButton()->text();
        KeyVisibilityLog keys(window_->engineerPage().controls());
        startKeyTest();
        // 0xFE00 sets only bits 9 to 15, and none of bits 0 to 8 that stand for the nine keys.
        mouse_->queueButtonStates({0xFE00, 0xFE00});
        QTRY_COMPARE(mouse_->queuedButtonStates(), std::size_t{0});  // the first has been looked at
        for (const char* shown : {"5...", "4...", "3...", "2...", "1..."}) {
            tick();
            QCOMPARE(testButton()->text(), QLatin1String(shown));
        }
        tick();
        verifyKeyTestEnded(own);
        QVERIFY(keys.steps.isEmpty());
    }

    // The mouse that stops answering, or never answers, ends the test with a message; nothing hangs.
    void silentMouseEndsTheKeyTestWithAMessage() {
        // Each case breaks the mouse in its own way before the test button is pressed.
        struct Case {
            const char* name;
            void (*fault)(device::VirtualMouse&);
        };
        const Case cases[] = {
            {"unplugged during the test",
             [](device::VirtualMouse& m) { m.faults().unplugAfterFrames = static_cast<int>(m.log().size()) + 12; }},
            {"enter refused",
             [](device::VirtualMouse& m) {
                 // Refusals are limited to frames whose command is 0x01, the command the first
                 // frame of a key test carries, and last for five tries.
                 m.faults().refuseOnly = 0x01;
                 m.faults().refuseNext = 5;
             }},
        };
        for (const auto& c : cases) {
            // Calling init again gives each case a new window and mouse; cleanup only runs after
            // the last case.
            init();
            openEngineerPage();
            const QString own = testButton()->text();
            keyTest().setTimings({24h, 1ms});
            // The fault is set after the page has been read, so log().size() already counts the
            // reading frames.
            c.fault(*mouse_);
            QTest::mouseClick(testButton(), Qt::LeftButton);
            // The worker ends the test on its own thread, so the check waits; the case name is
            // printed if it fails.
            QTRY_VERIFY2(!keyTest().running(), c.name);
            QCOMPARE(messages_, QStringList{textOf(1, "KeyTestNoAnswer")});
            QVERIFY(!keyTest().running());
            QCOMPARE(testButton()->text(), own);
            QVERIFY(testButton()->isEnabled());
            QVERIFY(window_->DevTimer().isActive());
            QVERIFY(!window_->transferRunning());
            // The poll timer that the failed test restarted is stopped, so it cannot tick into the
            // next case.
            window_->DevTimer().stop();
        }
    }

    // Closing does not wait out a blink; the mouse leaves the command mode and the key is shown again.
    void closingTheWindowEndsTheKeyTest() {
        openEngineerPage();
        // A 24-hour blink step keeps the pressed key hidden until something else ends the blink.
        startKeyTest(24h);
        auto* key = widget<QPushButton>("btn_Key101");
        mouse_->queueButtonStates({0x0001});
        QTRY_VERIFY(key->isHidden());
        // close() has to stop the worker before it returns, as the next two checks run without
        // waiting.
        window_->close();
        QVERIFY(!keyTest().running());
        QVERIFY(!mouse_->inConfiguration());
        // Showing the key again may take event processing, hence the retrying check.
        QTRY_VERIFY(!key->isHidden());
    }

    // ---------------------------------------------------------------------------------------------
    // Raw area files

    void rawAreasGoToTheMouseAndTheWindow() {
        openEngineerPage();
        // Button 3 of key mode 1 gets a base macro code, so after import its caption should be the
        // name of that slot, checked below.
        QVERIFY(window_->state().assignCode(1, 3, *keys::baseMacroCode(1, keys::MacroRelease::PlayToEnd)));
        macros::MacroArea area;
        area.slot(1).name = *macros::nameFromUtf8("Imported").name;
        const auto joined = area.join();
        // The file is 1030 bytes; only the first 1024, the size of the area, are expected in the
        // mouse.
        const QByteArray baseMacros = bytesOf(joined) + QByteArray(6, '\x77');  // a longer file: its start counts
        const QByteArray gunMacros = pattern(256, 3);
        chooseFiles(writeFile(QStringLiteral("base.bin"), baseMacros), writeFile(QStringLiteral("gun.bin"), gunMacros));

        QTest::mouseClick(widget<QPushButton>("Btn_ImportBaseMacro"), Qt::LeftButton);
        QVERIFY(messages_.isEmpty());
        // The base macro area sits at 0x100 to 0x4FF of the image, and the window's copy must
        // match the mouse byte for byte.
        QCOMPARE(region(mouse_->memory(), 0x100, 1024), baseMacros.left(1024));
        QCOMPARE(bytesOf(window_->state().macroAreaCopy), baseMacros.left(1024));
        QCOMPARE(widget<QPushButton>("btn_Key103")->text(), QStringLiteral("Imported"));

        emit window_->engineerPage().importGunMacroClicked();  // the button is shown once unlocked
        QVERIFY(messages_.isEmpty());
        // The fire area follows at 0x500 to 0x5FF.
        QCOMPARE(region(mouse_->memory(), 0x500, 256), gunMacros);
        QCOMPARE(bytesOf(window_->state().fireAreaCopy), gunMacros);
        // Records are 24 bytes each, so record 1 is bytes 24 to 47 of the file; its first byte is
        // (7·24 + 3) mod 256 = 171.
        QCOMPARE(bytesOf(window_->state().fireRecords[1]), gunMacros.mid(24, 24));

        // After both imports the window is back to normal polling, with no transfer, no loading
        // window and the mouse out of configuration mode.
        QVERIFY(!window_->transferRunning());
        QVERIFY(window_->DevTimer().isActive());
        QVERIFY(window_->loadingWindow()->isHidden());
        QVERIFY(!mouse_->inConfiguration());
    }

    // A part of an area would leave the mouse's old bytes behind it: the file is refused, nothing is sent.
    void shortRawAreaFileIsRefused() {
        openEngineerPage();
        // Each file is one byte short of its area: 1023 of 1024 and 255 of 256.
        chooseFiles(writeFile(QStringLiteral("base.bin"), pattern(1023, 1)),
                    writeFile(QStringLiteral("gun.bin"), pattern(255, 2)));
        // Snapshots taken before the clicks let the checks below prove that neither the mouse nor
        // the window changed.
        const auto memory = mouse_->memory();
        const auto window = window_->state().macroAreaCopy;
        const auto fire = window_->state().fireAreaCopy;
        mouse_->clearLog();
        emit window_->engineerPage().importBaseMacroClicked();
        emit window_->engineerPage().importGunMacroClicked();
        // Each message is given the file's size, then the area's size.
        QCOMPARE(messages_, (QStringList{textOf(1, "AreaFileTooShort").arg(1023).arg(1024),
                                         textOf(1, "AreaFileTooShort").arg(255).arg(256)}));
        // The log was cleared just before, so an empty log means not one frame was sent.
        QVERIFY(mouse_->log().empty());
        QCOMPARE(mouse_->memory(), memory);
        QCOMPARE(window_->state().macroAreaCopy, window);
        QCOMPARE(window_->state().fireAreaCopy, fire);
        QVERIFY(!window_->transferRunning());
    }

    void failedRawAreaWriteIsReported() {
        struct Case {
            const char* name;
            void (*fault)(device::VirtualMouse&);
            const char* message;
        };
        const Case cases[] = {
            {"write-enable flag clear", [](device::VirtualMouse& m) { m.faults().eepromFlag = false; },
             "AreaNotWritten"},
            {"other chip", [](device::VirtualMouse& m) { m.faults().chipModel = 0x75; }, "AreaNotWritten"},
            {"unplugged while writing",
             [](device::VirtualMouse& m) { m.faults().unplugAfterFrames = static_cast<int>(m.log().size()) + 40; },
             "AreaWriteInterrupted"},
        };
        for (const auto& c : cases) {
            init();
            openEngineerPage();
            // The gun file path stays empty because only the base macro import runs in these
            // cases.
            chooseFiles(writeFile(QStringLiteral("base.bin"), pattern(1024, 5)), QString());
            const auto window = window_->state().macroAreaCopy;
            // The mouse's area is copied before the fault, to compare against when the write was
            // refused outright.
            const auto before = region(mouse_->memory(), 0x100, 1024);
            c.fault(*mouse_);
            emit window_->engineerPage().importBaseMacroClicked();
            QCOMPARE(messages_.size(), 1);
            QVERIFY2(messages_.front().startsWith(textOf(1, c.message)), c.name);
            // A write that may have changed the mouse names the backup made before it.
            QCOMPARE(messages_.front().contains(QStringLiteral("kqm2710ctl rollback")),
                     QLatin1String(c.message) == QLatin1String("AreaWriteInterrupted"));
            QCOMPARE(window_->state().macroAreaCopy, window);  // the window keeps what it had
            // Only a refused write is sure to leave the mouse untouched; an interrupted one may
            // already have changed part of the area.
            if (QLatin1String(c.message) == QLatin1String("AreaNotWritten"))
                QCOMPARE(region(mouse_->memory(), 0x100, 1024), before);
            QVERIFY(!window_->transferRunning());
            QVERIFY(window_->DevTimer().isActive());
            window_->DevTimer().stop();
        }
    }

    // ---------------------------------------------------------------------------------------------
    // The fire macro script list

    /// A window that read a script file of these slots at start, its engineer tab unlocked and shown.
    void openScriptList(const QByteArray& usedSlots) {
        // The file is always 30 bytes, ten three-byte records; records past the given ones stay
        // zero, and six given bytes yield a list of two names.
        QByteArray scripts(30, '\0');
        scripts.replace(0, usedSlots.size(), usedSlots);
        // The file is written before init, so the new window reads it while starting.
        QFile out(scriptFile());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(scripts), qint64{30});
        out.close();
        init();
        openEngineerPage();
        auto& page = window_->engineerPage();
        page.setPasswordPrompt([] { return std::optional<std::string>("TorvaleQXMRB"); });
        // Five double clicks on the logo, with the prompt answering at once, unlock the engineer
        // tab without any real dialog.
        for (int i = 0; i < 5; ++i) page.Img_Logo4DblClick();
        page.pageControl()->setCurrentWidget(page.controls().engineerTab);
        QVERIFY(widget<QListWidget>("LB_ScriptName")->isEnabled());
    }
    void clickScriptRow(int row) {
        auto* names = widget<QListWidget>("LB_ScriptName");
        // The click lands at the centre of the row in viewport coordinates, as a real click would,
        // so the list's own selection handling runs.
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, names->visualItemRect(names->item(row)).center());
    }

    void scriptListChangesTheFileAndEveryListFollows() {
        // Two records; the second one's last two bytes are 6 and 7.
        openScriptList(QByteArray::fromHex("0C01010C0607"));
        auto& page = window_->engineerPage();
        auto* names = widget<QListWidget>("LB_ScriptName");
        auto* first = widget<QComboBox>("cb_SOSStartIndex");
        auto* last = widget<QComboBox>("cb_SOSNumber");
        auto* menuRows = widget<keys::ui::MenuList>("LB_Script");
        QCOMPARE(names->count(), 2);

        clickScriptRow(1);
        // The combo boxes show the selected record's second and third bytes.
        QCOMPARE(first->currentText(), QStringLiteral("6"));
        QCOMPARE(last->currentText(), QStringLiteral("7"));

        // Index 7 shows "8" and index 9 shows "10", so the new record is 0C 08 0A.
        first->setCurrentIndex(7);
        last->setCurrentIndex(9);
        QTest::mouseClick(widget<QPushButton>("btn_AddScript"), Qt::LeftButton);
        QFile file(scriptFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 18 hex digits plus 42 zeros make 60 digits, the same 30 bytes: the new record is
        // appended after the two old ones.
        QCOMPARE(file.readAll().toHex(), QByteArray("0c01010c06070c080a") + QByteArray(42, '0'));
        file.close();
        QCOMPARE(names->count(), 3);
        // A script's name follows from its position: the third row is "Fire Macro3".
        QCOMPARE(names->item(2)->text(), QStringLiteral("Fire Macro3"));
        QCOMPARE(names->currentRow(), 2);
        QCOMPARE(menuRows->rows(), (QStringList{"Fire Macro1", "Fire Macro2", "Fire Macro3"}));

        // The engineer menu gives button 3 of key mode 2 the third script's code.
        page.pageControl()->setCurrentWidget(page.controls().operatorTab);
        auto* key = widget<QPushButton>("btn_Key203");
        QTest::mouseClick(key, Qt::LeftButton);
        QVERIFY(window_->findChild<QWidget*>(QStringLiteral("Pnl_Main"))->isVisible());
        // Emitting the signal for row 2 stands for a click on the third script in the menu.
        emit menuRows->rowClicked(2);
        QCOMPARE(key->text(), QStringLiteral("Fire Macro3"));
        // The key gets the record's three bytes as its code.
        QCOMPARE(window_->state().gameCodes[2], keys::KeyCode(0x0C, 0x08, 0x0A));
        const std::size_t at = config::layout::keyCodeOffset(2, 3);
        // The key's bytes at offsets 1 and 2 in the data buffer are the record's second and third
        // bytes.
        QCOMPARE(window_->state().dataBuf.at(at + 1), std::uint8_t{0x08});
        QCOMPARE(window_->state().dataBuf.at(at + 2), std::uint8_t{0x0A});

        page.pageControl()->setCurrentWidget(page.controls().engineerTab);
        names->setCurrentRow(0);
        QTest::mouseClick(widget<QPushButton>("btn_DelScript"), Qt::LeftButton);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Deleting row 0 moves the other two records up, and the file is padded with zeros back to
        // 30 bytes.
        QCOMPARE(file.readAll().toHex(), QByteArray("0c06070c080a") + QByteArray(48, '0'));
        file.close();
        QCOMPARE(menuRows->rows(), (QStringList{"Fire Macro1", "Fire Macro2"}));
        QCOMPARE(names->count(), 2);
        QCOMPARE(names->currentRow(), 0);
        // The key keeps the same script, which now sits at index 1, so its caption is renamed.
        QCOMPARE(key->text(), QStringLiteral("Fire Macro2"));  // the same script, one place up
        QVERIFY(messages_.isEmpty());

        // A file that cannot be written: the user is told, the lists stay as they were.
        QVERIFY(QFile::remove(scriptFile()));
        // A folder at the file's path makes opening it for writing fail.
        QVERIFY(QDir().mkdir(scriptFile()));
        QTest::mouseClick(widget<QPushButton>("btn_AddScript"), Qt::LeftButton);
        QCOMPARE(messages_.size(), 1);
        // Only the text before the message's first %1 is compared, since the rest is filled in
        // when the message is made.
        QVERIFY(messages_.front().startsWith(textOf(1, "ScriptFileNotSaved").section(QStringLiteral("%1"), 0, 0)));
        QCOMPARE(names->count(), 2);
        // A failed save leaves both lists as they were.
        QCOMPARE(menuRows->rows(), (QStringList{"Fire Macro1", "Fire Macro2"}));
    }

    // A record number outside 1 .. 10 leaves its list as it was; the other list still follows.
    void scriptRecordOutsideTheListsLeavesItsListAlone() {
        // The record's second byte, 0x0B, is 11 and lies outside 1 to 10; its third byte, 3, is
        // inside.
        openScriptList(QByteArray::fromHex("0C0B03"));
        auto* first = widget<QComboBox>("cb_SOSStartIndex");
        // Index 4 shows "5"; the click must leave that as it is.
        first->setCurrentIndex(4);
        clickScriptRow(0);
        QCOMPARE(first->currentText(), QStringLiteral("5"));
        QCOMPARE(widget<QComboBox>("cb_SOSNumber")->currentText(), QStringLiteral("3"));
    }

    // ---------------------------------------------------------------------------------------------
    // The engineer page's buttons

    void engineerOptionShowsTheEngineerPageButtons() {
        struct Case {
            QStringList arguments;
            bool engineer;
            std::optional<int> exitCode;
        };
        // No exit code means the window is to start; --help ends with 0, and an unknown,
        // misspelled or single-dash option or a file argument ends with 2.
        const Case cases[] = {
            {{"kqm2710-editor"}, false, std::nullopt},   {{"kqm2710-editor", "--engineer"}, true, std::nullopt},
            {{"kqm2710-editor", "--help"}, false, 0},    {{"kqm2710-editor", "--engineers"}, false, 2},
            {{"kqm2710-editor", "-engineer"}, false, 2}, {{"kqm2710-editor", "profile.bin"}, false, 2},
        };
        for (const auto& c : cases) {
            const auto parse = app::parseEditorOptions(c.arguments);
            const QString args = c.arguments.join(' ');
            QVERIFY2(parse.options.engineer == c.engineer, qPrintable(args));
            QVERIFY2(parse.exitCode == c.exitCode, qPrintable(args));
            // Whenever parsing ends the program, its output mentions --engineer.
            if (c.exitCode) QVERIFY2(parse.output.contains(QStringLiteral("--engineer")), qPrintable(args));
        }

        window_->DevTimerTimer();
        // Without engineer access the engineer button stays hidden even after the mouse has been
        // read.
        QVERIFY(widget<QLabel>("Btn_Engineer_1")->isHidden());
        window_->setEngineerAccess(true);
        // All four copies of the image and of the button appear once access is given.
        for (int copy = 1; copy <= 4; ++copy) {
            QVERIFY(!window_->findChild<QLabel*>(QStringLiteral("Img_Engineer_%1").arg(copy))->isHidden());
            QVERIFY(!window_->findChild<QLabel*>(QStringLiteral("Btn_Engineer_%1").arg(copy))->isHidden());
        }
        QTest::mouseClick(widget<QLabel>("Btn_Engineer_1"), Qt::LeftButton);
        QCOMPARE(window_->currentPage(), Page::Engineer);
    }

    // The shipped program: Qt's own options still work, a wrong one ends it with the usage text.
    void editorProgramReadsItsCommandLine() {
        QProcess editor;
        // -platform is handled by Qt itself, so it must reach Qt and must not be rejected by the
        // editor's own options.
        editor.start(QStringLiteral(KQM_EDITOR_PROGRAM), {"-platform", "offscreen", "--help"});
        QVERIFY(editor.waitForFinished(30000));
        QCOMPARE(editor.exitCode(), 0);
        QVERIFY(editor.readAllStandardOutput().contains("--engineer"));

        editor.start(QStringLiteral(KQM_EDITOR_PROGRAM), {"-platform", "offscreen", "--bogus"});
        QVERIFY(editor.waitForFinished(30000));
        QCOMPARE(editor.exitCode(), 2);
        // A wrong option writes its usage text to standard error and names the bad option.
        const QByteArray usage = editor.readAllStandardError();
        QVERIFY(usage.contains("bogus"));
        QVERIFY(usage.contains("--engineer"));

        // --version and --help need no display at all; a language it does not know is a usage error.
        QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            noDisplay.remove(QLatin1String(name));
        // All three variables are removed, so no display can be found.
        editor.setProcessEnvironment(noDisplay);
        editor.start(QStringLiteral(KQM_EDITOR_PROGRAM), {"--version"});
        QVERIFY(editor.waitForFinished(30000));
        QCOMPARE(editor.exitCode(), 0);
        // The version output starts with the program's name and a space.
        QVERIFY(editor.readAllStandardOutput().startsWith("kqm2710-editor "));
        editor.start(QStringLiteral(KQM_EDITOR_PROGRAM), {"--help"});
        QVERIFY(editor.waitForFinished(30000));
        QCOMPARE(editor.exitCode(), 0);
        QVERIFY(editor.readAllStandardOutput().contains("--language"));
        // The full environment is restored so that the language run below can start its platform.
        editor.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        editor.start(QStringLiteral(KQM_EDITOR_PROGRAM), {"-platform", "offscreen", "--language", "de"});
        QVERIFY(editor.waitForFinished(30000));
        QCOMPARE(editor.exitCode(), 2);
        QVERIFY(editor.readAllStandardError().contains("Unknown language 'de'"));
    }

    void languageIsNamedByNumberOrLocale() {
        struct Case {
            const char* value;
            std::optional<int> language;
        };
        // Names match regardless of case and accept both "_" and "-"; an unknown number, locale or
        // an empty string gives no language.
        for (const auto& c : {Case{"1", 1}, Case{"zh_CN", 1}, Case{"zh-cn", 1}, Case{"2", 2}, Case{"zh_TW", 2},
                              Case{"3", 3}, Case{"en", 3}, Case{"EN", 3}, Case{"4", std::nullopt},
                              Case{"de", std::nullopt}, Case{"", std::nullopt}}) {
            QCOMPARE(app::languageNamed(QLatin1String(c.value)), c.language);
        }
    }

    // Qt's own dialogs speak the window's language: a file dialog's Open, in each language.
    void qtsOwnTextsFollowTheWindowsLanguage() {
        // Without Qt's own Chinese translation file the test cannot tell whether one was loaded,
        // so it is skipped.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm")))
            QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
        // The lookup goes through the "QFileDialog" context, so it returns whatever the translator
        // installed by the window gives.
        const auto open = [] { return QCoreApplication::translate("QFileDialog", "Open"); };
        window_->languageButtonClicked(1);
        QCOMPARE(open(), QStringLiteral("打开"));
        window_->languageButtonClicked(2);
        QCOMPARE(open(), QStringLiteral("開啟"));
        window_->languageButtonClicked(3);
        QCOMPARE(open(), QStringLiteral("Open"));
    }

    // SIGTERM to the running editor closes its window: the program ends as it does when closed, not killed.
    void signalClosesTheEditor() {
        // A private runtime folder keeps the editor's single-instance socket apart from any editor
        // that is already running.
        QTemporaryDir runtime;  // its own single-instance socket
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        editor.setProcessEnvironment(environment);
        // The editor starts with SIGTERM blocked, so a signal sent before its handlers exist waits for them.
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        sigset_t previous;
        // The mask is set in the starting thread; a child process keeps the signal mask through
        // fork and exec, so the editor starts with SIGTERM blocked.
        QCOMPARE(::pthread_sigmask(SIG_BLOCK, &term, &previous), 0);
        editor.start(QStringLiteral(KQM_EDITOR_PROGRAM), {"-platform", "offscreen"});
        const bool started = editor.waitForStarted(30000);
        // The old mask is restored before QVERIFY, which returns on failure and would otherwise
        // leave this thread blocking SIGTERM.
        QCOMPARE(::pthread_sigmask(SIG_SETMASK, &previous, nullptr), 0);
        QVERIFY(started);
        QCOMPARE(::kill(static_cast<pid_t>(editor.processId()), SIGTERM), 0);
        const bool finished = editor.waitForFinished(60000);
        // A hung editor is killed so that no process outlives the test.
        if (!finished) editor.kill();
        QVERIFY(finished);
        // A normal exit with code 0 means the signal went through the window's close path rather
        // than ending the process.
        QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(editor.exitCode(), 0);
    }
};

int main(int argc, char** argv) {
    // The platform has to be chosen before QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The window keeps its macro library and scripts in the user's data folder, and the backups of the mouse
    // in the user's state folder: private ones here.
    QTemporaryDir data;
    // The temporary folder lives in main until qExec returns, so it covers every test; the state
    // folder is a subfolder of it.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", (data.path() + QStringLiteral("/state")).toLocal8Bit());
    FactoryToolsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FactoryToolsTest.moc"
