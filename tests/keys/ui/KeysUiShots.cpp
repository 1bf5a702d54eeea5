// Pictures of the office page with the function menu open, in English and simplified Chinese, and of the
// key combination dialog, saved as PNG files into the folder given as the first argument (default /tmp).

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "keys/ui/AssignmentPage.h"
#include "keys/ui/FunctionMenu.h"
#include "keys/ui/ModeSwitchOptions.h"
#include "keys/ui/TForm2.h"
#include "macros/DefaultMacroLibrary.h"
#include "skin/LayoutReader.h"
#include "support/FakeShell.h"

using namespace kqm;

namespace {

// Runs the event loop five times so that pending show, layout and repaint events are handled
// before a grab. A single pass can leave work queued by that same pass.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Sends an enter event straight to the widget, as if the pointer had moved onto it. Entries that
// react to the pointer then light up or open without moving the real cursor.
void hover(QWidget* widget) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &enter);
}

// Builds one shell for the given language, attaches the function menu and the assignment page,
// then saves four grabs. The language number goes to the shell and into the picture and file
// names, so language 3 writes keysui-lang3-office-cpi.png and three more files.
void shoot(const QString& folder, int language, const macros::MacroLibrary& library) {
    testing::FakeShell shell(language);
    // The page's pictures, as the main window puts them under the page's controls.
    QWidget* page = shell.page(1);
    // The base picture is created before the positioned one, so the later sibling is stacked above
    // it.
    auto* base = new QLabel(page);
    shell.pictures().show(base, QStringLiteral("L%1_BackGround").arg(language));
    auto* picture = new QLabel(page);
    shell.pictures().show(picture, QStringLiteral("L%1_Back1").arg(language));
    skin::LayoutReader reader(shell.layoutDocument(), shell.layoutSection());
    const auto at = reader.position("P1");
    picture->move(at.x, at.y);
    auto* menu = new keys::ui::FunctionMenu(shell);
    menu->setMacroLibrary(&library);
    // The options take exactly three check boxes as a std::array, so three are created on page 6
    // to bind to.
    std::array<QCheckBox*, 3> switchBoxes{};
    for (QCheckBox*& box : switchBoxes) box = new QCheckBox(shell.page(6));
    // The page reaches the menu through this callback, which captures the menu pointer by value.
    auto* assignment = new keys::ui::AssignmentPage(shell, page, [menu]() -> keys::ui::FunctionMenu& { return *menu; });
    assignment->options().bindCheckBoxes(switchBoxes);
    // The shell is shown and settled before the first lookup and click, so the grabs see laid-out
    // widgets.
    shell.show();
    settle();
    const QString stem = folder + QStringLiteral("/keysui-lang%1-").arg(language);

    auto* key1 = shell.findChild<QLabel*>(QStringLiteral("Key1"));
    // Invoking the label's clicked signal by name opens the menu for button 1. The three hovers
    // then walk down through the Special heading, the CPI heading and an entry under it.
    QMetaObject::invokeMethod(key1, "clicked");
    hover(shell.findChild<QWidget*>(QStringLiteral("Key_Special")));
    hover(shell.findChild<QWidget*>(QStringLiteral("Key_CPIKey")));
    hover(shell.findChild<QWidget*>(QStringLiteral("Key_CPII")));
    settle();
    shell.grab().save(stem + QStringLiteral("office-cpi.png"));

    auto* key2 = shell.findChild<QLabel*>(QStringLiteral("Key2"));
    QMetaObject::invokeMethod(key2, "clicked");
    hover(shell.findChild<QWidget*>(QStringLiteral("Key_Media")));
    settle();
    shell.grab().save(stem + QStringLiteral("office-media-left.png"));

    // Button 1 is opened again, taking the menu back from button 2 before the macro heading is
    // hovered.
    QMetaObject::invokeMethod(key1, "clicked");
    hover(shell.findChild<QWidget*>(QStringLiteral("Key_Macro")));
    settle();
    shell.grab().save(stem + QStringLiteral("office-macros.png"));

    // The menus are hidden first, and dialog->grab() captures only the dialog widget.
    shell.HideAllMenu();
    auto* dialog = new keys::ui::TForm2(shell);
    dialog->show();
    // Ticking Ctrl and then pressing A in the key field fills in the combination that the picture
    // shows.
    dialog->findChild<QCheckBox*>(QStringLiteral("CB_Ctrl"))->setChecked(true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(dialog->keyField(), &press);
    hover(dialog->findChild<QWidget*>(QStringLiteral("Btn_Confirm")));
    settle();
    dialog->grab().save(stem + QStringLiteral("tform2.png"));
    dialog->close();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The first argument picks the output folder; without it, the system temporary folder is used.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const macros::MacroLibrary library = macros::defaultMacroLibrary();
    // Language 3 runs first, then language 1. The macro library is built once and shared by both
    // runs.
    for (int language : {3, 1}) shoot(folder, language, library);
    return 0;
}
