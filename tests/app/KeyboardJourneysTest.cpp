// The user's journeys through the real, shown window with the keyboard alone: keys go to the window as
// the keyboard sends them (to the widget holding the focus), from the window's own focus on, and what
// they set reaches the virtual mouse through Apply, reached with Tab and pressed with Enter.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

#include "app/TForm1.h"
#include "config/DataBuf.h"
#include "config/ParameterLayout.h"
#include "config/Parameters.h"
#include "desktop/FakeDesktop.h"
#include "desktop/ui/DesktopRows.h"
#include "macros/PcMacroLibrary.h"
#include "skin/LanguageTables.h"
#include "skin/ui/StepBar.h"
#include "support/WindowOnVirtualMouse.h"

using namespace kqm;
using app::Page;

namespace {

QString english(const char* key) { return QString::fromStdString(skin::LanguageTables::builtIn().langText(3, key)); }

/// Tab presses that pass every control of a page and the command row.
constexpr int kMostTabs = 400;

}  // namespace

class KeyboardJourneysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::WindowOnVirtualMouse> held_;

    [[nodiscard]] app::TForm1& window() const { return *held_->window; }
    [[nodiscard]] static QWidget* focused() { return QApplication::focusWidget(); }
    [[nodiscard]] static QString focusedName() { return focused() != nullptr ? focused()->objectName() : QString(); }

    /// A key as the keyboard sends it to the active window.
    static void press(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }
    void press(Qt::Key key) const { press(held_->window.get(), key); }
    void press(const QList<Qt::Key>& keys) const {
        for (const Qt::Key key : keys) press(key);
    }
    /// Tab until the focus is on the control `name` (or, with `copies`, the shown copy of a command row
    /// caption whose names start with it); false when Tab never gets there.
    [[nodiscard]] bool tabTo(const QString& name, bool copies = false) const {
        return tabTo(held_->window.get(), name, copies);
    }
    /// The same in `window` (a dialog).
    [[nodiscard]] static bool tabTo(QWidget* window, const QString& name, bool copies = false) {
        for (int n = 0; n < kMostTabs; ++n) {
            if ((copies ? focusedName().startsWith(name) : focusedName() == name) && focused()->isVisible() &&
                focused()->window() == window)
                return true;
            press(window, Qt::Key_Tab);
        }
        return false;
    }
    /// The user's Tab onto Apply of the page shown and Enter on it.
    void applyByKeyboard() {
        QVERIFY2(tabTo(QStringLiteral("Btn_Apply_"), true), "Tab never reaches Apply");
        held_->mouse->clearLog();
        press(Qt::Key_Return);
        QVERIFY2(held_->messages.isEmpty(), qPrintable(held_->messages.join(QLatin1Char('|'))));
        QVERIFY(!held_->mouse->sentFrames().empty());
    }
    /// The page switch of the command row by keyboard: Tab onto its caption, Enter.
    void goToPage(const char* stem, Page page) {
        QVERIFY2(tabTo(QLatin1String(stem), true), stem);
        press(Qt::Key_Return);
        QCOMPARE(window().currentPage(), page);
    }
    [[nodiscard]] config::Parameters mouseParameters() const {
        config::DataBuf buf;
        (void)buf.loadFromImage(held_->mouse->memory());  // what it repaired does not matter: fields are compared
        return config::decode(buf);
    }

