#pragma once
// The cascading button function menu shared by the office and game pages and the engineer page: the
// main menu, its submenus of fixed functions, the base macro list and the fire macro script list. It
// remembers the button being assigned, stores the chosen function's code (keeping one Left Key per key
// mode), opens the key combination dialog and binds library macros to buttons.
//
// It works with the keyboard alone (the keys are MenuKeys): a menu opened from a caption that holds the
// focus takes it on its first entry; the entry holding the focus is the current one. A submenu opened
// by the keyboard takes the focus on its first entry and gives it back to its heading when it closes;
// when the whole menu closes (a choice, Escape, a click elsewhere) the focus goes back to the caption or
// button that opened it.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <string>
#include <vector>

#include "keys/ui/KeyCodeMetaType.h"
#include "keys/ui/MenuKeys.h"
#include "keys/ui/MenuStyle.h"
#include "macros/MacroLibrary.h"
#include "shell/ui/EditorShell.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace kqm::keys::ui {

class MenuEntryLabel;
class MenuList;
class MenuPanel;

/// The button being assigned: which page opened the menu and which key mode and button.
struct AssignTarget {
    enum class Opener { None, AssignmentPage, EngineerPage };
    Opener opener = Opener::None;
    int profile = 0;                           ///< 1 office, 2 game
    int button = 0;                            ///< 1..9
    QPointer<QLabel> label;                    ///< Key1..Key9 on the assignment page
    QPointer<QAbstractButton> engineerButton;  ///< btn_Key101..btn_Key209 on the engineer page
};

/// Where an engineer-page key button sits: the page control's geometry and its group's top.
struct EngineerButtonPlace {
    QRect pageControl;
    int groupTop = 0;
};

class FunctionMenu : public QObject {
    Q_OBJECT
public:
    /// Builds the panels and lists, hidden, as children of the main window.
    explicit FunctionMenu(shell::ui::EditorShell& shell);

    /// The PC macro library whose names the base macro list shows (read each time the list opens).
    void setMacroLibrary(const macros::MacroLibrary* library) { library_ = library; }
    /// The fire macro scripts of the engineer menu: row texts ("Fire Macro1") and their codes.
    void setScripts(const QStringList& rows, const std::vector<KeyCode>& codes);

    /// Opens the main menu for button `button` of key mode `profile` shown by `label` on the assignment page.
    void openForLabel(QLabel* label, int profile, int button);

    [[nodiscard]] const AssignTarget& target() const { return target_; }
    [[nodiscard]] const MenuStyle& style() const { return style_; }

public slots:
    /// Opens the main menu above an engineer-page key button (tag 101..109 office, 201..209 game), placed
    /// by the engineer page's page control and the top of the button's group.
    void TLShowPnlMain_OnClick(QPushButton* button, int tag, const EngineerButtonPlace& place);
    /// The key combination dialog confirmed a name and a keyboard code ("02" + bits + usage).
    void ApplyAssemblyKey(const QString& name, const kqm::keys::KeyCode& code);
    /// Places and captions every menu from the current layout and language.
    void applyLanguage();

protected:
    /// A menu hidden while it holds the keyboard focus gives it back (see giveFocusBack).
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// The fire macro entry was chosen for a button of the assignment page.
    void fireMacroRequested(int profile, int button);
    /// A button got a new code (its caption is set already).
    void keyAssigned(int profile, int button);
    /// A library macro was placed into a device macro slot (the macro area copy changed).
    void macroAreaChanged();

private:
    void build();
    void openMain(const QPoint& at, AssignTarget::Opener kind);
    void resetHighlights();
    [[nodiscard]] QSize windowSize() const;
    [[nodiscard]] int gunRowHeight() const;
    [[nodiscard]] QWidget* menu(std::string_view name) const;
    void hideSubmenusExcept(std::initializer_list<std::string_view> keep);

    // Keyboard
    /// The entries of `panel` a key can reach: shown and inside the panel's height.
    [[nodiscard]] std::vector<MenuEntryLabel*> reachableEntries(const QWidget* panel) const;
    void entryMoved(MenuEntryLabel* entry, MenuMove move);
    /// Makes `entry` the current one of its panel; the submenus hanging from that panel close.
    void focusEntry(MenuEntryLabel* entry);
    /// Opens the submenu of `heading` and gives it the focus.
    void enterSubmenu(MenuEntryLabel* heading);
    /// Closes `submenu` and gives the focus back to the heading that opened it.
    void backFrom(QWidget* submenu);
    /// Hides the submenus opened from an entry of `panel`, and theirs.
    void hideSubmenusOf(const QWidget* panel);
    /// The focus goes from the menu `closing` to its heading when that is still shown, else to the opener.
    void giveFocusBack(const QWidget* closing);
    /// The heading whose submenu `submenu` is (the main menu has none).
    [[nodiscard]] MenuEntryLabel* headingOf(const QWidget* submenu) const;
    /// One of the menus holds the keyboard focus.
    [[nodiscard]] bool holdsFocus() const;
    /// The caption or engineer-page button the menu was opened for.
    [[nodiscard]] QWidget* opener() const;

    void KeyByTagMouseEnter(MenuEntryLabel* heading);
    void KeyStatusMouseEnter(MenuEntryLabel* entry);
    void KeyStatusMouseLeave(MenuEntryLabel* entry);
    void KeyStatusOnClick(MenuEntryLabel* entry);
    void Key_AssemblyClick();
    void Key_FireMacroClick();
    void LB_NameClick(int row);
    void LB_ScriptClick(int row);

    void setTargetCaption(const QString& caption);
    void store(const KeyCode& code);

    shell::ui::EditorShell& shell_;
    MenuStyle style_;
    QHash<QString, MenuPanel*> panels_;
    std::vector<MenuEntryLabel*> entries_;
    MenuList* macroList_ = nullptr;
    MenuList* scriptList_ = nullptr;
    const macros::MacroLibrary* library_ = nullptr;
    std::vector<KeyCode> scriptCodes_;
    AssignTarget target_;
};

}  // namespace kqm::keys::ui
