/*
 * Builds the function menu's panels, entry labels and two lists once. It opens the main panel
 * beside an assignment-page label or an engineer-page button, and records that opener, key mode
 * and button in target_. Hovering, or keyboard moves on headings, opens one submenu beside its
 * heading and hides the others. When a panel that holds focus hides, the event filter hands focus
 * back to its heading or to the opener. Each choice first hides all menus through the shell, then
 * writes a caption to the target and stores a key code for its key mode and button, emitting
 * keyAssigned; without an opener it stores nothing.
 */
#include "keys/ui/FunctionMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "editor/EditorState.h"
#include "keys/FunctionEntries.h"
#include "keys/ui/MenuEntryLabel.h"
#include "keys/ui/MenuList.h"
#include "keys/ui/MenuPanel.h"
#include "keys/ui/MenuPlacement.h"
#include "keys/ui/TForm2.h"
#include "macros/SlotChoice.h"
#include "skin/ComposedTexts.h"

namespace kqm::keys::ui {
namespace {

// The size is passed too, so a view that does not end in a null character converts correctly.
QString qtext(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

/// Every menu that opens beside the main menu.
constexpr std::array<std::string_view, 8> kSubmenus{"Pnl_MseKey", "Pnl_Special", "Pnl_CPIKey", "Pnl_Media",
                                                    "Pnl_WWW",    "Pnl_MyPC",    "LB_Name",    "LB_Script"};

// The widget's rectangle in the ancestor's coordinates: its top-left corner is mapped up the
// parent chain and its size is unchanged.
QRect geometryIn(const QWidget* widget, const QWidget* ancestor) {
    return {widget->mapTo(ancestor, QPoint(0, 0)), widget->size()};
}

// True for the ancestor itself or any descendant. A null pointer on either side gives false, so
// having no focus widget never counts as being inside.
bool within(const QWidget* widget, const QWidget* ancestor) {
    return widget != nullptr && ancestor != nullptr && (widget == ancestor || ancestor->isAncestorOf(widget));
}

}  // namespace

// applyLanguage runs once here because panels and entries have no size, text or style until it
// does.
FunctionMenu::FunctionMenu(shell::ui::EditorShell& shell) : QObject(&shell), shell_(shell) {
    setObjectName(QStringLiteral("FunctionMenu"));
    build();
    applyLanguage();
    connect(&shell, &shell::ui::EditorShell::languageApplied, this, &FunctionMenu::applyLanguage);
}

void FunctionMenu::build() {
    // One panel per spec, found later by object name through panels_. Each entry is wired to this
    // object's handlers according to its role.
    for (const auto& spec : menuPanels()) {
        auto* panel = new MenuPanel(&shell_);
        panel->setObjectName(qtext(spec.name));
        panel->hide();
        // The filter watches each panel's Hide event, so focus can leave the panel before it
        // vanishes.
        panel->installEventFilter(this);
        panels_.insert(panel->objectName(), panel);
        for (const auto& entrySpec : spec.entries) {
            auto* entry = new MenuEntryLabel(entrySpec, panel);
            entries_.push_back(entry);
            // The pointer in the capture stays valid as long as the entry does, since the entry is
            // a child of its panel.
            connect(entry, &MenuEntryLabel::moved, this, [this, entry](MenuMove move) { entryMoved(entry, move); });
            connect(entry, &skin::SkinLabel::entered, this, [this, entry] {
                // A keyboard user who takes the pointer: the entry under it becomes the current one.
                if (holdsFocus()) entry->setFocus(Qt::OtherFocusReason);
                // Headings open their submenu on hover. Other entries highlight and may close
                // submenus as their spec says.
                if (entry->spec().role == EntryRole::Heading) {
                    KeyByTagMouseEnter(entry);
                } else {
                    KeyStatusMouseEnter(entry);
                }
            });
            connect(entry, &skin::SkinLabel::left, this, [this, entry] { KeyStatusMouseLeave(entry); });
            connect(entry, &skin::SkinLabel::clicked, this, [this, entry] {
                switch (entry->spec().role) {
                    case EntryRole::Leaf: KeyStatusOnClick(entry); break;
                    case EntryRole::Assembly: Key_AssemblyClick(); break;
                    case EntryRole::FireMacro: Key_FireMacroClick(); break;
                    // Clicking a heading does nothing, because its submenu already opened on
                    // hover.
                    case EntryRole::Heading: break;
                }
            });
        }
    }
    // The two lists are kept apart from panels_, so menu() matches them by name before searching
    // the panels.
    macroList_ = new MenuList(QStringLiteral("LB_Name"), &shell_);
    connect(macroList_, &MenuList::rowClicked, this, &FunctionMenu::LB_NameClick);
    scriptList_ = new MenuList(QStringLiteral("LB_Script"), &shell_);
    connect(scriptList_, &MenuList::rowClicked, this, &FunctionMenu::LB_ScriptClick);
    // Both lists also get the Hide filter. A back request from a list returns focus to the heading
    // that opened it, or closes everything.
    for (MenuList* list : {macroList_, scriptList_}) {
        list->installEventFilter(this);
        connect(list, &MenuList::backRequested, this, [this, list] { backFrom(list); });
    }
}

void FunctionMenu::applyLanguage() {
    // Style and geometry follow the current language's layout and font, so they are recomputed on
    // every switch.
    style_ = MenuStyle::fromLayout(shell_.layoutDocument(), shell_.layoutSection(), shell_.languageFont());
    const auto lookup = shell_.textLookup();
    for (const auto& spec : menuPanels()) {
        MenuPanel* panel = panels_.value(qtext(spec.name));
        // The width comes from the style and the height from the spec.
        const int width = style_.width(spec.width);
        panel->resize(width, spec.height);
        panel->setStyle(style_);
    }
    // Panels are resized first because each entry takes its width from its panel: the full width
    // minus an inset on each side.
    for (MenuEntryLabel* entry : entries_) {
        const int width = entry->parentWidget()->width();
        entry->setGeometry(kMenuEntryInset, entry->spec().top, width - 2 * kMenuEntryInset, kMenuRowHeight);
        entry->setText(QString::fromStdString(skin::menuEntryText(lookup, entry->spec().textKey)));
        entry->setStyle(style_);
        // An entry's mark sits near the panel's right edge, on the same row as the entry.
        if (QLabel* mark = entry->mark())
            mark->setGeometry(width - kMenuMarkInset, entry->spec().top, kMenuMarkWidth, kMenuRowHeight);
    }
    macroList_->setStyle(style_);
    scriptList_->setStyle(style_);
}

// Rows and codes pair by index, so row i chooses codes[i]. LB_ScriptClick ignores any row past the
// end of the code list.
void FunctionMenu::setScripts(const QStringList& rows, const std::vector<KeyCode>& codes) {
    scriptList_->setRows(rows);
    scriptCodes_ = codes;
}

// An unknown name gives null.
QWidget* FunctionMenu::menu(std::string_view name) const {
    if (name == "LB_Name") return macroList_;
    if (name == "LB_Script") return scriptList_;
    return panels_.value(qtext(name));
}

QSize FunctionMenu::windowSize() const {
    // The engineer page measures against the whole shell; the other pages measure against the
    // skin's size.
    return target_.opener == AssignTarget::Opener::EngineerPage ? shell_.size() : shell_.skinSize();
}

int FunctionMenu::gunRowHeight() const {
    // The engineer page always offers the last rows; the game page when the layout offers gun functions.
    if (target_.opener == AssignTarget::Opener::EngineerPage) return kMenuGunRowHeight;
    const bool guns = shell_.generalConfig().offersGunFunctions();
    return guns && shell_.currentPage() == shell::ui::PageId::Game ? kMenuGunRowHeight : kMenuShortHeight;
}

void FunctionMenu::resetHighlights() {
    for (MenuEntryLabel* entry : entries_) entry->setHighlighted(false);
}

// Hides each of the eight submenus whose name is not in keep. The main panel is never touched
// here.
void FunctionMenu::hideSubmenusExcept(std::initializer_list<std::string_view> keep) {
    for (const auto name : kSubmenus) {
        if (std::ranges::find(keep, name) == keep.end()) menu(name)->hide();
    }
}

// ---------------------------------------------------------------------------------------------------
// Opening

void FunctionMenu::openForLabel(QLabel* label, int profile, int button) {
    // Closes any menu still open for an earlier target before target_ is overwritten, so any focus
    // handed back on hide goes to the old opener.
    shell_.HideAllMenu();
    target_ = AssignTarget{AssignTarget::Opener::AssignmentPage, profile, button, label, nullptr};
    QWidget* main = menu("Pnl_Main");
    // The main panel's height depends on whether gun rows are offered for this target, so it is
    // set before its position is worked out from its size.
    main->resize(main->width(), gunRowHeight());
    const QPoint at = mainMenuAtLabel(geometryIn(label, &shell_), main->size(), windowSize());
    openMain(at, AssignTarget::Opener::AssignmentPage);
}

void FunctionMenu::TLShowPnlMain_OnClick(QPushButton* button, int tag, const EngineerButtonPlace& place) {
    // The tag packs key mode and button: 205 gives key mode 2, button 5. A null button, a mode
    // outside 1..2 or a button outside 1..9 opens nothing and leaves the open menu and target_ as
    // they were.
    const int profile = tag / 100;
    const int number = tag % 100;
    if (button == nullptr || profile < 1 || profile > 2 || number < 1 || number > 9) return;
    shell_.HideAllMenu();
    target_ = AssignTarget{AssignTarget::Opener::EngineerPage, profile, number, nullptr, button};
    QWidget* main = menu("Pnl_Main");
    main->resize(main->width(), gunRowHeight());
    // The position comes from the button's geometry, its group's top and the page control, not
    // from the window size.
    const QPoint at = mainMenuAtEngineerButton(button->geometry(), place.groupTop, place.pageControl, main->size());
    openMain(at, AssignTarget::Opener::EngineerPage);
}

void FunctionMenu::openMain(const QPoint& at, AssignTarget::Opener kind) {
    const bool engineer = kind == AssignTarget::Opener::EngineerPage;
    QWidget* main = menu("Pnl_Main");
    QWidget* special = menu("Pnl_Special");
    // The special panel gets the same gun-row height as the main panel.
    special->resize(special->width(), gunRowHeight());
    resetHighlights();
    // Only one fire-macro entry shows: the plain one on the assignment page, and the TL one with
    // its mark on the engineer page.
    for (MenuEntryLabel* entry : entries_) {
        if (entry->spec().control == kFireMacroEntry) entry->setVisible(!engineer);
        if (entry->spec().control == kTLFireMacroEntry) {
            entry->setVisible(engineer);
            if (entry->mark() != nullptr) entry->mark()->setVisible(engineer);
        }
    }
    main->move(at);
    main->show();
    main->raise();
    // Opened with Enter or Space on its caption: the keyboard goes on in the menu.
    if (const QWidget* from = opener(); from != nullptr && from->hasFocus()) {
        const auto reachable = reachableEntries(main);
        if (!reachable.empty()) focusEntry(reachable.front());
    }
}

// ---------------------------------------------------------------------------------------------------
// Pointer over headings and entries

void FunctionMenu::KeyByTagMouseEnter(MenuEntryLabel* heading) {
    // The heading stays highlighted while its submenu is open; it is cleared when the pointer
    // leaves it or focus moves to another entry of its panel.
    heading->setHighlighted(true);
    const int tag = heading->tag();
    QWidget* main = menu("Pnl_Main");
    QWidget* special = menu("Pnl_Special");
    const QSize window = windowSize();
    // The CPI menu is placed against the special panel and the MyPC menu's size as well as its
    // heading. The special panel is kept open beside it.
    if (tag == kCpiHeadingTag) {
        QWidget* cpi = menu("Pnl_CPIKey");
        cpi->move(cpiMenuAtHeading(heading->geometry(), main->geometry(), special->geometry(), cpi->size(),
                                   menu("Pnl_MyPC")->size(), window));
        cpi->show();
        cpi->raise();
        hideSubmenusExcept({"Pnl_Special", "Pnl_CPIKey"});
        return;
    }
    if (tag == kScriptListTag) {
        // An empty script list stays shut, and the submenus already open are left as they are.
        if (scriptList_->count() == 0) return;
        scriptList_->move(
            submenuAtHeading(heading->geometry(), main->geometry(), scriptList_->width(), scriptList_->size(), window));
        scriptList_->show();
        scriptList_->raise();
        hideSubmenusExcept({"LB_Script"});
        return;
    }
    // A tag with no submenu opens nothing and hides nothing.
    const std::string_view name = submenuOfTag(tag);
    if (name.empty()) return;
    // The macro list is refilled from the library on every hover, so it shows the library as it is
    // now. Without a library the list is empty.
    if (tag == kMacroListTag) {
        QStringList rows;
        if (library_ != nullptr) {
            for (const auto& row : library_->rows()) rows << QString::fromStdString(row);
        }
        macroList_->setRows(rows);
    }
    QWidget* submenu = menu(name);
    // Ordinary submenus are placed at the special panel's width; the script list above is placed
    // at its own width.
    submenu->move(submenuAtHeading(heading->geometry(), main->geometry(), special->width(), submenu->size(), window));
    submenu->show();
    submenu->raise();
    hideSubmenusExcept({name});
}

void FunctionMenu::KeyStatusMouseEnter(MenuEntryLabel* entry) {
    switch (entry->spec().hover) {
        case EntryHover::HidesSubmenus:
            // The CPI menu goes too: without its special-key menu it would hang in the air.
            hideSubmenusExcept({});
            break;
        // Keeps the special panel open but drops the CPI menu hung off it.
        case EntryHover::HidesCpiMenu: menu("Pnl_CPIKey")->hide(); break;
        case EntryHover::Highlight: break;
    }
    entry->setHighlighted(true);
}

void FunctionMenu::KeyStatusMouseLeave(MenuEntryLabel* entry) { entry->setHighlighted(false); }

// ---------------------------------------------------------------------------------------------------
// Keyboard

QWidget* FunctionMenu::opener() const {
    // An assignment-page target has a label. An engineer target has none, so its button is used
    // instead.
    if (target_.label) return target_.label;
    return target_.engineerButton;
}

std::vector<MenuEntryLabel*> FunctionMenu::reachableEntries(const QWidget* panel) const {
    std::vector<MenuEntryLabel*> reachable;
    for (MenuEntryLabel* entry : entries_) {
        // An entry counts only if it is shown and wholly inside its panel. Rows cut off by a
        // shortened panel, such as the gun rows, are skipped.
        if (entry->parentWidget() == panel && !entry->isHidden() && panel->rect().contains(entry->geometry()))
            reachable.push_back(entry);
    }
    return reachable;
}

MenuEntryLabel* FunctionMenu::headingOf(const QWidget* submenu) const {
    for (MenuEntryLabel* entry : entries_) {
        // Hidden headings are skipped, so the heading found is one that focus can return to.
        if (entry->spec().role == EntryRole::Heading && !entry->isHidden() &&
            menu(submenuOfTag(entry->tag())) == submenu)
            return entry;
    }
    return nullptr;
}

bool FunctionMenu::holdsFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    if (within(focused, macroList_) || within(focused, scriptList_)) return true;
    // Focus inside either list or inside any panel counts as being in the menu.
    return std::ranges::any_of(panels_, [focused](const MenuPanel* panel) { return within(focused, panel); });
}

void FunctionMenu::entryMoved(MenuEntryLabel* entry, MenuMove move) {
    QWidget* panel = entry->parentWidget();
    const bool top = panel == menu("Pnl_Main");
    switch (move) {
        case MenuMove::Previous:
        case MenuMove::Next:
        case MenuMove::First:
        case MenuMove::Last: {
            const auto reachable = reachableEntries(panel);
            const auto it = std::ranges::find(reachable, entry);
            // An entry not in the list starts from -1, and steppedIndex decides where that lands.
            // A negative result means no move.
            const int current = it == reachable.end() ? -1 : static_cast<int>(it - reachable.begin());
            const int next = steppedIndex(current, static_cast<int>(reachable.size()), move);
            if (next >= 0) focusEntry(reachable[static_cast<std::size_t>(next)]);
            break;
        }
        case MenuMove::Choose:
        case MenuMove::Open:
            if (entry->spec().role == EntryRole::Heading) enterSubmenu(entry);
            break;
        case MenuMove::Back:
            // Back on the main panel does nothing; in a submenu it returns to that submenu's
            // heading.
            if (!top) backFrom(panel);
            break;
        case MenuMove::Close:
            if (top) {
                shell_.HideAllMenu();  // the focus goes back to the opener as the menu hides
            } else {
                backFrom(panel);
            }
            break;
        case MenuMove::None: break;
    }
}

void FunctionMenu::focusEntry(MenuEntryLabel* entry) {
    const QWidget* panel = entry->parentWidget();
    // Submenus of other headings in this panel close first, and the panel's highlights are
    // cleared, so only focus marks the current entry.
    hideSubmenusOf(panel);
    for (MenuEntryLabel* other : entries_) {
        if (other->parentWidget() == panel) other->setHighlighted(false);
    }
    entry->setFocus(Qt::OtherFocusReason);
}

void FunctionMenu::enterSubmenu(MenuEntryLabel* heading) {
    // Opens the submenu exactly as hovering would, then checks that it really showed.
    KeyByTagMouseEnter(heading);
    QWidget* submenu = menu(submenuOfTag(heading->tag()));
    if (submenu == nullptr || !submenu->isVisible()) return;  // an empty script list stays closed
    // Lists take the keyboard in their own way; panels focus their first reachable entry.
    if (auto* list = qobject_cast<MenuList*>(submenu)) {
        list->enterByKeyboard();
        return;
    }
    const auto reachable = reachableEntries(submenu);
    if (!reachable.empty()) focusEntry(reachable.front());
}

void FunctionMenu::backFrom(QWidget* submenu) {
    MenuEntryLabel* heading = headingOf(submenu);
    // A submenu without a visible heading has nothing to return to, so the whole menu closes.
    if (heading == nullptr || !heading->isVisible()) {
        shell_.HideAllMenu();
        return;
    }
    heading->setFocus(Qt::OtherFocusReason);
    heading->setHighlighted(false);
    // Hiding the heading's panel's submenus also closes this submenu and everything opened from
    // it.
    hideSubmenusOf(heading->parentWidget());
}

// Recurses depth first, so nested submenus hide before their parent, and each one sends its own
// Hide event.
void FunctionMenu::hideSubmenusOf(const QWidget* panel) {
    for (const auto name : kSubmenus) {
        QWidget* submenu = menu(name);
        const MenuEntryLabel* heading = headingOf(submenu);
        if (submenu->isVisible() && heading != nullptr && heading->parentWidget() == panel) {
            hideSubmenusOf(submenu);
            submenu->hide();
        }
    }
}

void FunctionMenu::giveFocusBack(const QWidget* closing) {
    // The heading that opened the closing panel comes first, then the opener if it can still take
    // focus.
    if (MenuEntryLabel* heading = headingOf(closing); heading != nullptr && heading->isVisible()) {
        heading->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* from = opener(); from != nullptr && from->isVisible() && from->isEnabled()) {
        from->setFocus(Qt::OtherFocusReason);
        return;
    }
    // If nothing can take focus, focus is dropped rather than left to move along the Tab order.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

bool FunctionMenu::eventFilter(QObject* watched, QEvent* event) {
    // Sent before the widget hides its children and before Qt would pass the focus on to the next widget
    // in the Tab order, wherever that is.
    if (event->type() == QEvent::Hide) {
        const auto* closing = qobject_cast<QWidget*>(watched);
        if (within(QApplication::focusWidget(), closing)) giveFocusBack(closing);
    }
    // The event is never swallowed; the filter only moves focus.
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------
// Choices

void FunctionMenu::setTargetCaption(const QString& caption) {
    // Both are checked, but each opener sets only one of them in target_.
    if (target_.label) target_.label->setText(caption);
    if (target_.engineerButton) target_.engineerButton->setText(caption);
}

void FunctionMenu::store(const KeyCode& code) {
    // A refused assignment is only logged. The callers still set the caption and emit keyAssigned.
    if (!shell_.state().assignCode(target_.profile, target_.button, code)) {
        qWarning("function menu: code %s not stored for button %d of key mode %d", code.text().c_str(), target_.button,
                 target_.profile);
    }
}

void FunctionMenu::KeyStatusOnClick(MenuEntryLabel* entry) {
    shell_.HideAllMenu();
    if (target_.opener == AssignTarget::Opener::None) return;
    // The aim level is held to 0..10 before being narrowed to a byte, so -3 becomes 0 and 14
    // becomes 10.
    const auto aimLevel = static_cast<std::uint8_t>(std::clamp(shell_.state().aimLevel, 0, 10));
    const auto code = keyCodeForEntry(entry->tag(), aimLevel);
    // An entry with no code leaves the caption and storage untouched and emits nothing.
    if (!code) return;
    setTargetCaption(QString::fromStdString(skin::labelOfMenuEntry(entry->text().toStdString())));
    // When keepsLeftKey turns the code down, the button is stored as kLeftKey with caption Str210
    // and message Str108 is shown. keyAssigned fires either way.
    if (shell_.state().keepsLeftKey(target_.profile, target_.button, *code)) {
        store(*code);
    } else {
        setTargetCaption(shell_.langText("Str210"));
        store(kLeftKey);
        shell_.RefreshFormMessagDialog(shell_.langText("Str108"));
    }
    emit keyAssigned(target_.profile, target_.button);
}

void FunctionMenu::Key_AssemblyClick() {
    shell_.HideAllMenu();
    if (target_.opener == AssignTarget::Opener::None) return;
    // The dialog opens without blocking. The assignment happens later in ApplyAssemblyKey, which
    // reads target_ at confirm time.
    auto* dialog = new TForm2(shell_);
    connect(dialog, &TForm2::confirmed, this, &FunctionMenu::ApplyAssemblyKey);
    dialog->open();
}

void FunctionMenu::ApplyAssemblyKey(const QString& name, const KeyCode& code) {
    // target_ is read when the dialog confirms, so it names whatever target was last opened.
    if (target_.opener == AssignTarget::Opener::None) return;
    setTargetCaption(name);
    store(code);
    emit keyAssigned(target_.profile, target_.button);
}

void FunctionMenu::Key_FireMacroClick() {
    shell_.HideAllMenu();
    // Only the assignment page may ask for a fire macro. The request carries just the key mode and
    // button for its receiver.
    if (target_.opener != AssignTarget::Opener::AssignmentPage) return;
    emit fireMacroRequested(target_.profile, target_.button);
}

void FunctionMenu::LB_NameClick(int row) {
    shell_.HideAllMenu();
    if (target_.opener == AssignTarget::Opener::None || library_ == nullptr || row < 0 || row >= library_->count())
        return;
    auto& state = shell_.state();
    // Works on a copy of the macro slots; the slots are written back only when a macro was bound.
    macros::MacroArea area = state.macroSlots();
    macros::ProfileCodeLists codes{state.officeCodes, state.gameCodes};
    const auto& entry = library_->entry(row);
    const auto result =
        macros::bindLibraryMacro(area, codes, target_.profile - 1, target_.button, entry.name, entry.content);
    switch (result.status) {
        // With no free slot nothing is stored, and keyAssigned is not emitted.
        case macros::BindStatus::NoFreeSlot: return;
        case macros::BindStatus::KeepLeftKey:
            setTargetCaption(shell_.langText("Str210"));
            store(result.keyCode);
            shell_.RefreshFormMessagDialog(shell_.langText("Str108"));
            break;
        case macros::BindStatus::Bound:
            // The caption shows the library entry's name converted to UTF-8, and macroAreaChanged
            // follows once the slots are stored back.
            setTargetCaption(QString::fromStdString(macros::nameToUtf8(entry.name)));
            store(result.keyCode);
            state.storeMacroSlots(area);
            emit macroAreaChanged();
            break;
    }
    emit keyAssigned(target_.profile, target_.button);
}

void FunctionMenu::LB_ScriptClick(int row) {
    shell_.HideAllMenu();
    // Scripts are chosen only from the engineer page, and a row without a matching code is
    // ignored.
    if (target_.opener != AssignTarget::Opener::EngineerPage || row < 0 || row >= static_cast<int>(scriptCodes_.size()))
        return;
    setTargetCaption(scriptList_->item(row)->text());
    store(scriptCodes_[static_cast<std::size_t>(row)]);
    emit keyAssigned(target_.profile, target_.button);
}

}  // namespace kqm::keys::ui
