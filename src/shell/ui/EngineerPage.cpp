/*
 * Builds the engineer page around the controls `EngineerForm` makes, wires their signals, and
 * moves parameter values in and out of them. The constructor runs in a fixed order: the form is
 * made, the unlock state is chosen (shared or owned), the page is placed in its container, the
 * handlers are connected, and only then are the start state, the MCU mode list and the unlock
 * applied. Every control change ends in `controlEdited`, which reports to the `edited_` callback
 * unless `showValues` or `showAimLevel` has set `showing_`. The event filter handles the logo's
 * hidden switch, closes the shell's menus when another control is used, and drags the window from
 * the page background.
 */
#include "shell/ui/EngineerPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <array>

#include "config/ParameterLayout.h"
#include "shell/ui/EngineerPasswordDialog.h"
#include "shell/ui/EngineerValues.h"

namespace kqm::shell::ui {
namespace {

// Ties a button's object name to the page the shell switches to when it is clicked.
struct PageButton {
    const char* name;
    PageId page;
};
// Each name is looked up in the form's registry; a name with no control gives a null sender, and
// that connection is not made.
inline constexpr std::array<PageButton, 6> kPageButtons{{
    {"Btn_Main_6", PageId::Office},
    {"Btn_Switch_6", PageId::Game},
    {"Btn_Adv_6", PageId::Advanced},
    {"Btn_Breath_6", PageId::Light},
    {"Btn_Macro_6", PageId::Macro},
    {"Btn_Engineer_6", PageId::Engineer},
}};

// Ties a button to a page signal, which is emitted only after the shell has hidden its menus.
struct SignalButton {
    const char* name;
    void (EngineerPage::*signal)();
};
const std::array<SignalButton, 8> kSignalButtons{{
    {"Btn_Load_6", &EngineerPage::loadClicked},
    {"Btn_Save_6", &EngineerPage::saveClicked},
    {"btn_Write", &EngineerPage::writeClicked},
    {"btn_TestKeys", &EngineerPage::testKeysClicked},
    {"Btn_Default", &EngineerPage::defaultClicked},
    {"Btn_ImportBaseMacro", &EngineerPage::importBaseMacroClicked},
    {"Btn_ImportGunMacro", &EngineerPage::importGunMacroClicked},
    {"Btn_Close", &EngineerPage::closeClicked},
}};

inline constexpr int kMaxLevels = config::layout::kMaxLevels;
inline constexpr int kKeyButtons = static_cast<int>(config::layout::kKeyCount);
// Mode checkbox i (from 0) takes caption code 50 + i, so the third checkbox shows caption 52.
inline constexpr int kFirstModeCaption = 50;  ///< "Mode 1"

/// Selects an item; a value outside the list leaves the list without a choice.
void selectItem(QComboBox* box, int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Building

EngineerPage::EngineerPage(EditorShell& shell, QWidget* container, EngineerUnlock* sharedUnlock,
                           std::optional<CaptionLanguage> language)
    : QWidget(container),
      shell_(shell),
      language_(language.value_or(systemCaptionLanguage())),
      form_(this, language_),
      c_(form_.controls()) {
    setObjectName(QStringLiteral("EngineerPage"));
    qRegisterMetaType<QPushButton*>();
    // With no shared state the page owns one. `unlock_` points at whichever state is in use, so a
    // shared flag is seen by both pages.
    if (sharedUnlock == nullptr) {
        ownUnlock_ = std::make_unique<EngineerUnlock>();
        unlock_ = ownUnlock_.get();
    } else {
        unlock_ = sharedUnlock;
    }
    // The default prompt opens the password dialog over this page; `setPasswordPrompt` can replace
    // it.
    prompt_ = [this] { return askEngineerPassword(this); };

    // The page fills its container edge to edge.
    auto* outer = new QVBoxLayout(container);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(this);
    for (QWidget* watched : {c_.operatorTab, c_.engineerTab, static_cast<QWidget*>(c_.logo)})
        watched->installEventFilter(this);

    // The handlers must be connected before `setStartState`, so that the start choices drive them
    // as a click would. The MCU mode list and the unlock are then brought in line with the
    // resulting state.
    connectHandlers();
    form_.setStartState();
    TLRefreshMCULEDMode();
    applyEngineerUnlock();
}

EngineerPage::~EngineerPage() = default;

CaptionLanguage EngineerPage::systemCaptionLanguage() {
    const QLocale locale = QLocale::system();
    // Both the language and the territory are passed on, so Chinese spoken outside China can be
    // told apart by `captionLanguageFor`.
    return captionLanguageFor(locale.language() == QLocale::Chinese, locale.territory() == QLocale::China);
}

void EngineerPage::connectHandlers() {
    for (const auto& button : kPageButtons) {
        connect(qobject_cast<QPushButton*>(form_.registered(button.name)), &QPushButton::clicked, this,
                [this, page = button.page] { shell_.switchPage(page); });
    }
    for (const auto& button : kSignalButtons) {
        connect(qobject_cast<QPushButton*>(form_.registered(button.name)), &QPushButton::clicked, this,
                [this, signal = button.signal] {
                    shell_.HideAllMenu();
                    (this->*signal)();
                });
    }
    // The tag is read once, when the connection is made. A later change to the property does not
    // reach the signal.
    for (const auto& row : c_.keyButtons) {
        for (QPushButton* button : row) {
            connect(button, &QPushButton::clicked, this,
                    [this, button, tag = button->property("tag").toInt()] { emit keyButtonClicked(button, tag); });
        }
    }
    connect(c_.levelCount, &QComboBox::currentIndexChanged, this, &EngineerPage::cb_CPIStepChange);
    // `activated` fires only on a user's choice, not on `setCurrentIndex`, so `showAimLevel` never
    // emits `aimLevelChosen`.
    connect(c_.aimKeyValue, &QComboBox::activated, this, &EngineerPage::aimLevelChosen);
    for (QCheckBox* mode : c_.mcuModes) connect(mode, &QCheckBox::toggled, this, &EngineerPage::TLRefreshMCULEDMode);
    const std::array<std::pair<QRadioButton*, void (EngineerPage::*)()>, 4> radios{{
        {c_.ledType.set, &EngineerPage::rb_NorLEDClick},
        {c_.ledType.clear, &EngineerPage::rb_MCULEDClick},
        {c_.noSave.clear, &EngineerPage::rb_SaveClick},
        {c_.noSave.set, &EngineerPage::rb_NoSaveClick},
    }};
    // Switching a pair emits `toggled` on both radios. Only the radio that turns on runs its
    // handler, so each click runs one handler.
    for (const auto& [radio, handler] : radios) {
        connect(radio, &QRadioButton::toggled, this, [this, handler = handler](bool on) {
            if (on) (this->*handler)();
        });
    }
    connect(c_.ledCount, &QLineEdit::editingFinished, this, &EngineerPage::edt_MCULEDNumExit);

    // Using any other control closes an open function menu.
    for (QWidget* widget : form_.registry()) {
        if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr ||
            qobject_cast<QAbstractButton*>(widget) != nullptr || qobject_cast<QListWidget*>(widget) != nullptr) {
            widget->installEventFilter(this);
        }
    }
    // Every change of a control is a change of the parameter values; connected last, so that the page's
    // own handlers above (a new level count makes the highest level current) have run by then.
    for (QWidget* widget : form_.registry()) {
        // Push buttons are left out because they are not checkable. Only checkable buttons carry a
        // value.
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            connect(box, &QComboBox::currentIndexChanged, this, &EngineerPage::controlEdited);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            connect(edit, &QLineEdit::textChanged, this, &EngineerPage::controlEdited);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->isCheckable()) {
            connect(button, &QAbstractButton::toggled, this, &EngineerPage::controlEdited);
        }
    }
}

void EngineerPage::controlEdited() {
    // A change made while values are being shown is not reported: the transfer that showed them
    // reports it once.
    if (!showing_ && edited_) edited_();
}

// ---------------------------------------------------------------------------------------------------
// The parameter values

void EngineerPage::showValues(const config::ParameterEdits& values) {
    // The rollback restores the previous flag on exit, so a nested show leaves `showing_` set
    // until the outer one ends.
    const QScopedValueRollback showing(showing_, true);
    shell::ui::showValues(c_, values);
    // Values without an LED count (an image's count code without a number) leave the edit's text, and the
    // code is kept until the edit changes; a count shown ends that.
    if (values.ledCount) {
        keptLedCountText_.reset();
    } else {
        keptLedCountText_ = c_.ledCount->text();
    }
}

void EngineerPage::showAimLevel(int level) {
    const QScopedValueRollback showing(showing_, true);
    selectItem(c_.aimKeyValue, level);
}

config::ParameterEdits EngineerPage::parameterEdits() const {
    config::ParameterEdits values = valuesShown(c_);
    // If the edit still holds the kept text, no count is handed back, so the image's count code is
    // written back unchanged.
    if (keptLedCountText_ && *keptLedCountText_ == c_.ledCount->text()) values.ledCount.reset();
    return values;
}

// This call is not under `showing_`, so the change is reported through `edited_` like a user's
// choice.
void EngineerPage::selectKeyMode(int item) { c_.keyMode->setCurrentIndex(item); }

void EngineerPage::showReadIds(int vendor, int product) {
    c_.vendorIdRead->setText(QString::number(vendor));
    c_.productIdRead->setText(QString::number(product));
}

void EngineerPage::showResultMark(bool shown) { c_.result->setVisible(shown); }

void EngineerPage::setScriptNames(const QStringList& rows) {
    c_.scriptNames->clear();
    c_.scriptNames->addItems(rows);
}

void EngineerPage::setKeyButtonCaption(int keyMode, int button, const QString& text) {
    // Calls outside key modes 1–2 or buttons 1..kKeyButtons are ignored. For example, key mode 2,
    // button 3 sets `keyButtons[1][2]`.
    if (keyMode < 1 || keyMode > 2 || button < 1 || button > kKeyButtons) return;
    c_.keyButtons[std::size_t(keyMode - 1)][std::size_t(button - 1)]->setText(text);
}

// ---------------------------------------------------------------------------------------------------
// Handlers

void EngineerPage::cb_CPIStepChange() {
    const int index = c_.levelCount->currentIndex();
    // The index is -1 while the list has no choice; the level controls are then left as they are.
    if (index < 0) return;
    // The first item stands for kMinLevels levels, so index 2 means kMinLevels + 2 levels.
    const int levels = index + config::layout::kMinLevels;
    c_.currentLevel->clear();
    for (int n = 1; n <= levels; ++n) c_.currentLevel->addItem(QString::number(n));
    // The current level list is rebuilt with 1..levels, and the highest level is made current.
    c_.currentLevel->setCurrentIndex(levels - 1);
    // Levels 1 and 2 are always shown. Level n from 3 up is shown only when n ≤ levels.
    for (int n = 3; n <= kMaxLevels; ++n) {
        const LevelControls& level = c_.levels[std::size_t(n - 1)];
        const bool shown = n <= levels;
        for (QWidget* w : {static_cast<QWidget*>(level.valueLabel), static_cast<QWidget*>(level.value),
                           static_cast<QWidget*>(level.colourLabel), static_cast<QWidget*>(level.colour),
                           static_cast<QWidget*>(level.rgbLabel)}) {
            w->setVisible(shown);
        }
        for (std::size_t part = 0; part < 3; ++part) {
            level.partLabels[part]->setVisible(shown);
            level.rgb[part]->setVisible(shown);
        }
    }
}

void EngineerPage::TLRefreshMCULEDMode() {
    // The list is rebuilt on every checkbox toggle, one row per mode, with "------" for an
    // unchecked mode. The current row is reset to the first.
    c_.mcuCurrentMode->clear();
    for (std::size_t i = 0; i < c_.mcuModes.size(); ++i) {
        const bool enabled = c_.mcuModes[i]->isChecked();
        c_.mcuCurrentMode->addItem(enabled ? caption(kFirstModeCaption + static_cast<int>(i))
                                           : QStringLiteral("------"));
    }
    c_.mcuCurrentMode->setCurrentIndex(0);
}

void EngineerPage::rb_NorLEDClick() {
    shell_.HideAllMenu();
    showLampControls(config::LedType::Normal);
}

void EngineerPage::rb_MCULEDClick() {
    shell_.HideAllMenu();
    showLampControls(config::LedType::Mcu);
}

void EngineerPage::showLampControls(config::LedType type) {
    const bool normal = type == config::LedType::Normal;
    // The normal lamp's settings and key mode 1 colour show only for the normal kind; the scan
    // group and MCU groups show only for the MCU kind.
    for (QWidget* normalOnly : {c_.norSetting, c_.norColours}) normalOnly->setVisible(normal);
    for (std::size_t i = 0; i < 3; ++i) {  // the key mode 1 colour belongs to the normal lamp
        c_.keyModeRgbLabels[i]->setVisible(normal);
        c_.keyModeRgb[i]->setVisible(normal);
    }
    for (QWidget* mcuOnly : {static_cast<QWidget*>(c_.scan.group), static_cast<QWidget*>(c_.mcuCurrent),
                             static_cast<QWidget*>(c_.mcuColours)}) {
        mcuOnly->setVisible(!normal);
    }
}

void EngineerPage::rb_SaveClick() {
    shell_.HideAllMenu();
    c_.keyMode->setEnabled(true);
}

void EngineerPage::rb_NoSaveClick() {
    shell_.HideAllMenu();
    // With no-save chosen, the key mode is forced to its first item and locked. `rb_SaveClick`
    // unlocks it again but leaves the choice as it is.
    c_.keyMode->setCurrentIndex(0);
    c_.keyMode->setEnabled(false);
}

void EngineerPage::edt_MCULEDNumExit() {
    // The text is rewritten only when `ledCountTextOnExit` returns a corrected text.
    if (const auto corrected = text::ledCountTextOnExit(c_.ledCount->text().toStdString())) {
        c_.ledCount->setText(QString::fromStdString(*corrected));
    }
}

// ---------------------------------------------------------------------------------------------------
// The hidden switch, the window drag and the hint line

void EngineerPage::Img_Logo4DblClick() {
    (void)unlock_->doubleClicked(kEngineerAccessCode, prompt_);  // the flag is read back below
    applyEngineerUnlock();
}

void EngineerPage::applyEngineerUnlock() {
    const bool unlocked = unlock_->unlocked();
    // The engineer tab is hidden, not removed, so its index and controls stay valid while it is
    // locked.
    c_.pageControl->setTabVisible(c_.pageControl->indexOf(c_.engineerTab), unlocked);
    for (QWidget* shown : {c_.defaultButton, c_.importGunMacroButton}) shown->setVisible(unlocked);
    for (QWidget* enabled : {static_cast<QWidget*>(c_.ledType.group), static_cast<QWidget*>(c_.ledType.set),
                             static_cast<QWidget*>(c_.ledType.clear), static_cast<QWidget*>(c_.scan.group),
                             static_cast<QWidget*>(c_.scan.set), static_cast<QWidget*>(c_.scan.clear),
                             static_cast<QWidget*>(c_.sensorLabel), static_cast<QWidget*>(c_.sensor),
                             static_cast<QWidget*>(c_.scriptGroup)}) {
        // The factory controls stay visible but are disabled while the page is locked.
        enabled->setEnabled(unlocked);
    }
}

void EngineerPage::dragWindow() {
    // The window handle is null until the native window exists; in that case no drag starts.
    if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
}

bool EngineerPage::eventFilter(QObject* watched, QEvent* event) {
    // The two tab backgrounds and the logo are the page's drag surfaces. Every other filtered
    // object is a value control.
    const bool onPage = watched == c_.operatorTab || watched == c_.engineerTab || watched == c_.logo;
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (watched == c_.logo) {
                Img_Logo4DblClick();
                // The double-click is consumed so the logo never receives it.
                return true;
            }
            break;
        case QEvent::FocusIn:
            if (!onPage) shell_.HideAllMenu();
            break;
        case QEvent::MouseButtonPress:
            // Any press closes the menus. Only a press on a drag surface records where a drag
            // would start.
            shell_.HideAllMenu();
            if (!onPage) break;
            pressedAt_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            break;
        case QEvent::MouseMove: {
            if (!onPage) break;
            // The window follows a drag, started only once the pointer moved so that double-clicks still arrive.
            const auto* move = static_cast<QMouseEvent*>(event);
            // The distance is the Manhattan length, so a move of (3, 4) from the press counts as 7
            // against the start-drag distance.
            if ((move->buttons() & Qt::LeftButton) != 0 &&
                (move->globalPosition().toPoint() - pressedAt_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                dragWindow();
                return true;
            }
            break;
        }
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

bool EngineerPage::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Status tips are shown in the content label and stop here instead of reaching a parent's
        // status bar.
        c_.content->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

}  // namespace kqm::shell::ui
