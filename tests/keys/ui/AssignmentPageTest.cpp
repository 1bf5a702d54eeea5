/*
 * Qt Test cases for the assignment page and its function menu, driven inside a testing::FakeShell
 * window. The fixture first puts three mode-switch check boxes on shell page 6. It then builds the
 * FunctionMenu, builds the AssignmentPage on page 1 with a callback that hands back the menu,
 * optionally binds the boxes, and shows the shell. Tests act only through named widgets: enter
 * events to hover, mouse clicks to open menus and pick entries. They then check label captions
 * against the built-in language table, three-byte key codes in the shell state's DataBuf, and menu
 * panel placement and visibility. Language 3 supplies the English captions and the layout in which
 * buttons 1 to 6 show.
 */
#include "AssignmentPageTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "keys/ui/AssignmentPage.h"
#include "keys/ui/FunctionMenu.h"
#include "keys/ui/ModeSwitchOptions.h"
#include "keys/ui/TForm2.h"
#include "macros/MacroLibrary.h"
#include "skin/LanguageTables.h"
#include "support/FakeShell.h"

using namespace kqm;
using keys::ui::AssignmentPage;
using keys::ui::FunctionMenu;

namespace {

/// A stand-in window with the office page and the function menu on it.
struct Fixture {
    // bindBoxes false leaves the options unbound, so a test can click them before any check box
    // exists.
    explicit Fixture(int language = 3, bool bindBoxes = true) : shell(language) {
        // The check boxes that hold the mode-switch options (the engineer page's in the window).
        for (std::size_t i = 0; i < switchBoxes.size(); ++i) {
            switchBoxes[i] = new QCheckBox(shell.page(6));
            // The order cb_MidPress, cb_CPIPress, cb_GunPress makes switchBoxes index 1 the box
            // behind option 2 (IB_ComboKey2), as the engineer-box tests rely on.
            switchBoxes[i]->setObjectName(QLatin1String(std::array{"cb_MidPress", "cb_CPIPress", "cb_GunPress"}[i]));
        }
        menu = new FunctionMenu(shell);
        // The lambda captures this, so a Fixture must stay where it was built. Copying or moving
        // it would leave the page calling into a stale object.
        page = new AssignmentPage(shell, shell.page(1), [this]() -> FunctionMenu& { return *menu; });
        if (bindBoxes) page->options().bindCheckBoxes(switchBoxes);
        shell.show();
    }
    template <typename T = QWidget>
    T* find(const QString& name) const {
        // findChild searches the whole shell tree and returns null when no child has the name, so
        // names used here must be unique in the window.
        return shell.findChild<T*>(name);
    }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    void hover(const QString& name) const {
        // An enter event at (2, 2) in local, window and screen coordinates triggers the hover
        // handling without moving the real pointer.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(label(name), &enter);
    }
    void click(const QString& name) const { QTest::mouseClick(label(name), Qt::LeftButton); }
    /// Opens the menu of button n and picks entry `entry` through the headings given.
    void choose(int n, std::initializer_list<const char*> headings, const char* entry) const {
        click(QStringLiteral("Key%1").arg(n));
        // Headings are hovered in the given order to open each nested submenu. With no headings,
        // the entry is clicked on the main menu itself.
        for (const char* heading : headings) hover(QLatin1String(heading));
        click(QLatin1String(entry));
    }
    [[nodiscard]] QByteArray bytesAt(std::size_t offset) {
        QByteArray bytes;
        // Reads the three code bytes of one button. Office button n starts at 0x040 + 3*(n-1):
        // 0x040, 0x043, 0x046 for buttons 1 to 3. .at() throws if the offset runs past the buffer.
        for (std::size_t i = 0; i < 3; ++i) bytes.append(char(shell.state().dataBuf.at(offset + i)));
        return bytes;
    }
    /// Combination via the dialog: keys typed into its field, then Confirm.
    void combine(int n, Qt::Key key, Qt::KeyboardModifiers checks = {}) const {
        // Key_Assembly opens the combination dialog. A QVERIFY failing inside this helper only
        // returns from the helper, so the calling test keeps running.
        choose(n, {}, "Key_Assembly");
        auto* dialog = shell.findChild<keys::ui::TForm2*>(QStringLiteral("TForm2"));
        QVERIFY(dialog != nullptr);
        // Ctrl is checked before the key is typed. The code therefore carries the Ctrl bit: Ctrl+A
        // gives 020104.
        if (checks.testFlag(Qt::ControlModifier))
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_Ctrl"))->setChecked(true);
        QTest::keyClick(dialog->keyField(), key);
        QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
        // Confirm deletes the dialog later, so the test polls until it is gone from the window.
        QTRY_VERIFY(shell.findChild<keys::ui::TForm2*>(QStringLiteral("TForm2")) == nullptr);
    }

