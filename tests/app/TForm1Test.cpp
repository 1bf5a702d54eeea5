#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <cstring>
#include <memory>
#include <sstream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/CloseRequests.h"
#include "app/MessageDialog.h"
#include "app/ReportLog.h"
#include "app/SingleInstance.h"
#include "app/StatusLine.h"
#include "app/TForm1.h"
#include "app/TFormLoadingUI.h"
#include "config/FactoryImages.h"
#include "device/CommandProtocol.h"
#include "device/VirtualTransport.h"
#include "fire/ui/FirePage.h"
#include "macros/MacroCodec.h"
#include "macros/PcMacroLibrary.h"
#include "macros/ui/InputSource.h"
#include "macros/ui/MacroListBox.h"
#include "macros/ui/MacroPage.h"
#include "profiles/JsonProfile.h"
#include "shell/ui/EngineerPage.h"
#include "skin/LanguageTables.h"
#include "skin/ui/CaptionRoller.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"
#include "skin/ui/WindowShape.h"
#include "support/ScriptedSource.h"

using namespace kqm;
using app::Page;

namespace {

/// The virtual mouse's interfaces, counting how often the window looks at the HID population.
class WatchedTransport final : public device::HidTransport {
public:
    std::vector<device::HidInterfaceInfo> enumerate() override {
        ++enumerations;
        return inner.enumerate();
    }
    std::unique_ptr<device::HidHandle> open(const std::string& path) override { return inner.open(path); }
    device::VirtualTransport inner;
    int enumerations = 0;
};

/// How a user file is broken (a row of brokenUserFilesAreSaidOnce).
namespace BrokenFile {
enum : int { LibraryFolder, LibraryFifo, LibraryGarbage, ScriptFolder, DataFolderFile, DataFolderReadOnly };
}

QString english(const char* key) { return QString::fromStdString(skin::LanguageTables::builtIn().langText(3, key)); }
QString textOf(int language, const char* key) {
    return QString::fromStdString(skin::LanguageTables::builtIn().langText(language, key));
}

}  // namespace

class TForm1Test : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<device::VirtualMouse> mouse_;
    std::unique_ptr<WatchedTransport> transport_;
    device::CountingSleeper sleeper_;
    std::unique_ptr<app::TForm1> window_;
    QStringList messages_;

    [[nodiscard]] QLabel* label(const QString& name) const { return window_->findChild<QLabel*>(name); }
    [[nodiscard]] QString picture(const QString& name) const { return skin::SkinPictures::shownName(label(name)); }
    [[nodiscard]] bool pageShown(int n) const {
        return window_->findChild<QWidget*>(QStringLiteral("gbPage%1").arg(n))->isVisibleTo(window_.get());
    }
    [[nodiscard]] bool blockersShown() const {
        for (int n = 1; n <= 4; ++n) {
            if (label(QStringLiteral("Disable_All_%1").arg(n))->isHidden()) return false;
        }
        return true;
    }
    void click(const QString& name) { QTest::mouseClick(label(name), Qt::LeftButton); }
    void hover(const QString& name) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(label(name), &enter);
    }
    void unhover(const QString& name) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(label(name), &leave);
    }
    void readMouse() {
        window_->DevTimerTimer();
        QVERIFY(!window_->noDeviceView());
    }

    [[nodiscard]] static bool writesMouse(const QWidget* widget) {
        const QString name = widget != nullptr ? widget->objectName() : QString();
        for (const char* stem : {"Btn_Read_", "Btn_Apply_", "Btn_Confirm", "btn_Write", "Btn_Default"}) {
            if (name.startsWith(QLatin1String(stem))) return true;
        }
        return false;
    }
    /// Enter where the focus is (the window when nowhere): what a stray key does.
    void strayEnter() {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : window_.get(), Qt::Key_Return);
        QApplication::processEvents();
    }
    /// What the window manager does when a window is shown or another has gone.
    static void activate(QWidget* window) {
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }
    /// The user tabs onto Apply on the office page, then goes on with the mouse.
    void tabOntoApply() {
        activate(window_.get());
        QTest::keyClick(window_.get(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(writesMouse(QApplication::focusWidget()));  // Tab may reach a command on purpose
    }
    /// Back in the window after a dialog: one stray Enter writes nothing and closes nothing.
    void strayEnterAfterTheDialogWritesNothing() {
        activate(window_.get());
        mouse_->clearLog();
        QVERIFY2(!writesMouse(QApplication::focusWidget()), qPrintable(QApplication::focusWidget()->objectName()));
        strayEnter();
        QVERIFY(mouse_->sentFrames().empty());
        QVERIFY(window_->isVisible());
        QVERIFY(messages_.isEmpty());
    }

    /// Runs `trigger`, which opens the window's own message box (not the test's handler), and `inside` while
    /// the box is open; closes the box afterwards when it still is.
    void whileMessageBoxOpen(const std::function<void()>& trigger, const std::function<void(QDialog*)>& inside) {
        window_->setMessageHandler({});
        bool seen = false;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            probe.stop();
            seen = true;
            inside(box);
            if (box->isVisible()) box->reject();
        });
        probe.start(5);
        trigger();
        probe.stop();
        window_->setMessageHandler([this](const QString& text) { messages_ << text; });
        QVERIFY(seen);
    }
    /// The controls the user sees in the window that lie under `area` (in the window's coordinates),
    /// besides the backgrounds, the pages and `except`.
    [[nodiscard]] QStringList shownControlsUnder(const QRect& area, const QWidget* except) const {
        QStringList under;
        for (QWidget* widget : window_->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (widget == except || except->isAncestorOf(widget) || !widget->isVisible()) continue;
            if (name.startsWith(QLatin1String("gbPage")) || name.startsWith(QLatin1String("Img_Base_")) ||
                name.startsWith(QLatin1String("Img_P")) || name.startsWith(QLatin1String("Disable_All_")))
                continue;
            if (widget->window() != window_.get()) continue;
            const QRect at(widget->mapTo(window_.get(), QPoint(0, 0)), widget->size());
            if (at.intersects(area)) under << name;
        }
        return under;
    }

