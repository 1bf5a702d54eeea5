#include "MenuKeyboardTest.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "keys/ui/AssignmentPage.h"
#include "keys/ui/FunctionMenu.h"
#include "keys/ui/MenuEntryLabel.h"
#include "macros/MacroLibrary.h"
#include "skin/LanguageTables.h"
#include "support/FakeShell.h"

using namespace kqm;
using keys::ui::MenuEntryLabel;

namespace {

QString english(const char* key) { return QString::fromStdString(skin::LanguageTables::builtIn().langText(3, key)); }

/// The office page with the function menu in an active window, driven by keys sent to the window as the
/// keyboard sends them (they reach the widget holding the focus).
struct KeyboardFixture {
    KeyboardFixture() {
        menu = new keys::ui::FunctionMenu(shell);
        page =
            new keys::ui::AssignmentPage(shell, shell.page(1), [this]() -> keys::ui::FunctionMenu& { return *menu; });
        for (int n = 2; n <= 6; ++n) shell.page(n)->hide();  // the office page is the one shown
        shell.show();
        shell.activateWindow();
    }
    [[nodiscard]] bool active() { return QTest::qWaitForWindowActive(&shell); }
    void press(Qt::Key key) { QTest::keyClick(shell.windowHandle(), key); }
    void press(const QList<Qt::Key>& keys) {
        for (const Qt::Key key : keys) press(key);
    }
    template <typename T = QWidget>
    [[nodiscard]] T* find(const QString& name) const {
        return shell.findChild<T*>(name);
    }
    [[nodiscard]] QWidget* focused() const { return QApplication::focusWidget(); }
    [[nodiscard]] QString focusedName() const { return focused() != nullptr ? focused()->objectName() : QString(); }
    [[nodiscard]] bool anyMenuShown() const {
        for (const char* name : {"Pnl_Main", "Pnl_MseKey", "Pnl_Special", "Pnl_CPIKey", "Pnl_Media", "Pnl_WWW",
                                 "Pnl_MyPC", "LB_Name", "LB_Script"}) {
            if (find(QLatin1String(name))->isVisible()) return true;
        }
        return false;
    }
    /// The entries of the menus that show the selected colours.
    [[nodiscard]] QStringList selectedEntries() const {
        QStringList names;
        for (const auto* entry : shell.findChildren<MenuEntryLabel*>()) {
            if (entry->isVisible() && entry->showsSelected()) names << entry->objectName();
        }
        return names;
    }

    testing::FakeShell shell;
    keys::ui::FunctionMenu* menu = nullptr;
    keys::ui::AssignmentPage* page = nullptr;
};

}  // namespace

void MenuKeyboardTest::keysAloneChooseAFunction_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<Qt::Key>>("keys");  ///< after Tab onto the button's caption
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("code");
    using K = QList<Qt::Key>;
    QTest::newRow("Enter opens, Right opens the media menu, Volume +")
        << 3 << K{Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down,
                  Qt::Key_Down,   Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
        << english("Str254") << "0300E9";
    QTest::newRow("Space opens headings, the CPI menu in the special keys' menu")
        << 4 << K{Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space}
        << english("Str232") << "070000";
    QTest::newRow("Up wraps to the last entry of a menu")
        << 3 << K{Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Up, Qt::Key_Return}
        << english("Str256") << "0300E2";
    QTest::newRow("Down wraps to the first entry, End and Home")
        << 2 << K{Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_End, Qt::Key_Down,  Qt::Key_Down,
                  Qt::Key_End,    Qt::Key_Up,   Qt::Key_Home, Qt::Key_End,   Qt::Key_Up,  Qt::Key_Return}
        << english("Str255") << "0300EA";
    QTest::newRow("Left goes back to the heading")
        << 3
        << K{Qt::Key_Return, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}
        << english("Str220") << "0600F0";
    QTest::newRow("Escape goes back to the heading")
        << 5 << K{Qt::Key_Return, Qt::Key_Up, Qt::Key_Up,    Qt::Key_Up,    Qt::Key_Right,
                  Qt::Key_Escape, Qt::Key_Up, Qt::Key_Right, Qt::Key_Return}
        << english("Str260") << "030223";
}

// Tab onto a button's caption, then keys alone choose a function through the submenus: the caption
// shows it, the button holds its code, the menus close and the focus is back on the caption.
void MenuKeyboardTest::keysAloneChooseAFunction() {
    QFETCH(int, button);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, caption);
    QFETCH(QString, code);
    KeyboardFixture f;
    QVERIFY(f.active());
    for (int n = 1; n <= button; ++n) f.press(Qt::Key_Tab);
    const auto* label = f.find<QLabel>(QStringLiteral("Key%1").arg(button));
    QCOMPARE(f.focused(), label);
    f.press(keys);
    QCOMPARE(label->text(), caption);
    QCOMPARE(QString::fromStdString(f.shell.state().officeCodes[static_cast<std::size_t>(button - 1)].text()), code);
    QVERIFY(!f.anyMenuShown());
    QCOMPARE(f.focused(), label);
    QVERIFY(f.shell.messages.isEmpty());
}