private slots:
    void init() { held_ = std::make_unique<testing::WindowOnVirtualMouse>(); }
    void cleanup() { held_.reset(); }

    // Office page: Tab to button 3's caption, the function menu by keys to "Volume +", Apply.
    void officeButtonByKeyboard() {
        QVERIFY(held_->open(config::factoryImage(1)));
        QVERIFY(QTest::qWaitForWindowActive(held_->window.get()));
        QVERIFY(tabTo(QStringLiteral("Key3")));
        press({Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
               Qt::Key_Down, Qt::Key_Return});
        QCOMPARE(window().findChild<QLabel*>(QStringLiteral("Key3"))->text(), english("Str254"));
        QCOMPARE(focusedName(), QStringLiteral("Key3"));  // back on the caption, ready for the next one
        applyByKeyboard();
        const auto& memory = held_->mouse->memory();
        QCOMPARE(memory[0x046], std::uint8_t{0x03});
        QCOMPARE(memory[0x047], std::uint8_t{0x00});
        QCOMPARE(memory[0x048], std::uint8_t{0xE9});
    }

    // Office page: button 3 gets the combination Ctrl+A from "User-defined", keys alone in its dialog too.
    void combinationByKeyboard() {
        QVERIFY(held_->open(config::factoryImage(1)));
        QVERIFY(QTest::qWaitForWindowActive(held_->window.get()));
        QVERIFY(tabTo(QStringLiteral("Key3")));
        press({Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        QPointer<QDialog> dialog = window().findChild<QDialog*>(QStringLiteral("TForm2"));
        QVERIFY(dialog != nullptr && dialog->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // The key first, then Tab to the Ctrl box, Space, Tab on to Confirm, Enter.
        press(dialog, Qt::Key_A);
        QVERIFY(tabTo(dialog, QStringLiteral("CB_Ctrl")));
        press(dialog, Qt::Key_Space);
        QVERIFY(tabTo(dialog, QStringLiteral("Btn_Confirm")));
        press(dialog, Qt::Key_Return);
        QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
        QCOMPARE(window().findChild<QLabel*>(QStringLiteral("Key3"))->text(), QStringLiteral("Ctrl+A"));
        held_->window->activateWindow();  // what the window manager does when the dialog has gone
        QVERIFY(QTest::qWaitForWindowActive(held_->window.get()));
        applyByKeyboard();
        const auto& memory = held_->mouse->memory();
        QCOMPARE(memory[0x046], std::uint8_t{0x02});
        QCOMPARE(memory[0x047], std::uint8_t{0x01});
        QCOMPARE(memory[0x048], std::uint8_t{0x04});
    }

    // Advanced page: one more CPI level and another value for level 1, by Tab and Space.
    void advancedLevelsByKeyboard() {
        QVERIFY(held_->open(config::factoryImage(1)));
        QVERIFY(QTest::qWaitForWindowActive(held_->window.get()));
        const auto before = mouseParameters();
        QVERIFY(before.levelCount < 7);
        goToPage("Btn_Adv_", Page::Advanced);
        const int added = before.levelCount + 1;
        QVERIFY(tabTo(QStringLiteral("lbl_DPI%1").arg(added)));
        press(Qt::Key_Space);
        const int step = before.levelValues[0] == 4 ? 6 : 5;  // value index step - 1
        QVERIFY(tabTo(QStringLiteral("Img_DPI1_%1").arg(step)));
        press(Qt::Key_Space);
        applyByKeyboard();
        const auto after = mouseParameters();
        QCOMPARE(int{after.levelCount}, added);
        QCOMPARE(int{after.levelValues[0]}, step - 1);
    }

    // Advanced page of the normal lamp: level 1's colour from the palette picker, by Tab and Enter there too.
    void advancedColourByKeyboard() {
        QVERIFY(held_->open(testing::imageWith([](config::DataBuf& buf) {
            config::setBit(buf.at(config::layout::kNorLedLamp.offset), config::layout::kNorLedLamp.bit);
        })));
        QVERIFY(QTest::qWaitForWindowActive(held_->window.get()));
        const int colour = mouseParameters().levelColours[0] == 3 ? 5 : 4;  // palette index colour - 1
        goToPage("Btn_Adv_", Page::Advanced);
        QVERIFY(tabTo(QStringLiteral("lbl_DPI1Col")));
        press(Qt::Key_Return);
        QPointer<QDialog> picker = window().findChild<QDialog*>(QStringLiteral("TForm4"));
        QVERIFY(picker != nullptr && picker->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(picker));
        QVERIFY(tabTo(picker, QStringLiteral("lbl_DPI%1Col").arg(colour)));
        press(picker, Qt::Key_Space);
        QVERIFY2(tabTo(picker, QStringLiteral("Btn_Confirm")), "Tab never reaches the picker's Confirm");
        press(picker, Qt::Key_Return);
        QTRY_VERIFY(picker.isNull() || !picker->isVisible());
        held_->window->activateWindow();  // what the window manager does when the picker has gone
        QVERIFY(QTest::qWaitForWindowActive(held_->window.get()));
        applyByKeyboard();
        QCOMPARE(int{mouseParameters().levelColours[0]}, colour - 1);
    }

    // Light page of the MCU lamp: another lighting mode by Tab and Enter.
    void lightModeByKeyboard() {
        QVERIFY(held_->open(testing::imageWith([](config::DataBuf& buf) {
            config::clearBit(buf.at(config::layout::kNorLedLamp.offset), config::layout::kNorLedLamp.bit);
        })));
        QVERIFY(QTest::qWaitForWindowActive(held_->window.get()));
        const auto before = mouseParameters();
        QCOMPARE(before.ledType, config::LedType::Mcu);
        goToPage("Btn_Breath_", Page::Light);
        int mode = 0;  // another mode the mouse offers
        for (int n = 1; n <= 7 && mode == 0; ++n) {
            if (before.mcuModes[static_cast<std::size_t>(n - 1)] && n != before.ledMode) mode = n;
        }
        QVERIFY(mode > 0);
        QVERIFY(tabTo(QStringLiteral("lbl_MCULEDMode%1").arg(mode)));
        press(Qt::Key_Return);
        applyByKeyboard();
        QCOMPARE(int{mouseParameters().ledMode}, mode);
    }

    // Advanced page's desktop rows: a pointer speed step and the acceleration switch by Tab and Space.
    void desktopRowsByKeyboard() {
        QVERIFY(held_->open(config::factoryImage(1)));
        QVERIFY(QTest::qWaitForWindowActive(held_->window.get()));
        auto store = std::make_unique<desktop::test::FakeDesktop>();
        store->speed = 10;
        store->acceleration = desktop::Acceleration{0, 0, 0};
        store->doubleClick = 500;
        store->wheelLines = 3;
        auto* desktop = store.get();
        window().desktopRows().useBackend(std::move(store));
        goToPage("Btn_Adv_", Page::Advanced);
        QVERIFY(tabTo(window().desktopRows().row(0).step(3)->objectName()));
        press(Qt::Key_Space);
        QCOMPARE(desktop->speed, std::optional<int>(4));
        QVERIFY(tabTo(QStringLiteral("lbl_IsControl")));
        press(Qt::Key_Space);
        QVERIFY(desktop->acceleration.has_value() && desktop->acceleration->on());
    }

    // Macro page: a new macro named in its dialog, keys alone.
    void newMacroByKeyboard() {
        QVERIFY(held_->open(config::factoryImage(1)));
        QVERIFY(QTest::qWaitForWindowActive(held_->window.get()));
        goToPage("Btn_Macro_", Page::Macro);
        const auto rows = window().macroLibrary().library().rows().size();
        QVERIFY(tabTo(QStringLiteral("Btn_New")));
        press(Qt::Key_Return);
        QPointer<QDialog> dialog;  // it goes when it closes
        for (auto* open : window().findChildren<QDialog*>(QStringLiteral("TForm3"))) {
            if (open->isVisible()) dialog = open;
        }
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        for (const char c : {'k', 'b', '1'}) QTest::keyClick(dialog->windowHandle(), c);
        press(dialog, Qt::Key_Return);
        QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
        QCOMPARE(window().macroLibrary().library().rows().size(), rows + 1);
        QCOMPARE(window().macroLibrary().library().rows().back(), std::string("kb1"));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The macro library goes to the user's data folder: a private one here.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    KeyboardJourneysTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "KeyboardJourneysTest.moc"