private slots:
    void init() {
        mouse_ = std::make_shared<device::VirtualMouse>(config::factoryImage(1));
        transport_ = std::make_unique<WatchedTransport>();
        transport_->inner.addMouse(mouse_);
        sleeper_.reset();
        messages_.clear();
        window_ = std::make_unique<app::TForm1>(*transport_, sleeper_);
        window_->setMessageHandler([this](const QString& text) { messages_ << text; });
        window_->DevTimer().stop();  // ticks are driven by hand
        window_->show();
        QTRY_VERIFY(window_->windowComplete());  // the rest of the window follows its first frame
    }
    void cleanup() { window_.reset(); }

    void firstFrameComesBeforeTheRestOfTheWindow() {
        // The first view needs neither the engineer page nor the function menu: they follow the first frame.
        app::TForm1 window(*transport_, sleeper_);
        window.DevTimer().stop();
        QVERIFY(!window.windowComplete());
        QVERIFY(window.findChild<QCheckBox*>(QStringLiteral("cb_MidPress")) == nullptr);
        const bool midPress = config::testBit(window.state().dataBuf.at(0x001), 0);
        auto shown = [&](const char* name) {
            return skin::SkinPictures::shownName(window.findChild<QLabel*>(QLatin1String(name)));
        };
        QCOMPARE(shown("Img_ComboKey1"), midPress ? QStringLiteral("CbS_E") : QStringLiteral("CbS_D"));
        const QString key1 = window.findChild<QLabel*>(QStringLiteral("Key1"))->text();
        QVERIFY(!key1.isEmpty());
        window.show();
        QTRY_VERIFY(window.windowComplete());
        // Made from DataBuf, the engineer page agrees with what the first view showed.
        QCOMPARE(window.findChild<QCheckBox*>(QStringLiteral("cb_MidPress"))->isChecked(), midPress);
        QCOMPARE(window.engineerPage().controls().keyButtons[0][0]->text(), key1);
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("Pnl_Main")) != nullptr);
    }

    void startsInTheNoDeviceView() {
        QVERIFY(window_->noDeviceView());
        QVERIFY(pageShown(1));
        for (int n = 2; n <= 6; ++n) QVERIFY(!pageShown(n));
        QVERIFY(blockersShown());
        QCOMPARE(window_->state().image, config::factoryImage(1));
        QCOMPARE(picture("Img_Main_1"), QStringLiteral("SetS_03"));
        QCOMPARE(picture("Img_Lang1_4"), QStringLiteral("SetS_03"));
        QCOMPARE(window_->DevTimer().interval(), 3500);
        QCOMPARE(label("Btn_Apply_2")->text(), textOf(1, "Str001"));
        QVERIFY(label("Btn_Engineer_1")->isHidden());  // only factory builds show the engineer page button
        QVERIFY(mouse_->log().empty());
    }

    void growingCountOpensAndReadsTheMouse() {
        mouse_->memory()[0x123] = 0x5A;
        readMouse();
        QCOMPARE(window_->state().image, mouse_->memory());
        QVERIFY(!blockersShown());
        QVERIFY(window_->link().isOpen());
        QVERIFY(!mouse_->inConfiguration());
        QVERIFY(messages_.isEmpty());
        // The settle wait of 2.1 s went through the injected sleeper.
        QVERIFY(sleeper_.total() >= std::chrono::milliseconds(2100));
        QCOMPARE(window_->lastInterfaceCount(), 2);
        // An unchanged count does nothing more.
        const auto frames = mouse_->log().size();
        window_->DevTimerTimer();
        QCOMPARE(mouse_->log().size(), frames);
    }

    void keyModeOfTheMouseChoosesThePage() {
        mouse_->memory() = config::factoryImage(2);  // key mode 2
        readMouse();
        QCOMPARE(window_->currentPage(), Page::Game);
        QCOMPARE(picture("Img_Second_3"), QStringLiteral("SetS_03"));
        QCOMPARE(picture("Img_Main_3"), QStringLiteral("SetS_01"));
    }

    void loadingWindowShowsHowFarATransferIs() {
        QStringList seen;
        auto* loading = window_->loadingWindow();
        // What the loading window says while the read runs, each time the window handles its events.
        // It lies over the middle of the window, a part of it, so that no desktop places it elsewhere.
        QTimer probe;
        bool centred = true;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (loading->progressText().isEmpty()) return;
            seen << loading->progressText();
            centred = centred && loading->isVisible() && loading->parentWidget() == window_.get() &&
                      (loading->geometry().center() - window_->rect().center()).manhattanLength() <= 2;
        });
        bool animated = true;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (loading->isVisible()) animated = animated && loading->animating();
        });
        QVERIFY(!loading->animating());  // made, but not shown yet
        probe.start(0);
        readMouse();
        probe.stop();
        QVERIFY(animated);
        // Hidden with the transfer, the sign wakes the program no more.
        QVERIFY(!loading->isVisible());
        QVERIFY(!loading->animating());
        QVERIFY(centred);
        QVERIFY(seen.size() > 2);
        QCOMPARE(seen.front(), QStringLiteral("0%"));
        QCOMPARE(seen.back(), QStringLiteral("99%"));
        QVERIFY(loading->progressText().isEmpty());  // gone with the transfer
        loading->setProgress(64, 256);
        QCOMPARE(loading->progressText(), QStringLiteral("25%"));
    }

    void keyboardReachesTheSkinnedButtons() {
        // The captions take the focus from the first Tab on (cheaper to start without).
        auto* key3 = label("Key3");
        QCOMPARE(key3->focusPolicy(), Qt::NoFocus);
        QTest::keyClick(window_.get(), Qt::Key_Tab);
        QCOMPARE(key3->focusPolicy(), Qt::TabFocus);
        QVERIFY(qobject_cast<skin::SkinLabel*>(QApplication::focusWidget()) != nullptr);
        // No mouse yet: the blockers lie over the pages, and a key does no more than a click would.
        key3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(key3, Qt::Key_Space);
        const auto* menu = window_->findChild<QWidget*>(QStringLiteral("Pnl_Main"));
        QVERIFY(menu == nullptr || !menu->isVisible());
        readMouse();
        auto* advanced = label("Btn_Adv_1");
        QCOMPARE(advanced->focusPolicy(), Qt::TabFocus);
        (void)window_->advancedPage();  // a page made after the first Tab: its captions take the focus too
        QCOMPARE(window_->findChild<skin::SkinLabel*>(QStringLiteral("lbl_DPI1Col"))->focusPolicy(), Qt::TabFocus);
        advanced->setFocus(Qt::TabFocusReason);
        QTest::keyClick(advanced, Qt::Key_Return);
        QCOMPARE(window_->currentPage(), Page::Advanced);
        click("Btn_Main_2");
        key3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(key3, Qt::Key_Space);
        QVERIFY(window_->findChild<QWidget*>(QStringLiteral("Pnl_Main"))->isVisible());
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QVERIFY(!window_->findChild<QWidget*>(QStringLiteral("Pnl_Main"))->isVisible());
    }

    void unopenableMouseSaysWhatToDo_data() {
        QTest::addColumn<bool>("ruleInstalled");
        QTest::addColumn<bool>("onSeat");
        QTest::addColumn<QString>("intro");
        QTest::addColumn<bool>("groupRule");
        QTest::newRow("rule missing") << false << true << QStringLiteral("NoPermission") << true;
        QTest::newRow("rule there, not applied") << true << true << QStringLiteral("NoPermissionNotApplied") << true;
        QTest::newRow("rule there, session without a seat")
            << true << false << QStringLiteral("NoPermissionNoSeat") << false;
        QTest::newRow("without a seat, group rule installed")
            << true << false << QStringLiteral("NoPermissionNoSeat") << true;
    }
    void unopenableMouseSaysWhatToDo() {
        QFETCH(bool, ruleInstalled);
        QFETCH(bool, onSeat);
        QFETCH(QString, intro);
        QFETCH(bool, groupRule);
        const std::string rule = "/usr/lib/udev/rules.d/70-kqm2710.rules";
        const std::string group = "/usr/share/kqm2710-editor/70-kqm2710-group.rules";
        window_->setAccessFacts([&] {
            return device::AccessFacts{ruleInstalled ? std::optional(rule) : std::nullopt, onSeat, onSeat,
                                       groupRule ? std::optional(group) : std::nullopt};
        });
        QStringList nodes;
        for (auto& interface : transport_->inner.interfaces()) {
            if (interface.info.productId != device::kMouseIds.productId) continue;
            interface.openable = false;
            nodes << QString::fromStdString(interface.info.path);
        }
        window_->DevTimerTimer();
        window_->DevTimerTimer();
        QCOMPARE(messages_.size(), 1);  // said once, not on every tick
        QVERIFY(window_->noDeviceView());
        const QString said = messages_.front();
        // The real nodes, the case told apart, and what helps in it.
        const QString introText =
            textOf(1, intro.toLatin1().constData()).arg(nodes.join(QStringLiteral(", ")), QString::fromStdString(rule));
        QVERIFY2(said.startsWith(introText), qPrintable(said));
        QVERIFY(!said.contains(QStringLiteral("/dev/hidraw*")));
        const QStringList commands = app::MessageDialog::commandLines(said);
        const QString install =
            QStringLiteral("kqm2710ctl print-udev-rules | sudo tee /etc/udev/rules.d/70-kqm2710.rules");
        const QStringList reload{QStringLiteral("sudo udevadm control --reload"),
                                 QStringLiteral("sudo udevadm trigger")};
        if (!ruleInstalled) {
            QCOMPARE(commands, QStringList{install} + reload);
        } else if (onSeat) {
            QCOMPARE(commands, reload);
        } else {
            // Installing the rule again would not help: the session itself cannot have the node, until it is
            // unplugged; for good, the group rule turned on gives it to the group plugdev.
            QStringList expected{QStringLiteral("sudo setfacl -m u:$USER:rw ") + nodes.join(QLatin1Char(' '))};
            if (groupRule) {
                expected << QStringLiteral("sudo cp %1 /etc/udev/rules.d/").arg(QString::fromStdString(group))
                         << QStringLiteral("sudo usermod -aG plugdev $USER") << reload;
            }
            QCOMPARE(commands, expected);
            QCOMPARE(said.contains(textOf(1, "PermissionGroup").arg(QString::fromStdString(group))), groupRule);
        }
        QCOMPARE(said.endsWith(textOf(1, "PermissionReplug")), onSeat || !ruleInstalled);
        QCOMPARE(label("lbl_Status")->text(), textOf(1, "StatusNoPermission"));

        // Shown: selectable text, every command whole on a line of its own, in every language.
        for (int language = 1; language <= 3; ++language) {
            window_->SwitchLanguage(language);
            const auto dialog = window_->messageDialog(said);
            const auto* message = dialog->findChild<QLabel*>(QStringLiteral("lbl_Message"));
            QVERIFY(
                message->textInteractionFlags().testFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
            QTextDocument shown;
            shown.setHtml(message->text());
            const QStringList lines = shown.toPlainText().split(QLatin1Char('\n'));
            for (const QString& command : commands) {
                QVERIFY2(lines.contains(command), qPrintable(shown.toPlainText()));
                QVERIFY(message->fontMetrics().horizontalAdvance(command) <= message->width());
            }
            QVERIFY(message->height() >= message->heightForWidth(message->width()));
        }

        // The user mended it and plugged the mouse in again.
        for (auto& interface : transport_->inner.interfaces()) interface.openable = true;
        window_->DevTimerTimer();
        QVERIFY(!window_->noDeviceView());
        QCOMPARE(messages_.size(), 1);
    }

    // Clicked without a mouse during the search, "Finding the specified device" goes when the search ends.
    void searchMessageClosesWhenTheSearchEnds() {
        bool openAfterTheRead = true;
        whileMessageBoxOpen([this] { click("Btn_Adv_1"); },
                            [&](QDialog* box) {
                                QCOMPARE(box->findChild<QLabel*>(QStringLiteral("lbl_Message"))->text(),
                                         textOf(1, "Str020"));
                                window_->DevTimerTimer();  // the polling tick finds and reads the mouse meanwhile
                                openAfterTheRead = box->isVisible();
                            });
        QVERIFY(!window_->noDeviceView());
        QVERIFY(!openAfterTheRead);
    }

    // Every message box shows its title in the dark band at its top, in every language.
    void messageBoxesHaveTheirTitleInTheBand() {
        for (int language = 1; language <= 3; ++language) {
            window_->languageButtonClicked(language);
            whileMessageBoxOpen([this] { click("Btn_Main_1"); },
                                [&](QDialog* box) {
                                    const auto* title = box->findChild<QLabel*>(QStringLiteral("lbl_Title"));
                                    QVERIFY(title != nullptr && title->isVisible());
                                    QCOMPARE(title->text(), textOf(language, "Title"));
                                    QVERIFY(title->geometry().bottom() < app::MessageDialog::kTitleBand);
                                    QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->width());
                                    const auto* message = box->findChild<QLabel*>(QStringLiteral("lbl_Message"));
                                    QVERIFY(message->geometry().top() >= app::MessageDialog::kTitleBand);
                                });
        }
    }

    // The status line says what the editor is doing and did, in the window's language.
    void statusLineSaysWhatTheEditorDoes() {
        auto* status = label("lbl_Status");
        QVERIFY(status != nullptr);
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), textOf(1, "StatusSearching"));  // before the first tick has found the mouse
        readMouse();
        QCOMPARE(status->text(), textOf(1, "StatusRead"));
        window_->languageButtonClicked(3);
        QCOMPARE(status->text(), english("StatusRead"));  // it follows the language

        QTemporaryDir dir;
        const QString profile = dir.filePath(QStringLiteral("mine.bin"));
        window_->setFileChooser([&](app::TForm1::FileDialogKind) { return profile; });
        const QString library = dir.filePath(QStringLiteral("macros.bin"));
        const QString nowhere = dir.filePath(QStringLiteral("gone/mine.bin"));
        struct Step {
            const char* what;
            std::function<void()> act;
            const char* key;
            QString file;
            bool message;  ///< the detail is said in a message box too
        };
        const Step steps[] = {
            {"Apply", [this] { click("Btn_Apply_1"); }, "StatusWritten", {}, false},
            {"Save", [this] { click("Btn_Save_1"); }, "StatusSaved", profile, false},
            {"Confirm 1", [this] { click("Btn_Confirm1_1"); }, "StatusWritten", {}, false},
            {"Load", [this] { click("Btn_Load_1"); }, "StatusLoaded", profile, false},
            {"Read", [this] { click("Btn_Read_1"); }, "StatusRead", {}, false},
            {"defaults", [this] { window_->Btn_DefaultClick(); }, "StatusWritten", {}, false},
            {"Export all",
             [&] {
                 click("Btn_Macro_1");
                 window_->macroPage().setFileChooser([&](auto) { return library; });
                 window_->macroPage().Btn_ExportClick();
             },
             "StatusExported", library, false},
            {"Import all", [this] { window_->macroPage().Btn_ImportClick(); }, "StatusImported", library, false},
            {"Save into no folder",
             [&] {
                 window_->setFileChooser([&](app::TForm1::FileDialogKind) { return nowhere; });
                 click("Btn_Save_1");
             },
             "StatusSaveFailed", nowhere, true},
            {"failed Apply",
             [this] {
                 mouse_->faults().loseWrites = -1;
                 mouse_->memory()[0x010] ^= 0xFF;
                 click("Btn_Apply_1");
             },
             "StatusWriteFailed",
             {},
             true},
        };
        for (const auto& step : steps) {
            messages_.clear();
            step.act();
            QString expected = english(step.key);
            if (!step.file.isEmpty()) expected = expected.arg(QFileInfo(step.file).fileName());
            QVERIFY2(status->isVisible(), step.what);
            QVERIFY2(status->text() == expected,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step.what), status->text())));
            QVERIFY2(messages_.isEmpty() != step.message, qPrintable(messages_.join(QLatin1Char('|'))));
        }
    }

    // The status line stands where nothing else is, and every sentence fits it, in every language.
    void statusLineOverlapsNothing() {
        readMouse();
        window_->generalConfig().engineerEnable = 1;  // factory builds show the engineer page button too
        auto* status = label("lbl_Status");
        const QStringList file{QStringLiteral("/home/someone/profiles/my-profile.bin")};
        for (int language = 1; language <= 3; ++language) {
            window_->languageButtonClicked(language);
            for (const Page page : {Page::Office, Page::Game, Page::Advanced, Page::Light, Page::Macro}) {
                window_->switchPage(page);
                QVERIFY(status->isVisible());
                const QRect at(status->mapTo(window_.get(), QPoint(0, 0)), status->size());
                const QStringList under = shownControlsUnder(at, status);
                QVERIFY2(under.isEmpty(),
                         qPrintable(QStringLiteral("language %1: %2").arg(language).arg(under.join(' '))));
            }
            for (int kind = 0; kind <= static_cast<int>(shell::ui::WindowStatus::InUse); ++kind) {
                const auto shown = static_cast<shell::ui::WindowStatus>(kind);
                window_->showStatus(shown, file.front());
                QString whole = textOf(language, app::StatusLine::textKey(shown));
                if (whole.contains(QLatin1String("%1"))) whole = whole.arg(QStringLiteral("my-profile.bin"));
                QCOMPARE(status->text(), whole);
                QVERIFY(status->fontMetrics().horizontalAdvance(whole) <= status->width());
            }
        }
        window_->switchPage(Page::Engineer);
        QVERIFY(!status->isVisible());  // the engineer page is a plain form without the title bar
    }

    // A click on the background (a tap on a touchpad) moves nothing; the window moves once the pointer
    // moves on with the button held.
    void onlyADragMovesTheWindow() {
        readMouse();
        int moves = 0;
        connect(window_.get(), &app::TForm1::windowMoveStarted, this, [&moves] { ++moves; });
        auto* background = label("Img_Base_1");
        const QPoint at(560, 30);
        const auto send = [background](QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
            QMouseEvent event(type, pos, background->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(background, &event);
        };
        QTest::mouseClick(background, Qt::LeftButton, {}, at);
        QCOMPARE(moves, 0);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseMove, at + QPoint(QApplication::startDragDistance(), 0), Qt::LeftButton);  // a shaky tap
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        QCOMPARE(moves, 0);
        send(QEvent::MouseMove, at + QPoint(40, 0), Qt::NoButton);  // the pointer moves on: nothing follows it
        QCOMPARE(moves, 0);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseMove, at + QPoint(QApplication::startDragDistance() + 6, 0), Qt::LeftButton);
        QCOMPARE(moves, 1);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    // Macro names mixing Chinese and Latin letters are drawn in one face and one weight, in every language
    // (in English the Chinese letters came from a CJK face the system's fallback picked, the Latin ones
    // from the narrow Latin face: two weights side by side).
    void mixedNamesAreDrawnInOneWeight() {
        readMouse();
        click("Btn_Macro_1");
        const auto* list = window_->findChild<macros::ui::MacroListBox*>(QStringLiteral("LB_PCMacroName"));
        QVERIFY(list != nullptr && list->isVisible());
        for (int language = 1; language <= 3; ++language) {
            window_->languageButtonClicked(language);
            QTextLayout layout(QStringLiteral("CF_\u5207\u67aa\u5f00\u955c 31"), list->style().listFont);
            layout.beginLayout();
            (void)layout.createLine();
            layout.endLayout();
            QSet<QString> faces;
            for (const auto& run : layout.glyphRuns()) {
                const QRawFont raw = run.rawFont();
                QCOMPARE(raw.weight(), int(QFont::Normal));
                faces << raw.familyName().toLower() + QLatin1Char('/') + raw.styleName();
            }
            QVERIFY2(faces.size() == 1,
                     qPrintable(QStringLiteral("language %1: %2").arg(language).arg(faces.values().join(','))));
        }
    }

    void shrinkingCountReturnsToTheNoDeviceView() {
        readMouse();
        mouse_->unplug();
        window_->DevTimerTimer();
        QVERIFY(window_->noDeviceView());
        QVERIFY(!window_->link().isOpen());
        QVERIFY(blockersShown());
        QCOMPARE(messages_, QStringList{textOf(1, "Str100") + QStringLiteral("\n\n") + textOf(1, "Str101")});
        QCOMPARE(window_->state().image, config::factoryImage(1));
    }

    void noMouseAmongTheDevicesSaysSo() {
        transport_->inner.interfaces().clear();
        transport_->inner.addInterface({{"keyboard", 0x046D, 0xC31C, 0x0110, 9, 0, "Keyboard"}, nullptr, true});
        window_->DevTimerTimer();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_.front().startsWith(textOf(1, "Str100")));
        window_->DevTimerTimer();  // unchanged count: nothing more
        QCOMPARE(messages_.size(), 1);
    }

    void refusedMiceStayInTheNoDeviceView() {
        mouse_->memory()[0x036] = 0x12;
        window_->DevTimerTimer();
        QVERIFY(window_->noDeviceView());
        QCOMPARE(messages_, QStringList{textOf(1, "Str107")});
        QVERIFY(window_->DevTimer().isActive());

        init();
        mouse_->faults().chipModel = 0x35;
        window_->DevTimerTimer();
        QCOMPARE(messages_, QStringList{textOf(1, "Str020")});
        QVERIFY(!window_->link().isOpen());
    }

    void tickDuringAReadReturnsAtOnce() {
        int nestedEnumerations = -1;
        bool nested = false;
        mouse_->faults().unfinishedGets = 0;
        // While the read runs the window handles its events; a tick arriving then must not sample.
        QTimer::singleShot(0, window_.get(), [&] {
            const int before = transport_->enumerations;
            window_->DevTimerTimer();
            nestedEnumerations = transport_->enumerations - before;
            nested = true;
        });
        readMouse();
        QVERIFY(nested);
        QCOMPARE(nestedEnumerations, 0);
    }

    void pageButtonsNeedAMouse() {
        click("Btn_Second_1");
        QCOMPARE(messages_, QStringList{textOf(1, "Str020")});
        QCOMPARE(window_->currentPage(), Page::Office);

        readMouse();
        messages_.clear();
        click("Btn_Second_2");
        QVERIFY(messages_.isEmpty());
        QCOMPARE(window_->currentPage(), Page::Game);
        for (int copy = 1; copy <= 4; ++copy) {
            QCOMPARE(picture(QStringLiteral("Img_Second_%1").arg(copy)), QStringLiteral("SetS_03"));
            QCOMPARE(picture(QStringLiteral("Img_Main_%1").arg(copy)), QStringLiteral("SetS_01"));
        }
        click("Btn_Adv_1");
        QVERIFY(pageShown(2));
        QVERIFY(!pageShown(1));
        QCOMPARE(picture("Img_P2"), QStringLiteral("L1_Back2"));
    }

    void hoverAndLeaveFollowThePictureFamilies() {
        readMouse();
        hover("Btn_Adv_2");
        QCOMPARE(picture("Img_Adv_2"), QStringLiteral("SetS_02"));
        QCOMPARE(picture("Img_Adv_1"), QStringLiteral("SetS_01"));
        unhover("Btn_Adv_2");
        QCOMPARE(picture("Img_Adv_2"), QStringLiteral("SetS_01"));
        for (int copy = 1; copy <= 4; ++copy)
            QCOMPARE(picture(QStringLiteral("Img_Main_%1").arg(copy)), QStringLiteral("SetS_03"));

        hover("Btn_Apply_3");  // the command family changes all four copies
        for (int copy = 1; copy <= 4; ++copy)
            QCOMPARE(picture(QStringLiteral("Img_Apply_%1").arg(copy)), QStringLiteral("BtnS_02"));
        unhover("Btn_Apply_3");
        QCOMPARE(picture("Img_Apply_1"), QStringLiteral("BtnS_01"));

        hover("Btn_Lang3_1");
        QCOMPARE(picture("Img_Lang3_1"), QStringLiteral("SetS_02"));
        unhover("Btn_Lang3_1");
        QCOMPARE(picture("Img_Lang3_1"), QStringLiteral("SetS_01"));
        QCOMPARE(picture("Img_Lang1_1"), QStringLiteral("SetS_03"));
    }

    void languageSwitchKeepsThePage() {
        readMouse();
        click("Btn_Macro_1");
        QVERIFY(pageShown(4));
        click("Btn_Lang3_4");
        QCOMPARE(window_->language(), 3);
        QVERIFY(pageShown(4));
        QCOMPARE(label("Btn_Apply_1")->text(), english("Str001"));
        QCOMPARE(label("Btn_Macro_2")->text(), english("Str014"));
        QCOMPARE(picture("Img_Lang3_1"), QStringLiteral("SetS_03"));
        QCOMPARE(picture("Img_Lang1_1"), QStringLiteral("SetS_01"));
        QCOMPARE(window_->windowTitle(), english("Title"));
        QCOMPARE(picture("Img_P4"), QStringLiteral("L3_Back4"));
        QCOMPARE(picture("Img_Base_1"), QStringLiteral("L3_BackGround"));
    }

    void layoutsShowTheButtonsOfTheirLanguage() {
        struct Case {
            int language;
            bool profileButtons;  // Read, Confirm 2, Confirm 3, Save and Load Profile
            bool keys7to9;
        };
        for (const auto [language, profileButtons, keys7to9] :
             {Case{1, false, false}, Case{2, true, true}, Case{3, true, false}}) {
            window_->SwitchLanguage(language);
            for (const char* stem : {"Read", "Confirm2", "Confirm3", "Save", "Load"}) {
                for (int copy = 1; copy <= 4; ++copy) {
                    QCOMPARE(!label(QStringLiteral("Btn_%1_%2").arg(stem).arg(copy))->isHidden(), profileButtons);
                    QCOMPARE(!label(QStringLiteral("Img_%1_%2").arg(stem).arg(copy))->isHidden(), profileButtons);
                }
            }
            for (const char* stem : {"Apply", "Confirm", "Confirm1", "Main", "Lang2"}) {
                QVERIFY(!label(QStringLiteral("Btn_%1_1").arg(stem))->isHidden());
            }
            // The picture-only buttons are named for screen readers, in the language.
            QCOMPARE(label("Btn_Exit_2")->accessibleName(), textOf(language, "NameClose"));
            QVERIFY(!label("Btn_Mini_1")->accessibleName().isEmpty());
            Q_UNUSED(keys7to9);  // the key labels arrive with the assignment pages
        }
    }

    void applyAfterReadKeepsEveryByteOfTheMouse() {
        // Bytes the editor does not interpret, a damaged-looking macro byte and the reserved area.
        auto& memory = mouse_->memory();
        memory[0x038] = 0x11;
        memory[0x07E] = 0x22;
        memory[0x0A0] = 0x33;
        memory[0x0EF] = 0x44;
        memory[0x0FC] = 0x55;
        memory[0x5F3] = 0x66;
        memory[0x7FF] = 0x77;
        const auto before = memory;
        readMouse();
        click("Btn_Apply_1");
        QVERIFY(messages_.isEmpty());
        QCOMPARE(mouse_->memory(), before);
        QVERIFY(window_->DevTimer().isActive());
        QVERIFY(!blockersShown());
    }

    void commandsNeedAMouse() {
        for (const char* command : {"Btn_Apply_1", "Btn_Confirm_2", "Btn_Confirm1_3", "Btn_Read_4"}) {
            messages_.clear();
            click(command);
            QCOMPARE(messages_, QStringList{textOf(1, "Str020")});
        }
        QVERIFY(window_->isVisible());  // Confirm without a mouse does not close the window
        QVERIFY(mouse_->log().empty());
    }

    void confirmTwoWritesFactoryImageTwo() {
        mouse_->memory()[0x7F0] = 0x77;  // the reserved area as the mouse held it
        readMouse();
        window_->SwitchLanguage(3);  // Confirm 2 is shown in this language's layout
        click("Btn_Confirm2_1");
        QVERIFY(messages_.isEmpty());
        QCOMPARE(mouse_->memory(), config::factoryImage(2));
        QCOMPARE(window_->state().reservedCopy[0x1F0], std::uint8_t{0x77});  // the window's copy stays
        QCOMPARE(window_->currentPage(), Page::Game);
        QCOMPARE(picture("Img_Confirm2_3"), QStringLiteral("BtnS_03"));
    }

    void builtInDefaultsKeepTheBytesOutsideTheSections() {
        mouse_->memory()[0x07E] = 0x12;
        mouse_->memory()[0x200] = 0x34;
        readMouse();
        window_->Btn_DefaultClick();
        QCOMPARE(mouse_->memory()[0x07F], std::uint8_t{0x98});
        QCOMPARE(mouse_->memory()[0x07E], std::uint8_t{0x12});
        QCOMPARE(mouse_->memory()[0x200], std::uint8_t{0x00});
        QCOMPARE(mouse_->memory()[0x002], std::uint8_t{4});
        QCOMPARE(window_->state().officeCodes[6].text(), std::string("0F0000"));
    }

    void failedVerificationSaysFail() {
        readMouse();
        mouse_->faults().loseWrites = -1;
        mouse_->memory()[0x010] ^= 0xFF;  // the mouse will not take the rewrite either
        // "Fail", and the backup made before the write with the way back to it.
        const auto saysFail = [this] {
            return messages_.size() == 1 && messages_.front().startsWith(textOf(1, "Str109") + QLatin1Char('\n')) &&
                   messages_.front().contains(QStringLiteral("kqm2710ctl rollback"));
        };
        click("Btn_Apply_2");
        QVERIFY2(saysFail(), qPrintable(messages_.join(QLatin1Char('|'))));

        // Confirm stays open when its write failed, so nothing the user set is lost with the window.
        messages_.clear();
        click("Btn_Confirm_1");
        QVERIFY2(saysFail(), qPrintable(messages_.join(QLatin1Char('|'))));
        QVERIFY(window_->isVisible());
    }

    void profilesSaveAndLoad() {
        QTemporaryDir dir;
        readMouse();
        const QString saved = dir.filePath(QStringLiteral("mine"));
        window_->setFileChooser([&](app::TForm1::FileDialogKind) { return QString(saved); });
        const auto before = mouse_->memory();
        click("Btn_Save_1");
        QVERIFY(messages_.isEmpty());
        QFile file(saved + QStringLiteral(".bin"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.size(), 2048);
        QVERIFY(std::equal(before.begin(), before.end(), reinterpret_cast<const std::uint8_t*>(bytes.constData())));
        file.close();

        // Change the mouse, then load the profile back: the mouse holds the saved bytes again.
        mouse_->memory() = config::factoryImage(3);
        window_->setFileChooser([&](app::TForm1::FileDialogKind) { return saved + QStringLiteral(".bin"); });
        click("Btn_Load_2");
        QVERIFY(messages_.isEmpty());
        QCOMPARE(mouse_->memory(), before);

        // A file of zeros is refused and changes nothing.
        QFile zeros(dir.filePath(QStringLiteral("zeros.bin")));
        QVERIFY(zeros.open(QIODevice::WriteOnly));
        zeros.write(QByteArray(2048, '\0'));
        zeros.close();
        window_->setFileChooser([&](app::TForm1::FileDialogKind) { return zeros.fileName(); });
        const auto frames = mouse_->log().size();
        click("Btn_Load_3");
        QCOMPARE(messages_, QStringList{textOf(1, "Str102")});
        QCOMPARE(mouse_->log().size(), frames);
        QCOMPARE(mouse_->memory(), before);

        // A cancelled dialog does nothing.
        messages_.clear();
        window_->setFileChooser([](app::TForm1::FileDialogKind) { return QString(); });
        click("Btn_Save_1");
        QVERIFY(messages_.isEmpty());
        QCOMPARE(mouse_->log().size(), frames);
    }

    void jsonProfileLoads() {
        QTemporaryDir dir;
        readMouse();
        const auto english = skin::LanguageTables::builtIn().textLookup(3);
        const auto writeJson = [&](const QString& name, const std::string& text) -> QString {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly)) return {};
            file.write(text.data(), static_cast<qint64>(text.size()));
            return file.fileName();
        };
        std::ostringstream document;
        profiles::writeJsonProfile(document, profiles::profileDocument(config::factoryImage(2), english));

        // A document the import refuses names the member and changes nothing in the mouse.
        std::string wrong = document.str();
        const std::string count = R"("cpi.count": "6")";
        QVERIFY(wrong.find(count) != std::string::npos);
        wrong.replace(wrong.find(count), count.size(), R"("cpi.count": "9")");
        const QString refused = writeJson(QStringLiteral("wrong.JSON"), wrong);
        QVERIFY(!refused.isEmpty());
        window_->setFileChooser([&](app::TForm1::FileDialogKind) { return refused; });
        const auto before = mouse_->memory();
        const auto frames = mouse_->log().size();
        click("Btn_Load_1");
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_.front().contains(QStringLiteral("/settings/cpi.count: give a level count from 2 to 7")),
                 qPrintable(messages_.front()));
        QCOMPARE(mouse_->log().size(), frames);
        QCOMPARE(mouse_->memory(), before);

        // Factory image 2 as a JSON profile: the mouse holds its 2048 bytes afterwards.
        messages_.clear();
        const QString shared = writeJson(QStringLiteral("shared.json"), document.str());
        QVERIFY(!shared.isEmpty());
        window_->setFileChooser([&](app::TForm1::FileDialogKind) { return shared; });
        click("Btn_Load_1");
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(QLatin1Char('|'))));
        QCOMPARE(mouse_->memory(), config::factoryImage(2));
    }

    void reassignedButtonReachesTheMouse() {
        readMouse();
        click("Btn_Second_1");
        QCOMPARE(window_->currentPage(), Page::Game);
        // Button 4 of the game page: its label, the special keys, the CPI keys, "CPI +".
        click("Key4");
        QVERIFY(!window_->findChild<QWidget*>(QStringLiteral("Pnl_Main"))->isHidden());
        hover("Key_Special");
        hover("Key_CPIKey");
        QVERIFY(!window_->findChild<QWidget*>(QStringLiteral("Pnl_CPIKey"))->isHidden());
        click("Key_CPII");
        QCOMPARE(label("Key4")->text(), textOf(1, "Str232"));
        QCOMPARE(window_->state().gameCodes[3].text(), std::string("070000"));
        click("Btn_Apply_1");
        QVERIFY(messages_.isEmpty());
        QCOMPARE(mouse_->memory()[0x064], std::uint8_t{0x07});
        QCOMPARE(mouse_->memory()[0x065], std::uint8_t{0x00});
        QCOMPARE(mouse_->memory()[0x066], std::uint8_t{0x00});
        // A fresh read shows it again, and the profile checksum was renewed.
        window_->Btn_Read_0Click();
        QCOMPARE(window_->state().gameCodes[3].text(), std::string("070000"));
        config::DataBuf check;
        QVERIFY(!check.loadFromImage(mouse_->memory()).profile);
        // The engineer page shows the same function on its game-mode button 4.
        QCOMPARE(window_->findChild<QPushButton*>(QStringLiteral("btn_Key204"))->text(), textOf(1, "Str232"));
    }

    void recordedMacroReachesTheMouse() {
        readMouse();
        click("Btn_Macro_1");
        QCOMPARE(window_->currentPage(), Page::Macro);
        auto& page = window_->macroPage();
        testing::ScriptedSource* source = nullptr;
        page.setSourceFactory([&source](QObject* parent) {
            auto played = std::make_unique<testing::ScriptedSource>(parent);
            source = played.get();
            return played;
        });
        // A new macro, recorded: A with 120 ms held, then a right click.
        page.Btn_NewClick();
        page.nameConfirmed(QStringLiteral("Reload"));
        const int entry = page.selectedEntry();
        QVERIFY(entry >= 0);
        click("Btn_Start");
        QVERIFY(source != nullptr);
        source->key(0x41, true, 1000);
        source->key(0x41, false, 1120);
        source->button(0x02, true, 1400);
        source->button(0x02, false, 1460);
        click("Btn_Start");
        QVERIFY(!page.recording());
        const macros::MacroContent recorded = window_->macroLibrary().library().entry(entry).content;
        macros::MacroContent expected{};
        QVERIFY(macros::encodeEventList({"10", "1 A CODE:8204", "0 120", "2 A CODE:0204", "0 280",
                                         "1 RightKey CODE:00A2", "0 60", "2 RightKey CODE:0022"},
                                        macros::ReleaseMode::Continue, expected)
                    .ok());
        QCOMPARE(recorded, expected);

        // Bound to button 3 of the office page through the base macro list, and applied.
        click("Btn_Main_1");
        click("Key3");
        hover("Key_Macro");
        auto* list = window_->findChild<QListWidget*>(QStringLiteral("LB_Name"));
        QVERIFY(list->isVisible());
        QCOMPARE(list->item(entry)->text(), QStringLiteral("Reload"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(entry)).center());
        QCOMPARE(label("Key3")->text(), QStringLiteral("Reload"));
        click("Btn_Apply_1");
        QVERIFY(messages_.isEmpty());
        // Slot 1 of the mouse's macro area holds the name and the content byte for byte.
        const auto& memory = mouse_->memory();
        const auto name = *macros::nameFromUtf8("Reload").name;
        QVERIFY(std::equal(name.begin(), name.end(), memory.begin() + 0x100));
        QVERIFY(std::equal(expected.begin(), expected.end(), memory.begin() + 0x120));
        QCOMPARE(memory[0x046], std::uint8_t{0x06});
        QCOMPARE(memory[0x047], std::uint8_t{0x01});
        QCOMPARE(memory[0x048], std::uint8_t{0x21});
    }

    void confirmedGunReachesTheMouse() {
        mouse_->memory() = config::factoryImage(2);  // key mode 2: the game page
        readMouse();
        QCOMPARE(window_->currentPage(), Page::Game);
        click("Key5");
        click("Key_FireMacro");
        QVERIFY(pageShown(5));
        QVERIFY(!pageShown(1));
        auto& page = window_->firePage();
        QCOMPARE(page.chosenGun(), 1);
        click("Btn_Fire7");
        // Record 9's release choice, changed on the page, goes with the confirmation.
        click("lbl_FireRKFS2");
        window_->generalConfig().gun7Num = 2;
        click("Btn_FireConfirm");
        QVERIFY(messages_.isEmpty());
        QVERIFY(pageShown(1));
        QVERIFY(!pageShown(5));
        QCOMPARE(label("Key5")->text(), textOf(1, "Str606"));
        const auto& memory = mouse_->memory();
        // Written at once: the fire macro table, the corrections, the colours and the fire area.
        QCOMPARE(memory[0x080 + 3 * 8], std::uint8_t{0x0B});
        QCOMPARE(memory[0x500 + 24 * 8], std::uint8_t{0x00});
        // The button's code goes with the next Apply.
        QCOMPARE(memory[0x067], config::factoryImage(2)[0x067]);
        click("Btn_Apply_1");
        QVERIFY(messages_.isEmpty());
        QCOMPARE(memory[0x067], std::uint8_t{0x0C});
        QCOMPARE(memory[0x068], std::uint8_t{0x08});
        QCOMPARE(memory[0x069], std::uint8_t{0x09});
        QCOMPARE(memory[0x500 + 24 * 8], std::uint8_t{0x00});
    }

    void failedFireWriteIsSaid() {
        mouse_->memory() = config::factoryImage(2);
        readMouse();
        click("Key5");
        click("Key_FireMacro");
        mouse_->faults().eepromFlag = false;  // the mouse no longer takes writes
        const auto before = mouse_->memory();
        click("lbl_FireRKFS1");
        click("Btn_FireConfirm");
        QCOMPARE(messages_, QStringList{textOf(1, "FireAreasNotWritten")});
        QCOMPARE(mouse_->memory(), before);
        QVERIFY(window_->DevTimer().isActive());  // polling goes on after the failed write
    }

    void fireAndEngineerUnlockShareOneCounter() {
        readMouse();
        int prompts = 0;
        QString answer = QStringLiteral("TorvaleQX");
        window_->firePage().setPasswordPrompt([&] {
            ++prompts;
            return std::optional<std::string>(answer.toStdString());
        });
        window_->engineerPage().setPasswordPrompt([&] {
            ++prompts;
            return std::optional<std::string>(answer.toStdString());
        });
        for (int k = 0; k < 4; ++k) window_->firePage().Img_Base_5DblClick();
        QCOMPARE(prompts, 0);
        window_->engineerPage().Img_Logo4DblClick();  // the fifth, on the other picture: the logo's code is asked
        QCOMPARE(prompts, 1);
        QVERIFY(!window_->engineerPage().unlockState().unlocked());  // the page's code is not the logo's
        for (int k = 0; k < 5; ++k) window_->firePage().Img_Base_5DblClick();
        QCOMPARE(prompts, 2);
        QVERIFY(window_->engineerPage().unlockState().unlocked());
        window_->engineerPage().Img_Logo4DblClick();  // any double-click locks again
        QVERIFY(!window_->engineerPage().unlockState().unlocked());
    }

    void modeSwitchOptionsAreTheEngineerPagesBoxes() {
        readMouse();
        // Factory image 1 switches key modes by the CPI key and the gun key (0x001 bits 1 and 2).
        const auto boxes = window_->findChildren<QCheckBox*>(QStringLiteral("cb_MidPress"));
        QCOMPARE(boxes.size(), 1);
        QVERIFY(!boxes.front()->isChecked());
        QVERIFY(window_->findChild<QCheckBox*>(QStringLiteral("cb_CPIPress"))->isChecked());
        QCOMPARE(picture("Img_ComboKey2"), QStringLiteral("CbS_E"));
        click("IB_ComboKey1");
        QVERIFY(boxes.front()->isChecked());
        QCOMPARE(picture("Img_ComboKey1"), QStringLiteral("CbS_E"));
        click("Btn_Apply_1");
        QCOMPARE(mouse_->memory()[0x001] & 0x07, 0x07);
    }

    void onlyLeftKeyIsKept() {
        readMouse();
        click("Key1");
        hover("Key_Standard");
        click("Key_Right");
        QCOMPARE(messages_, QStringList{textOf(1, "Str108")});
        QCOMPARE(label("Key1")->text(), textOf(1, "Str210"));
        click("Btn_Apply_1");
        QCOMPARE(mouse_->memory()[0x040], std::uint8_t{0x01});
        QCOMPARE(mouse_->memory()[0x041], std::uint8_t{0x01});
        QCOMPARE(mouse_->memory()[0x042], std::uint8_t{0x00});
    }

    // Every way of starting a transfer waits while one runs: a second write inside the first once sent
    // its chunks after the mouse had left the configuration mode.
    void secondTransferWaitsForTheFirst() {
        readMouse();
        mouse_->clearLog();
        click("Btn_Apply_1");
        const auto framesOfOneApply = mouse_->sentFrames().size();
        QVERIFY(framesOfOneApply > 342);

        mouse_->clearLog();
        int fileDialogs = 0;
        window_->setFileChooser([&](app::TForm1::FileDialogKind) {
            ++fileDialogs;
            return QString();
        });
        bool tried = false;
        QTimer poke;
        poke.setInterval(0);
        connect(&poke, &QTimer::timeout, window_.get(), [&] {
            if (tried || mouse_->sentFrames().size() < 100) return;  // wait until the write is under way
            tried = true;
            auto& engineer = window_->engineerPage();
            emit engineer.writeClicked();
            emit engineer.saveClicked();
            emit engineer.loadClicked();
            emit engineer.defaultClicked();
            click("Btn_Read_2");
            click("Btn_Confirm1_3");
            click("Btn_Lang3_1");
            window_->switchPage(Page::Advanced);
            window_->DevTimerTimer();
        });
        poke.start();
        click("Btn_Apply_1");
        poke.stop();
        QVERIFY(tried);
        QCOMPARE(mouse_->sentFrames().size(), framesOfOneApply);
        QCOMPARE(fileDialogs, 0);
        QCOMPARE(window_->language(), 1);
        QCOMPARE(window_->currentPage(), Page::Office);
        QVERIFY(!window_->transferRunning());
        QVERIFY(messages_.isEmpty());
        QVERIFY(window_->engineerPage().isEnabled());
    }

    // A second click or key on a command during its press delay (before its write begins) does nothing:
    // the mouse is written once.
    void secondPressDuringThePressDelayWritesOnce_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reference");  ///< a command that writes the same, clicked once
        QTest::addColumn<bool>("byKey");         ///< the second press is Enter on the focused caption
        QTest::newRow("Apply clicked twice") << "Btn_Apply_1"
                                             << "Btn_Apply_1" << false;
        QTest::newRow("Apply, then Enter") << "Btn_Apply_1"
                                           << "Btn_Apply_1" << true;
        QTest::newRow("Confirm") << "Btn_Confirm_1"
                                 << "Btn_Apply_1" << false;
        QTest::newRow("Confirm 1") << "Btn_Confirm1_1"
                                   << "Btn_Confirm1_1" << false;
        QTest::newRow("built-in defaults") << "Btn_Default"
                                           << "Btn_Default" << false;
    }
    void secondPressDuringThePressDelayWritesOnce() {
        QFETCH(QString, command);
        QFETCH(QString, reference);
        QFETCH(bool, byKey);
        readMouse();
        window_->SwitchLanguage(3);  // Confirm 1 is shown in this language's layout
        const auto press = [&](const QString& name) {
            if (name == QLatin1String("Btn_Default")) {
                window_->switchPage(Page::Engineer);
                QTest::mouseClick(window_->findChild<QPushButton*>(name), Qt::LeftButton);
            } else {
                click(name);
            }
        };
        mouse_->clearLog();
        press(reference);
        const auto once = mouse_->sentFrames().size();
        QVERIFY(once > 342);

        mouse_->clearLog();
        bool pressedAgain = false;
        std::size_t framesBeforeSecond = 0;
        QTimer poke;
        poke.setInterval(0);
        connect(&poke, &QTimer::timeout, window_.get(), [&] {
            if (pressedAgain) return;
            pressedAgain = true;
            framesBeforeSecond = mouse_->sentFrames().size();
            if (byKey) {
                label(command)->setFocus(Qt::TabFocusReason);
                QTest::keyClick(label(command), Qt::Key_Return);
            } else {
                press(command);
            }
        });
        poke.start();
        press(command);
        poke.stop();
        QVERIFY(pressedAgain);
        QCOMPARE(framesBeforeSecond, std::size_t{0});  // still in the press delay
        QCOMPARE(mouse_->sentFrames().size(), once);
        QVERIFY(messages_.isEmpty());
        if (command == QLatin1String("Btn_Confirm_1")) QTRY_VERIFY(!window_->isVisible());  // Confirm still closes
    }

    // A close request while the mouse is written lets the write end (every chunk, the check, reload and
    // leave), then the window closes.
    void closeRequestWaitsForTheWrite_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("the window's close()") << 0;
        QTest::newRow("window manager (the native window's close)") << 1;
        QTest::newRow("the application quits") << 2;
        QTest::newRow("SIGTERM") << 3;
        QTest::newRow("SIGINT") << 4;
    }
    void closeRequestWaitsForTheWrite() {
        QFETCH(int, way);
        readMouse();
        mouse_->clearLog();
        click("Btn_Apply_1");
        const auto reference = mouse_->sentFrames();
        QVERIFY(reference.size() > 342);

        const app::CloseRequests requests(*window_);
        QVERIFY(requests.installed());
        mouse_->clearLog();
        bool asked = false;
        QString note;
        QTimer poke;
        poke.setInterval(0);
        connect(&poke, &QTimer::timeout, window_.get(), [&] {
            if (mouse_->sentFrames().size() < 60) return;  // the write is under way
            if (asked) {
                if (note.isEmpty()) note = window_->loadingWindow()->closingNote();
                return;
            }
            asked = true;
            switch (way) {
                case 0: window_->close(); break;
                case 1: window_->windowHandle()->close(); break;
                case 2: {
                    QEvent quit(QEvent::Quit);
                    QCoreApplication::sendEvent(qApp, &quit);
                    break;
                }
                case 3: std::raise(SIGTERM); break;
                case 4: std::raise(SIGINT); break;
            }
        });
        poke.start();
        click("Btn_Apply_1");
        poke.stop();
        QVERIFY(asked);
        QCOMPARE(mouse_->sentFrames(), reference);
        QVERIFY(messages_.isEmpty());
        QCOMPARE(note, textOf(1, "ClosesAfterTransfer"));  // in the window's language
        QTRY_VERIFY(!window_->isVisible());
    }

    // The user tabbed onto Apply on the office page, then went on with the mouse: the macro page, a new
    // macro by name. When the window is active again, one Enter must not write the mouse or close it.
    void strayEnterAfterTheMacroNameDialogWritesNothing() {
        readMouse();
        tabOntoApply();
        click("Btn_Macro_1");
        QCOMPARE(window_->currentPage(), Page::Macro);
        click("Btn_New");
        QDialog* dialog = nullptr;
        for (auto* open : window_->findChildren<QDialog*>(QStringLiteral("TForm3"))) {
            if (open->isVisible()) dialog = open;
        }
        QVERIFY(dialog != nullptr);
        activate(dialog);
        auto* field = dialog->findChild<QLineEdit*>();
        QTest::keyClicks(field, QStringLiteral("m1"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());
        QVERIFY(window_->macroLibrary().library().rows().back() == "m1");
        strayEnterAfterTheDialogWritesNothing();
    }

    // The same on the Advanced page: a lamp colour picked in the palette picker.
    void strayEnterAfterAColourIsPickedWritesNothing() {
        mouse_->memory()[0x000] |= 0x80;  // the normal lamp: its colours come from the palette picker
        readMouse();
        tabOntoApply();
        click("Btn_Adv_1");
        QCOMPARE(window_->currentPage(), Page::Advanced);
        click("lbl_DPI1Col");
        auto* picker = window_->findChild<QDialog*>(QStringLiteral("TForm4"));
        QVERIFY(picker != nullptr && picker->isVisible());
        activate(picker);
        QTest::mouseClick(picker->findChild<QLabel*>(QStringLiteral("lbl_DPI4Col")), Qt::LeftButton);
        QTest::mouseClick(picker->findChild<QLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
        QTRY_VERIFY(!picker->isVisible());
        QCOMPARE(window_->engineerPage().cpiControls().levels[0].colour->currentIndex(), 3);
        strayEnterAfterTheDialogWritesNothing();
    }

    // A focused control that is hidden or disabled hands the focus on; it never lands on a command
    // that writes the mouse. Tab still reaches the commands.
    void focusNeverMovesOntoAWriteByItself_data() {
        QTest::addColumn<bool>("hide");
        QTest::newRow("hidden") << true;
        QTest::newRow("disabled") << false;
    }
    void focusNeverMovesOntoAWriteByItself() {
        QFETCH(bool, hide);
        readMouse();
        activate(window_.get());
        click("Btn_Adv_1");
        QTest::keyClick(window_.get(), Qt::Key_Tab);  // the captions take the focus from the first Tab on
        // The control just before Confirm in the Tab order of the Advanced page.
        auto* confirm = label("Btn_Confirm_2");
        QWidget* before = confirm->previousInFocusChain();
        while (!before->isVisible() || (before->focusPolicy() & Qt::TabFocus) == 0)
            before = before->previousInFocusChain();
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), confirm);  // the user's own Tab reaches it
        before->setFocus(Qt::BacktabFocusReason);
        if (hide) {
            before->hide();
        } else {
            before->setEnabled(false);
        }
        QVERIFY2(!writesMouse(QApplication::focusWidget()), qPrintable(QApplication::focusWidget()->objectName()));
        mouse_->clearLog();
        strayEnter();
        QVERIFY(mouse_->sentFrames().empty());
        QVERIFY(window_->isVisible());
    }

    // The user's files that cannot be used are said once, after the window is shown, in its language,
    // with what the editor does instead; the files stay as they are.
    void brokenUserFilesAreSaidOnce_data() {
        QTest::addColumn<int>("broken");
        QTest::addColumn<QString>("textKey");
        QTest::addColumn<QString>("path");  ///< under the data home
        QTest::newRow("library is a folder") << int{BrokenFile::LibraryFolder} << "MacroLibraryUnreadable"
                                             << "kqm2710-editor/KQM2710-Macro.bin";
        QTest::newRow("library is a FIFO") << int{BrokenFile::LibraryFifo} << "MacroLibraryUnreadable"
                                           << "kqm2710-editor/KQM2710-Macro.bin";
        QTest::newRow("library of other bytes") << int{BrokenFile::LibraryGarbage} << "MacroLibraryDamaged"
                                                << "kqm2710-editor/KQM2710-Macro.bin";
        QTest::newRow("script file is a folder") << int{BrokenFile::ScriptFolder} << "ScriptFileUnreadable"
                                                 << "kqm2710-editor/KQM2710 Fire Macro.bin";
        QTest::newRow("data folder is a file") << int{BrokenFile::DataFolderFile} << "DataFolderUnusable"
                                               << "kqm2710-editor";
        QTest::newRow("data folder is read-only") << int{BrokenFile::DataFolderReadOnly} << "DataFolderUnusable"
                                                  << "kqm2710-editor";
    }
    void brokenUserFilesAreSaidOnce() {
        QFETCH(int, broken);
        QFETCH(QString, textKey);
        QFETCH(QString, path);
        if (broken == BrokenFile::DataFolderReadOnly && ::geteuid() == 0) QSKIP("root writes into a read-only folder");
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("kqm2710-editor"));
        const QString target = home.filePath(path);
        QByteArray garbage(25600, '\0');
        for (int i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
        const auto writeFile = [](const QString& name, const QByteArray& bytes) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        if (broken != BrokenFile::DataFolderFile) QVERIFY(QDir().mkpath(folder));
        switch (broken) {
            case BrokenFile::LibraryFolder:
            case BrokenFile::ScriptFolder: QVERIFY(QDir().mkpath(target)); break;
            case BrokenFile::LibraryFifo: QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0); break;
            case BrokenFile::LibraryGarbage: writeFile(target, garbage); break;
            case BrokenFile::DataFolderFile: writeFile(target, "not a folder"); break;
            case BrokenFile::DataFolderReadOnly:
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
                break;
        }
        const auto stateOf = [](const QString& name) {
            const QFileInfo info(name);
            QFile file(name);
            const QByteArray bytes = info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return QStringList{QString::number(info.isDir()), QString::number(info.isFile()),
                               QString::number(static_cast<int>(info.permissions())),
                               QString::fromLatin1(bytes.toHex())};
        };
        const QStringList before = stateOf(target);

        const QByteArray previousHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        window_.reset();
        messages_.clear();
        window_ = std::make_unique<app::TForm1>(*transport_, sleeper_);
        qputenv("XDG_DATA_HOME", previousHome);
        window_->setMessageHandler([this](const QString& text) { messages_ << text; });
        window_->DevTimer().stop();
        QVERIFY(messages_.isEmpty());  // nothing before the window is shown
        window_->show();
        QTRY_COMPARE(messages_.size(), 1);
        const QString text = textOf(1, textKey.toLatin1().constData());
        QVERIFY2(messages_.front().startsWith(text.left(text.indexOf(QLatin1Char('%')))),
                 qPrintable(messages_.front()));
        QVERIFY2(messages_.front().contains(QDir::cleanPath(target)), qPrintable(messages_.front()));
        QVERIFY(window_->isVisible());
        for (int round = 0; round < 5; ++round) QApplication::processEvents();
        QCOMPARE(messages_.size(), 1);  // once
        QCOMPARE(stateOf(target), before);

        if (broken == BrokenFile::LibraryGarbage) {
            // The user adds a macro: the damaged file goes aside first, and the window says where.
            messages_.clear();
            readMouse();
            click("Btn_Macro_1");
            click("Btn_New");
            for (auto* dialog : window_->findChildren<QDialog*>(QStringLiteral("TForm3"))) {
                if (!dialog->isVisible()) continue;
                QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("m1"));
                QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return);
            }
            QCOMPARE(messages_.size(), 1);
            const QString aside = window_->macroLibrary().keptAside().c_str();
            QVERIFY(QFileInfo(aside).fileName().startsWith(QStringLiteral("KQM2710-Macro.bin.broken-")));
            QCOMPARE(messages_.front(), textOf(1, "MacroLibraryKeptAside").arg(aside));
            QCOMPARE(stateOf(aside), before);
            QCOMPARE(window_->macroLibrary().library().rows().back(), std::string("m1"));
        }
        if (broken == BrokenFile::DataFolderReadOnly)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The message box grows for a long text (several files said at once): nothing of it is cut off.
    void longMessagesAreShownWhole() {
        for (int language = 1; language <= 3; ++language) {
            window_->SwitchLanguage(language);
            const QString folder = QStringLiteral("/home/someone/.local/share/kqm2710-editor");
            const QString text = window_->langText("MacroLibraryDamaged").arg(folder + "/KQM2710-Macro.bin") + "\n\n" +
                                 window_->langText("ScriptFileUnreadable").arg(folder + ": Is a directory") + "\n\n" +
                                 window_->langText("DataFolderUnusable").arg(folder + ": Permission denied");
            const auto dialog = window_->messageDialog(text);
            const auto* message = dialog->findChild<QLabel*>(QStringLiteral("lbl_Message"));
            const auto* ok = dialog->findChild<QLabel*>(QStringLiteral("Btn_OK"));
            QVERIFY(message->height() >= message->heightForWidth(message->width()));
            QVERIFY(message->geometry().bottom() < ok->geometry().top());
            QVERIFY(dialog->rect().contains(ok->geometry()));
        }
        // A short text keeps the picture's size.
        const auto shortOne = window_->messageDialog(window_->langText("Str109"));
        QCOMPARE(shortOne->size(), window_->pictures().pixmap(QStringLiteral("Msg")).size());
    }

    // The gun option follows the page shown, also when a shown image chooses it.
    void gunOptionFollowsTheKeyModePage() {
        mouse_->memory() = config::factoryImage(2);  // key mode 2
        readMouse();
        QCOMPARE(window_->currentPage(), Page::Game);
        QVERIFY(label("IB_ComboKey3")->isVisible());
        click("Btn_Confirm1_1");  // factory image 1: key mode 1
        QCOMPARE(window_->currentPage(), Page::Office);
        QVERIFY(!label("IB_ComboKey3")->isVisible());
    }

    void engineerControlsCloseTheMenu() {
        readMouse();
        window_->switchPage(Page::Engineer);
        auto* key = window_->findChild<QPushButton*>(QStringLiteral("btn_Key103"));
        auto* menu = window_->findChild<QWidget*>(QStringLiteral("Pnl_Main"));
        for (const char* control : {"edt_VendorID", "cb_CPI2", "rb_LEDOn", "cb_MidPress"}) {
            QTest::mouseClick(key, Qt::LeftButton);
            QVERIFY(menu->isVisible());
            auto* widget = window_->findChild<QWidget*>(QLatin1String(control));
            QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(4, 4));
            QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(4, 4));
            QVERIFY2(!menu->isVisible(), control);
            if (auto* list = qobject_cast<QComboBox*>(widget)) list->hidePopup();
        }
        // The engineer menu shows its last rows whatever the game page's gun option says.
        window_->generalConfig().gdEnable = 0;
        QTest::mouseClick(key, Qt::LeftButton);
        QCOMPARE(menu->height(), 194);
    }

    // A mouse whose ids were refused is not shown: Apply and Confirm would write factory image 1 over it.
    void refusedMouseIsNotOverwritten() {
        mouse_->memory()[0x036] = 0x12;
        mouse_->memory()[0x200] = 0x34;
        const auto before = mouse_->memory();
        window_->DevTimerTimer();
        QCOMPARE(messages_, QStringList{textOf(1, "Str107")});
        for (const char* command : {"Btn_Apply_1", "Btn_Confirm_2"}) {
            messages_.clear();
            click(command);
            QCOMPARE(messages_, QStringList{textOf(1, "Str107")});
            QCOMPARE(mouse_->memory(), before);
        }
        QVERIFY(window_->isVisible());
        emit window_->engineerPage().defaultClicked();
        QCOMPARE(mouse_->memory(), before);
        // Restoring a factory image is the way back.
        messages_.clear();
        click("Btn_Confirm1_1");
        QVERIFY(messages_.isEmpty());
        QCOMPARE(mouse_->memory(), config::factoryImage(1));
    }

    void scriptListsFollowTheFile() {
        const QString file =
            QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/kqm2710-editor/KQM2710 Fire Macro.bin");
        auto writeScripts = [&](int used) {
            QByteArray bytes(30, '\0');
            for (int slot = 0; slot < used; ++slot)
                bytes.replace(qsizetype{3} * slot, 3, QByteArray::fromHex("0C0102"));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write(bytes), qint64{30});
        };
        writeScripts(1);
        init();  // a window that reads the file at start
        auto* names = window_->findChild<QListWidget*>(QStringLiteral("LB_ScriptName"));
        QCOMPARE(names->count(), 1);
        QCOMPARE(names->item(0)->text(), QStringLiteral("Fire Macro1"));
        // The mouse goes away: the lists start again from the file.
        writeScripts(2);
        window_->ShowDeviceLost();
        QCOMPARE(names->count(), 2);
        QCOMPARE(window_->findChild<QListWidget*>(QStringLiteral("LB_Script"))->count(), 2);
        QVERIFY(QFile::remove(file));
    }

    // A read the mouse refused never becomes the window's image.
    void failedReadKeepsTheWindow() {
        readMouse();
        const auto shown = window_->state().image;
        mouse_->memory()[0x006] = 0x02;
        mouse_->faults().refuseOnly = static_cast<std::uint8_t>(device::Command::ReadSetup);
        mouse_->faults().refuseNext = 1000;
        click("Btn_Read_1");
        QCOMPARE(messages_, QStringList{textOf(1, "Str109")});
        QCOMPARE(window_->state().image, shown);
        QVERIFY(!window_->transferRunning());
        QVERIFY(!blockersShown());

        // The mouse goes away in the middle of the whole read.
        messages_.clear();
        mouse_->faults().refuseNext = 0;
        mouse_->faults().unplugAfterFrames = static_cast<int>(mouse_->log().size()) + 300;
        click("Btn_Read_1");
        QCOMPARE(messages_, QStringList{textOf(1, "Str109")});
        QCOMPARE(window_->state().image, shown);
    }

    // Every report exchanged with the mouse goes to the device log category, as hex.
    void reportsAreLogged() {
        QStringList lines;
        static QStringList* sink = nullptr;
        sink = &lines;
        QLoggingCategory::setFilterRules(QStringLiteral("kqm.device.debug=true"));
        const auto previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
                if (QLatin1String(context.category) == QLatin1String("kqm.device")) *sink << text;
            });
        readMouse();
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QStringLiteral("kqm.device.debug=false"));
        QVERIFY2(lines.size() > 2 * 342, qPrintable(QString::number(lines.size())));  // at least the read chunks
        QCOMPARE(lines.front(), QStringLiteral("> 04 01 00 00 00 00 00 00 (sent)"));
        QVERIFY(lines.contains(QStringLiteral("< 04 01 00 00 00 00 00 CC (8 bytes)")));
    }

    void titleIsTheLanguagesTitleAlone() {
        for (int language : {3, 2}) {
            window_->languageButtonClicked(language);
            const QString title = QString::fromStdString(skin::LanguageTables::builtIn().title(language));
            QCOMPARE(window_->windowTitle(), title);
            // The desktop adds the application's name to a title unless it is that name.
            QCOMPARE(QGuiApplication::applicationDisplayName(), title);
        }
    }

    // Saving re-reads the mouse and shows page 1: the window takes the skinned size and shape again.
    void engineerSaveReturnsToTheSkinnedWindow() {
        QTemporaryDir dir;
        mouse_->memory() = config::factoryImage(2);  // key mode 2
        readMouse();
        window_->switchPage(Page::Engineer);
        QCOMPARE(window_->width(), 1076);
        window_->setFileChooser([&](app::TForm1::FileDialogKind) { return dir.filePath(QStringLiteral("p.bin")); });
        emit window_->engineerPage().saveClicked();
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("p.bin"))));
        QVERIFY(pageShown(1));
        QCOMPARE(window_->size(), window_->skinSize());
        QVERIFY(!window_->mask().isEmpty());
    }

    void engineerApplyLeavesTheApplyPicturesNormal() {
        readMouse();
        window_->switchPage(Page::Engineer);
        emit window_->engineerPage().writeClicked();
        QVERIFY(messages_.isEmpty());
        for (int copy = 1; copy <= 4; ++copy)
            QCOMPARE(picture(QStringLiteral("Img_Apply_%1").arg(copy)), QStringLiteral("BtnS_01"));
    }

    void engineerButtonLeavesTheTitleFree() {
        window_->generalConfig().engineerEnable = 1;
        for (int language = 1; language <= 3; ++language) {
            window_->languageButtonClicked(language);
            const QRect button = label(QStringLiteral("Img_Engineer_%1").arg(language))->geometry();
            QVERIFY(!label(QStringLiteral("Img_Engineer_%1").arg(language))->isHidden());
            QVERIFY2(button.left() > window_->skinSize().width() / 2, "the title takes the left of the title bar");
            QVERIFY(button.bottom() < 60);
            QVERIFY(!button.intersects(label(QStringLiteral("Img_Mini_%1").arg(language))->geometry()));
        }
    }

    void windowIsCutToTheSkin() {
        const QImage background = window_->pictures().image(QStringLiteral("L1_BackGround"));
        if (background.isNull()) QSKIP("the skin has no background picture yet");
        QCOMPARE(window_->size(), background.size());
        const QRegion mask = window_->mask();
        bool sawMaroon = false;
        for (int y = 0; y < background.height(); y += 7) {
            for (int x = 0; x < background.width(); x += 7) {
                const bool maroon = (background.pixel(x, y) & 0xFFFFFF) == skin::kSeeThroughColour;
                sawMaroon = sawMaroon || maroon;
                QCOMPARE(mask.contains(QPoint(x, y)), !maroon);
            }
        }
        QVERIFY(sawMaroon);
        // Drawn with alpha (as on Wayland and composited X11): the corners are see-through, not maroon.
        QVERIFY(window_->testAttribute(Qt::WA_TranslucentBackground));
        const QImage drawn = window_->grab().toImage();
        QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(drawn.pixel(drawn.width() - 1, drawn.height() - 1)), 0);
        QCOMPARE(qAlpha(drawn.pixel(drawn.width() / 2, 2)), 255);
    }
};