void MenuKeyboardTest::currentEntryShowsAndEscapeGoesBack() {
    KeyboardFixture f;
    QVERIFY(f.active());
    f.press({Qt::Key_Tab, Qt::Key_Tab});
    const auto before = f.shell.state().officeCodes;
    f.press(Qt::Key_Return);
    QVERIFY(f.find("Pnl_Main")->isVisible());
    QCOMPARE(f.focusedName(), QStringLiteral("Key_Standard"));
    QCOMPARE(f.selectedEntries(), QStringList{QStringLiteral("Key_Standard")});  // one current entry
    f.press(Qt::Key_Down);
    QCOMPARE(f.selectedEntries(), QStringList{QStringLiteral("Key_Special")});
    f.press(Qt::Key_Right);
    QVERIFY(f.find("Pnl_Special")->isVisible());
    QCOMPARE(f.focusedName(), QStringLiteral("Key_CPIKey"));
    f.press(Qt::Key_Right);
    QVERIFY(f.find("Pnl_CPIKey")->isVisible());
    QCOMPARE(f.focusedName(), QStringLiteral("Key_CPI"));
    // The path stays lit: the headings whose menus are open, and the current entry.
    QCOMPARE(f.selectedEntries(),
             (QStringList{QStringLiteral("Key_Special"), QStringLiteral("Key_CPIKey"), QStringLiteral("Key_CPI")}));
    // The pointer taken over an entry of the menu holding the keyboard: it becomes the current one.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(f.find(QStringLiteral("Key_CPID")), &enter);
    QCOMPARE(f.focusedName(), QStringLiteral("Key_CPID"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.find(QStringLiteral("Key_CPID")), &leave);
    f.press(Qt::Key_Escape);
    QVERIFY(!f.find("Pnl_CPIKey")->isVisible());
    QVERIFY(f.find("Pnl_Special")->isVisible());
    QCOMPARE(f.focusedName(), QStringLiteral("Key_CPIKey"));
    f.press(Qt::Key_Escape);
    QVERIFY(!f.find("Pnl_Special")->isVisible());
    QCOMPARE(f.focusedName(), QStringLiteral("Key_Special"));
    f.press(Qt::Key_Left);  // nothing to go back to from the top menu
    QVERIFY(f.find("Pnl_Main")->isVisible());
    QCOMPARE(f.focusedName(), QStringLiteral("Key_Special"));
    f.press(Qt::Key_Escape);
    QVERIFY(!f.anyMenuShown());
    QCOMPARE(f.focusedName(), QStringLiteral("Key2"));
    QCOMPARE(f.shell.state().officeCodes, before);
    QVERIFY(f.selectedEntries().isEmpty());
    // Opened by a click, the menu leaves the focus where it was.
    QTest::mouseClick(f.find(QStringLiteral("Key4")), Qt::LeftButton);
    QVERIFY(f.find("Pnl_Main")->isVisible());
    QCOMPARE(f.focusedName(), QStringLiteral("Key2"));
}

void MenuKeyboardTest::keysAloneBindALibraryMacro() {
    KeyboardFixture f;
    macros::MacroLibrary library;
    library.entry(0).name = *macros::nameFromUtf8("Reload").name;
    library.entry(1).name = *macros::nameFromUtf8("Sprint").name;
    library.entry(1).content[macros::kReleaseModeByte] = 0x01;
    f.menu->setMacroLibrary(&library);
    QVERIFY(f.active());
    f.press({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
    // The macro heading is the last entry of the office page's menu: Up from the first reaches it.
    f.press({Qt::Key_Return, Qt::Key_Up, Qt::Key_Return});
    auto* list = f.find<QListWidget>(QStringLiteral("LB_Name"));
    QVERIFY(list->isVisible());
    QCOMPARE(f.focused(), list);
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(0)});  // shown as the current row
    f.press({Qt::Key_Down, Qt::Key_Down});                                    // wraps to the first row
    QCOMPARE(list->currentRow(), 0);
    f.press(Qt::Key_Left);
    QVERIFY(!list->isVisible());
    QCOMPARE(f.focusedName(), QStringLiteral("Key_Macro"));
    f.press({Qt::Key_Right, Qt::Key_Up, Qt::Key_Space});
    QCOMPARE(f.find<QLabel>(QStringLiteral("Key3"))->text(), QStringLiteral("Sprint"));
    QCOMPARE(f.shell.state().officeCodes[2].text(), std::string("0E0121"));
    QVERIFY(!f.anyMenuShown());
    QCOMPARE(f.focusedName(), QStringLiteral("Key3"));
}

// The engineer page's key buttons open the same menu: Escape and a choice give the focus back to the
// button, and the fire macro script list works with the keys too.
void MenuKeyboardTest::engineerButtonTakesTheFocusBack() {
    KeyboardFixture f;
    f.shell.page(1)->hide();
    f.shell.page(6)->show();
    auto* button = new QPushButton(f.shell.page(6));
    button->setObjectName(QStringLiteral("btn_Key204"));
    button->setGeometry(300, 400, 80, 24);
    button->show();
    QObject::connect(button, &QPushButton::clicked, f.menu, [&f, button] {
        f.menu->TLShowPnlMain_OnClick(button, 204, {QRect(0, 0, 1060, 560), 300});
    });
    f.menu->setScripts({QStringLiteral("Fire Macro1")}, {keys::KeyCode(0x0C, 0x01, 0x02)});
    QVERIFY(f.active());
    button->setFocus(Qt::TabFocusReason);
    f.press(Qt::Key_Space);
    QCOMPARE(f.focusedName(), QStringLiteral("Key_Standard"));
    f.press(Qt::Key_Escape);
    QVERIFY(!f.anyMenuShown());
    QCOMPARE(f.focused(), button);
    // The script heading is the last row of the engineer menu.
    f.press({Qt::Key_Space, Qt::Key_Up, Qt::Key_Right});
    auto* scripts = f.find<QListWidget>(QStringLiteral("LB_Script"));
    QCOMPARE(f.focused(), scripts);
    f.press(Qt::Key_Return);
    QCOMPARE(button->text(), QStringLiteral("Fire Macro1"));
    QCOMPARE(f.shell.state().gameCodes[3].text(), std::string("0C0102"));
    QVERIFY(!f.anyMenuShown());
    QCOMPARE(f.focused(), button);
}