    // Declared before menu and page, so it is constructed first, and the constructor can parent
    // the boxes and the page to its pages.
    testing::FakeShell shell;
    FunctionMenu* menu = nullptr;
    AssignmentPage* page = nullptr;
    std::array<QCheckBox*, 3> switchBoxes{};
};

// Expected captions come from the same built-in table the page uses, so the tests follow the
// table's text rather than hard-coded English.
QString english(const char* key) { return QString::fromStdString(skin::LanguageTables::builtIn().langText(3, key)); }

}  // namespace

void AssignmentPageTest::labelsFollowLayoutAndCodes() {
    Fixture f;
    // Language 3's layout: buttons 1 to 6 shown, 7 to 9 hidden; factory codes of key mode 1.
    QCOMPARE(f.label("Img_Key2")->pos(), QPoint(772, 202));
    // Each text label lies exactly over its button picture.
    QCOMPARE(f.label("Key2")->geometry(), f.label("Img_Key2")->geometry());
    QVERIFY(f.label("Key6")->isVisible());
    // Buttons 7 to 9 are hidden by language 3's layout, picture and text both.
    QVERIFY(!f.label("Key7")->isVisible() && !f.label("Img_Key7")->isVisible());
    QCOMPARE(f.label("Key1")->text(), english("Str210"));
    QCOMPARE(f.label("Key2")->text(), english("Str212"));
    QCOMPARE(f.label("Key8")->text(), english("Str233"));  // hidden buttons keep their names too
    // Switching to the game page relabels the buttons from the game codes instead of the office
    // ones.
    f.shell.setPage(shell::ui::PageId::Game);
    QCOMPARE(f.label("Key4")->text(), english("Str223"));  // Gun Key Fn
    QCOMPARE(f.label("Key5")->text(), english("Str600"));
    // Hover family: the pointer picture while over the label.
    f.hover("Key3");
    // Hovering swaps the button picture from KeyS_01 to KeyS_02. The Leave event below swaps it
    // back.
    QCOMPARE(skin::SkinPictures::shownName(f.label("Img_Key3")), QStringLiteral("KeyS_02"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.label("Key3"), &leave);
    QCOMPARE(skin::SkinPictures::shownName(f.label("Img_Key3")), QStringLiteral("KeyS_01"));
}

void AssignmentPageTest::onlyLeftKeyIsKept() {
    Fixture f;
    f.choose(1, {"Key_Standard"}, "Key_Right");
    // Button 1 holds the only Left Key, so Right Key is refused with Str108. The caption and the
    // code 010100 stay, and both menu panels close.
    QCOMPARE(f.shell.messages, QStringList{english("Str108")});
    QCOMPARE(f.label("Key1")->text(), english("Str210"));
    QCOMPARE(f.bytesAt(0x040), QByteArray::fromHex("010100"));
    QCOMPARE(f.shell.state().officeCodes[0].text(), std::string("010100"));
    QVERIFY(!f.find("Pnl_Main")->isVisible());
    QVERIFY(!f.find("Pnl_MseKey")->isVisible());
}

void AssignmentPageTest::hiddenButtonsLeftKeyCounts() {
    Fixture f;
    // Profile 1, button 8 gets a second Left Key. Button 1 may then take Right Key (010200)
    // without a message, even though button 8 is hidden.
    QVERIFY(f.shell.state().assignCode(1, 8, keys::kLeftKey));  // button 8, hidden by the layout
    f.choose(1, {"Key_Standard"}, "Key_Right");
    QVERIFY(f.shell.messages.isEmpty());
    QCOMPARE(f.label("Key1")->text(), english("Str211"));
    QCOMPARE(f.bytesAt(0x040), QByteArray::fromHex("010200"));
    // Now button 8 is the last Left Key: it cannot go either.
    f.page->RefreshProfile1Keys();
    // Button 1 no longer holds a Left Key, so turning it off is accepted and stored as 000000.
    f.choose(1, {"Key_Special"}, "Key_KeyOff");
    QCOMPARE(f.bytesAt(0x040), QByteArray::fromHex("000000"));
    QVERIFY(f.shell.messages.isEmpty());
}

void AssignmentPageTest::combinationMayReplaceLastLeftKey() {
    Fixture f;
    // A combination may replace the only Left Key. Ctrl+A is stored as 02 (combination), 01
    // (Ctrl), 04 (A).
    f.combine(1, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(f.shell.messages.isEmpty());
    QCOMPARE(f.label("Key1")->text(), QStringLiteral("Ctrl+A"));
    QCOMPARE(f.bytesAt(0x040), QByteArray::fromHex("020104"));
    // No Left Key remains: a fixed function is refused and the button becomes the Left Key.
    f.choose(2, {"Key_Media"}, "Key_Mute");
    QCOMPARE(f.shell.messages, QStringList{english("Str108")});
    QCOMPARE(f.label("Key2")->text(), english("Str210"));
    // With no Left Key left, the mute pick on button 2 is refused, and button 2 is forced to Left
    // Key 010100 at 0x043.
    QCOMPARE(f.bytesAt(0x043), QByteArray::fromHex("010100"));
    // Choosing the Left Key itself stands.
    f.shell.messages.clear();
    // Button 2 gets a code other than 010100, so again no Left Key remains. Picking Left Key for
    // button 3 is then accepted silently.
    QVERIFY(f.shell.state().assignCode(1, 2, keys::KeyCode(0x01, 0x04, 0x00)));
    f.choose(3, {"Key_Standard"}, "Key_Left");
    QVERIFY(f.shell.messages.isEmpty());
    QCOMPARE(f.bytesAt(0x046), QByteArray::fromHex("010100"));
}

void AssignmentPageTest::cpiPlusOnGameButton4() {
    Fixture f;
    f.shell.setPage(shell::ui::PageId::Game);
    f.choose(4, {"Key_Special", "Key_CPIKey"}, "Key_CPII");
    // 0x064 is game button 4 in DataBuf. CPI+ is stored there as 070000 and mirrored in
    // gameCodes[3].
    QCOMPARE(f.bytesAt(0x064), QByteArray::fromHex("070000"));
    QCOMPARE(f.shell.state().gameCodes[3].text(), std::string("070000"));
    QCOMPARE(f.label("Key4")->text(), english("Str232"));
    // Office button 4 keeps its factory code 010800.
    QCOMPARE(f.shell.state().officeCodes[3].text(), std::string("010800"));  // office mode untouched
}

void AssignmentPageTest::menuTurnsAtTheRightEdge() {
    Fixture f;
    QWidget* main = f.find("Pnl_Main");
    QWidget* mouseKeys = f.find("Pnl_MseKey");
    // Button 1 on the left: the menu opens at the label's centre, the submenu right of its heading.
    f.click("Key1");
    // On the left side, the menu's top-left corner sits at the label's centre.
    QVERIFY(main->isVisible());
    const QRect key1 = f.label("Key1")->geometry();
    QCOMPARE(main->pos(), QPoint(key1.left() + key1.width() / 2, key1.top() + key1.height() / 2));
    // The office page's main menu is 176 by 170.
    QCOMPARE(main->size(), QSize(176, 170));
    f.hover("Key_Standard");
    QVERIFY(mouseKeys->isVisible());
    const QRect heading = f.label("Key_Standard")->geometry();
    // The submenu starts 1 + 2 pixels right of the heading's right edge, level with the heading's
    // top.
    QCOMPARE(mouseKeys->pos(), QPoint(main->x() + heading.right() + 1 + 2, main->y() + heading.top()));
    // Button 2 near the right edge: the menu opens to the label's left and the submenu left of the menu.
    f.click("Key2");
    // Clicking another button closes any open submenu.
    QVERIFY(!mouseKeys->isVisible());
    const QRect key2 = f.label("Key2")->geometry();
    // Near the right edge, the menu's top-right corner sits at the label's centre.
    QCOMPARE(main->pos(), QPoint(key2.left() + key2.width() / 2 - main->width(), key2.top() + key2.height() / 2));
    f.hover("Key_Standard");
    QCOMPARE(mouseKeys->x(), main->x() - mouseKeys->width());
    // A submenu that would pass the bottom aligns its bottom with the heading's.
    f.hover("Key_Media");
    QWidget* media = f.find("Pnl_Media");
    QVERIFY(media->isVisible() && !mouseKeys->isVisible());
    const QRect mediaHeading = f.label("Key_Media")->geometry();
    const int top = main->y() + mediaHeading.top();
    // If the submenu, placed at the heading's top, would not fit above the skin's bottom, its
    // bottom is aligned with the heading's bottom instead.
    QCOMPARE(media->y(), top + mediaHeading.height() + media->height() < f.shell.skinSize().height()
                             ? top
                             : top + mediaHeading.height() - media->height());
    // The combination entry closes the open submenus, the CPI menu included.
    f.hover("Key_Special");
    f.hover("Key_CPIKey");
    QVERIFY(f.find("Pnl_CPIKey")->isVisible());
    // Hovering the combination entry closes Special and CPI but leaves the main menu open.
    f.hover("Key_Assembly");
    QVERIFY(!f.find("Pnl_Special")->isVisible() && !f.find("Pnl_CPIKey")->isVisible());
    QVERIFY(main->isVisible());
}

void AssignmentPageTest::gameMenusShowTheirLastRow() {
    Fixture f;
    f.click("Key1");
    QCOMPARE(f.find("Pnl_Main")->height(), 170);
    QVERIFY(f.label("Key_FireMacro")->isVisibleTo(f.find("Pnl_Main")));
    QVERIFY(!f.label("Key_TLFireMacro")->isVisibleTo(f.find("Pnl_Main")));
    f.shell.setPage(shell::ui::PageId::Game);
    f.click("Key5");
    // The game page's menu grows from 170 to 194 to show the fire-macro row, and the Special
    // submenu matches that height.
    QCOMPARE(f.find("Pnl_Main")->height(), 194);
    f.hover("Key_Special");
    QCOMPARE(f.find("Pnl_Special")->height(), 194);
    QSignalSpy fire(f.menu, &FunctionMenu::fireMacroRequested);
    f.click("Key_FireMacro");
    QCOMPARE(fire.count(), 1);
    QCOMPARE(fire.at(0).at(0).toInt(), 2);
    // The signal's second argument is 5, the button that was clicked. Picking the entry also
    // closes the menu.
    QCOMPARE(fire.at(0).at(1).toInt(), 5);
    QVERIFY(!f.find("Pnl_Main")->isVisible());
}

void AssignmentPageTest::modeSwitchOptionToggles() {
    Fixture f;
    // Clears bit 0 of byte 0x001. showDataBuf then pushes it to the box and the indicator.
    config::clearBit(f.shell.state().dataBuf.at(0x001), 0);
    f.shell.showDataBuf();
    auto* box = f.find<QCheckBox>(QStringLiteral("cb_MidPress"));
    QVERIFY(box != nullptr && !box->isChecked());
    QCOMPARE(skin::SkinPictures::shownName(f.label("Img_ComboKey1")), QStringLiteral("CbS_D"));
    // The caption is the language text behind five spaces.
    QCOMPARE(f.label("IB_ComboKey1")->text(), QStringLiteral("     ") + english("Str700"));
    // Each click toggles the box, bit 0 of byte 0x001 and the picture (CbS_E on, CbS_D off).
    f.click("IB_ComboKey1");
    QVERIFY(box->isChecked());
    QCOMPARE(skin::SkinPictures::shownName(f.label("Img_ComboKey1")), QStringLiteral("CbS_E"));
    QVERIFY(config::testBit(f.shell.state().dataBuf.at(0x001), 0));
    f.click("IB_ComboKey1");
    QVERIFY(!box->isChecked());
    QCOMPARE(skin::SkinPictures::shownName(f.label("Img_ComboKey1")), QStringLiteral("CbS_D"));
    // The gun option belongs to the game page.
    QVERIFY(!f.label("IB_ComboKey3")->isVisible());
    // IB_ComboKey3 shows only while the game page is current.
    f.shell.setPage(shell::ui::PageId::Game);
    QVERIFY(f.label("IB_ComboKey3")->isVisible());
    f.shell.setPage(shell::ui::PageId::Office);
    QVERIFY(!f.label("IB_ComboKey3")->isVisible());
}

void AssignmentPageTest::modeSwitchUsesEngineerCheckBox() {
    Fixture f;
    QCheckBox* engineerBox = f.switchBoxes[1];
    engineerBox->setChecked(false);
    f.click("IB_ComboKey2");
    QVERIFY(engineerBox->isChecked());
    // checkBox is numbered from 1, so option 2 maps to switchBoxes[1].
    QCOMPARE(f.page->options().checkBox(2), engineerBox);
    QCOMPARE(skin::SkinPictures::shownName(f.label("Img_ComboKey2")), QStringLiteral("CbS_E"));
    // Changing the box from outside the page still updates the indicator.
    engineerBox->setChecked(false);  // the engineer page changes it: the indicator follows
    QCOMPARE(skin::SkinPictures::shownName(f.label("Img_ComboKey2")), QStringLiteral("CbS_D"));
}

void AssignmentPageTest::modeSwitchWorksBeforeTheEngineerBoxesAreMade() {
    // The window makes the engineer page after its first frame; an option clicked before lives in DataBuf.
    Fixture f(3, false);
    // A reference into DataBuf, so later reads see every change the clicks make.
    const std::uint8_t& methods = f.shell.state().dataBuf.at(0x001);
    config::clearBit(f.shell.state().dataBuf.at(0x001), 1);
    f.shell.showDataBuf();
    QCOMPARE(skin::SkinPictures::shownName(f.label("Img_ComboKey2")), QStringLiteral("CbS_D"));
    f.click("IB_ComboKey2");
    // With no box bound, the click writes bit 1 of byte 0x001 directly and updates the picture.
    QVERIFY(config::testBit(methods, 1));
    QCOMPARE(skin::SkinPictures::shownName(f.label("Img_ComboKey2")), QStringLiteral("CbS_E"));
    f.page->options().bindCheckBoxes(f.switchBoxes);
    // Checking before unchecking makes setChecked(false) an actual change, so the box's change
    // handling runs and clears the bit.
    f.switchBoxes[1]->setChecked(true);
    f.switchBoxes[1]->setChecked(false);  // the engineer page's box now drives the bit and the indicator
    QVERIFY(!config::testBit(methods, 1));
    QCOMPARE(skin::SkinPictures::shownName(f.label("Img_ComboKey2")), QStringLiteral("CbS_D"));
}

void AssignmentPageTest::labelsRetranslateOnLanguageSwitch() {
    Fixture f;
    // The second Left Key on button 8 lets button 1 become Right Key.
    QVERIFY(f.shell.state().assignCode(1, 8, keys::kLeftKey));
    f.choose(1, {"Key_Standard"}, "Key_Right");
    f.combine(2, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.label("Key1")->text(), QStringLiteral("Right Key"));
    // Switching to language 1 relabels fixed functions from that table. The combination text
    // Ctrl+A stays as typed.
    f.shell.setLanguage(1);
    const auto chinese = skin::LanguageTables::builtIn().langText(1, "Str211");
    QCOMPARE(f.label("Key1")->text(), QString::fromStdString(chinese));
    QCOMPARE(f.label("Key2")->text(), QStringLiteral("Ctrl+A"));
    // The Key_Right entry shows its language-1 caption behind " * ".
    QCOMPARE(f.label("Key_Right")->text(), QStringLiteral(" * ") + QString::fromStdString(chinese));
}

void AssignmentPageTest::baseMacroBindsToButton() {
    Fixture f;
    macros::MacroLibrary library;
    library.entry(0).name = *macros::nameFromUtf8("Reload").name;
    library.entry(1).name = *macros::nameFromUtf8("Sprint").name;
    // Marks entry 1's release mode byte, which ends up in the stored code below.
    library.entry(1).content[macros::kReleaseModeByte] = 0x01;
    f.menu->setMacroLibrary(&library);
    f.click("Key3");
    f.hover("Key_Macro");
    auto* list = f.find<QListWidget>(QStringLiteral("LB_Name"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Sprint"));
    // Clicks the centre of the second row to pick Sprint.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(f.label("Key3")->text(), QStringLiteral("Sprint"));
    // Picking a macro stores 0E0121 for button 3 at 0x046.
    QCOMPARE(f.bytesAt(0x046), QByteArray::fromHex("0E0121"));
    // The chosen macro's name is copied to the start of macroAreaCopy. The check compares UTF-8
    // forms of both names.
    QCOMPARE(macros::nameToUtf8(*macros::nameFromUtf8("Sprint").name), macros::nameToUtf8([&] {
                 macros::MacroName name{};
                 std::copy_n(f.shell.state().macroAreaCopy.begin(), name.size(), name.begin());
                 return name;
             }()));
    // The only Left Key cannot become a macro.
    f.click("Key1");
    f.hover("Key_Macro");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    // Button 1 is still the only Left Key, so the macro is refused with Str108 and 010100 stays.
    QCOMPARE(f.shell.messages, QStringList{english("Str108")});
    QCOMPARE(f.bytesAt(0x040), QByteArray::fromHex("010100"));
}

void AssignmentPageTest::engineerButtonOpensMenu() {
    Fixture f;
    auto* button = new QPushButton(f.shell.page(6));
    button->setObjectName(QStringLiteral("btn_Key204"));
    button->setGeometry(300, 400, 80, 24);
    // Opens the menu from an engineer-page button instead of an assignment label. This swaps
    // Key_FireMacro for the TL fire-macro entries.
    f.menu->TLShowPnlMain_OnClick(button, 204, {QRect(0, 0, 1060, 560), 300});
    QWidget* main = f.find("Pnl_Main");
    QVERIFY(main->isVisible());
    QVERIFY(!f.label("Key_FireMacro")->isVisibleTo(main));
    QVERIFY(f.label("Key_TLFireMacro")->isVisibleTo(main));
    QVERIFY(f.label("ST_TLFireMacro")->isVisibleTo(main));
    f.hover("Key_Standard");
    f.click("Key_B5");
    // The engineer button's own text takes the caption of the chosen function.
    QCOMPARE(button->text(), english("Str214"));
    // The choice lands in gameCodes[3], the same bytes at 0x064 as game button 4.
    QCOMPARE(f.shell.state().gameCodes[3].text(), std::string("011000"));
    QCOMPARE(f.bytesAt(0x064), QByteArray::fromHex("011000"));
    // Opening from the assignment page again brings the fire macro entry back.
    f.click("Key1");
    // Opening from an assignment label restores the normal fire-macro entry.
    QVERIFY(f.label("Key_FireMacro")->isVisibleTo(main));
    QVERIFY(!f.label("Key_TLFireMacro")->isVisibleTo(main));
}