/// Receives the addresses the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

class ShapeAndInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void webButtonOnlyChangesItsPictureWhenDisabled() {
        device::VirtualTransport transport;
        device::CountingSleeper sleeper;
        app::TForm1 window(transport, sleeper);
        window.setMessageHandler([](const QString&) {});
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QVERIFY(!window.generalConfig().webOpensAddress());
        auto* web = window.findChild<QLabel*>(QStringLiteral("Btn_Web_1"));
        QTest::mouseClick(web, Qt::LeftButton);
        QCOMPARE(skin::SkinPictures::shownName(window.findChild<QLabel*>(QStringLiteral("Img_Web_1"))),
                 QStringLiteral("WebS_02"));
        window.generalConfig().webEnable = 1;
        QTest::mouseClick(web, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.front().toString(), QString::fromStdString(window.generalConfig().web));
    }

    void hoveredCaptionRollsWhenEnabled() {
        QLabel label(QStringLiteral("Apply"));
        skin::CaptionRoller roller(true);
        roller.enter(&label);
        QVERIFY(roller.timer().isActive());
        QCOMPARE(roller.timer().interval(), 200);
        roller.tick();
        QCOMPARE(label.text(), QStringLiteral("pply    A"));
        roller.tick();
        QCOMPARE(label.text(), QStringLiteral("ply    Ap"));
        roller.leave();
        QCOMPARE(label.text(), QStringLiteral("Apply"));
        QVERIFY(!roller.timer().isActive());

        skin::CaptionRoller still(false);  // the shipped configuration: the timer runs, nothing moves
        still.enter(&label);
        still.tick();
        QCOMPARE(label.text(), QStringLiteral("Apply"));
    }

    void shapeLeavesOutMaroon() {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(QColor(0x80, 0x00, 0x00));
        image.setPixel(3, 4, qRgb(0x81, 0, 0));  // near maroon is not see-through
        for (int x = 10; x < 15; ++x) image.setPixel(x, 9, qRgb(10, 20, 30));
        const QRegion region = skin::shapeOf(image);
        QVERIFY(region.contains(QPoint(3, 4)));
        QVERIFY(region.contains(QPoint(12, 9)));
        QVERIFY(!region.contains(QPoint(0, 0)));
        QVERIFY(!region.contains(QPoint(9, 9)));
        QCOMPARE(region.boundingRect(), QRect(3, 4, 12, 6));

        // The skin's backgrounds and a picture with holes in several rows: the same region as one made
        // row by row, pixel run by pixel run.
        QImage holes(30, 12, QImage::Format_RGB32);
        holes.fill(qRgb(40, 40, 40));
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 30; ++x) {
                if ((x + y < 4) || (x > 12 && x < 15 && y > 2 && y < 9) || (y == 11 && x > 26))
                    holes.setPixel(x, y, qRgb(0x80, 0, 0));
            }
        }
        const skin::SkinPictures skinPictures;
        for (const QImage& picture : {holes, skinPictures.image(QStringLiteral("L1_BackGround")),
                                      skinPictures.image(QStringLiteral("L3_BackGround"))}) {
            const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
            QRegion rowByRow;
            for (int y = 0; y < rgb.height(); ++y) {
                for (int x = 0; x < rgb.width();) {
                    const auto shown = [&](int at) { return (rgb.pixel(at, y) & 0xFFFFFF) != skin::kSeeThroughColour; };
                    int end = x + 1;
                    while (end < rgb.width() && shown(end) == shown(x)) ++end;
                    if (shown(x)) rowByRow += QRect(x, y, end - x, 1);
                    x = end;
                }
            }
            QVERIFY(!rowByRow.isEmpty());
            QVERIFY(skin::shapeOf(picture).xored(rowByRow).isEmpty());
        }
    }

    // The socket lies in a folder only this user can enter, one per program; a shared folder is never used.
    void socketLivesInAPrivateFolder() {
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QCOMPARE(app::SingleInstance::socketPath(QStringLiteral("kqm2710-editor")),
                 runtime.path() + QStringLiteral("/kqm2710-editor.socket"));
        QVERIFY(app::SingleInstance::socketPath(QStringLiteral("kqm2710-editor-demo")) !=
                app::SingleInstance::socketPath(QStringLiteral("kqm2710-editor")));

        // A runtime folder others may enter (the shared temporary folder) is not taken.
        QTemporaryDir shared;
        QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
        QTemporaryDir cache;
        qputenv("XDG_RUNTIME_DIR", shared.path().toLocal8Bit());
        qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
        const QString path = app::SingleInstance::socketPath(QStringLiteral("kqm2710-editor"));
        QCOMPARE(path, cache.path() + QStringLiteral("/kqm2710-editor/kqm2710-editor.socket"));
        QCOMPARE(QFileInfo(QFileInfo(path).path()).permissions() & 0x0077, QFileDevice::Permissions());
        app::SingleInstance first(path);
        QVERIFY(first.listen());
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        qputenv("XDG_CACHE_HOME", oldCache);
    }

    void secondStartHandsOverToTheFirst() {
        const QString name = QStringLiteral("kqm2710-test-%1").arg(QCoreApplication::applicationPid());
        app::SingleInstance first(name);
        QVERIFY(!first.handOverToRunningCopy());  // nobody there yet
        QVERIFY(first.listen());
        int raised = 0;
        connect(&first, &app::SingleInstance::raiseRequested, this, [&] { ++raised; });
        app::SingleInstance second(name);
        QVERIFY(second.handOverToRunningCopy());
        QTRY_COMPARE(raised, 1);
        QVERIFY(second.handOverToRunningCopy());  // and again, for each later start
        QTRY_COMPARE(raised, 2);
    }

    // A socket left behind by a copy that crashed answers nobody: the next copy starts and takes its place.
    void aSocketLeftBehindIsTakenOver() {
        QTemporaryDir runtime;
        const QString path = runtime.filePath(QStringLiteral("editor.socket"));
        {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray native = QFile::encodeName(path);
            std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
            QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
            ::close(fd);  // the file stays, nobody listens
        }
        QVERIFY(QFileInfo::exists(path));
        app::SingleInstance next(path);
        QVERIFY(!next.handOverToRunningCopy());
        QVERIFY(next.listen());
        int raised = 0;
        connect(&next, &app::SingleInstance::raiseRequested, this, [&] { ++raised; });
        QVERIFY(app::SingleInstance(path).handOverToRunningCopy());
        QTRY_COMPARE(raised, 1);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The window keeps its macro library and scripts in the user's data folder, and the backups of the mouse
    // in the user's state folder: private ones here.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", (data.path() + QStringLiteral("/state")).toLocal8Bit());
    int failures = 0;
    {
        TForm1Test test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        ShapeAndInstanceTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

#include "TForm1Test.moc"
