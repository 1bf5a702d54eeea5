/*
 * Builds the engineer page, a Qt form with an operator tab and an engineer tab that stays hidden
 * until the unlock reports unlocked, and moves parameter values between the form and config
 * records. Each control comes from make(), which names it and files it in a registry; captions,
 * handlers and lookups find controls by those names. The constructor applies captions and connects
 * handlers before setting the start state, so the handlers already run for it. showParameters and
 * showValues fill the form without reporting edits; parameterEdits reads it back, and any other
 * change calls the edit callback.
 */
#include "app/EngineerPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <array>

#include "app/EngineerPasswordDialog.h"
#include "config/ParameterLayout.h"

namespace kqm::app {
namespace {

using skin::PageId;
using namespace shell;

// Page buttons of the bottom rows, by object name, with the page each one switches the shell to.
struct PageButton {
    const char* name;
    PageId page;
};
inline constexpr std::array<PageButton, 6> kPageButtons{{
    {"Btn_Main_6", PageId::Office},
    {"Btn_Switch_6", PageId::Game},
    {"Btn_Adv_6", PageId::Advanced},
    {"Btn_Breath_6", PageId::Light},
    {"Btn_Macro_6", PageId::Macro},
    {"Btn_Engineer_6", PageId::Engineer},
}};

// Buttons that re-emit one of the page's own signals, held as pointers to the signal member so
// connectHandlers can wire all eight in one loop.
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

/// The radio pairs of the switches column, in the order shown; the first button of each is shown first.
struct PairSpec {
    // The RadioPair of EngineerControls that this pair fills; it is assigned through this pointer
    // to member.
    RadioPair EngineerControls::*pair;
    const char* group;
    const char* first;
    const char* second;
    // False when the second button is the one that sets the bit; buildOperatorTab then swaps set
    // and clear, so for gbLEDStatus set is rb_LEDOff and for gbSaveKeyMode set is rb_NoSave.
    bool firstSetsTheBit;
};
inline constexpr std::array<PairSpec, 6> kOperatorPairs{{
    {&EngineerControls::ledType, "gbLEDType", "rb_NorLED", "rb_MCULED", true},
    {&EngineerControls::ledOff, "gbLEDStatus", "rb_LEDOn", "rb_LEDOff", false},
    {&EngineerControls::mCpi, "gbMCPI", "rb_MCPIOn", "rb_MCPIOff", true},
    {&EngineerControls::lCpi, "gbLCPI", "rb_LCPIOn", "rb_LCPIOff", true},
    {&EngineerControls::fireFn, "gbFireFn", "rb_FireFnOn", "rb_FireFnOff", true},
    {&EngineerControls::noSave, "gbSaveKeyMode", "rb_Save", "rb_NoSave", false},
}};

inline constexpr int kMaxLevels = config::layout::kMaxLevels;
inline constexpr int kKeyButtons = static_cast<int>(config::layout::kKeyCount);
inline constexpr int kFireMacros = static_cast<int>(config::layout::kFireMacros);
inline constexpr std::array<char, 3> kRgb{'R', 'G', 'B'};
inline constexpr int kFirstModeCaption = 50;  ///< "Mode 1"

// Fills the %1 of a name pattern: name("lbl_CPI%1", 3) gives "lbl_CPI3". partName also adds the
// colour letter, so partName("edt_CPI%1", 2, 1) gives "edt_CPI2G".
QString name(const char* pattern, int n) { return QString::fromLatin1(pattern).arg(n); }
QString partName(const char* pattern, int n, std::size_t part) { return name(pattern, n) + QChar(kRgb[part]); }

// Adds a vertical column to a row of columns; the row's layout takes ownership of the new layout.
QVBoxLayout* column(QHBoxLayout* row) {
    auto* layout = new QVBoxLayout;
    layout->setSpacing(4);
    row->addLayout(layout);
    return layout;
}

QGridLayout* grid(QWidget* box) {
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(3);
    return layout;
}

/// The mark shown after the built-in defaults were written to the mouse.
QPixmap resultMark() {
    // A transparent 20 x 20 pixmap with a green tick drawn through three points, matching the
    // fixed 20 x 20 size of the result label.
    QPixmap mark(20, 20);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 150, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygon({QPoint(3, 11), QPoint(8, 16), QPoint(17, 4)}));
    return mark;
}

// Showing a field and reading it back.

/// Selects an item; a value outside the list leaves the list without a choice.
void selectItem(QComboBox* box, int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); }

/// Selects an item and lets the list's change handlers run even when the item was chosen already.
void selectItemAndRun(QComboBox* box, int index) {
    // Out-of-range indexes are ignored here, while selectItem clears the choice for them.
    if (index < 0 || index >= box->count()) return;
    // setCurrentIndex emits nothing when the index does not change, so the signal is emitted by
    // hand to run cb_CPIStepChange and the edit handler anyway.
    if (box->currentIndex() == index) {
        emit box->currentIndexChanged(index);
    } else {
        box->setCurrentIndex(index);
    }
}

void showNumber(QLineEdit* edit, int value) { edit->setText(QString::number(value)); }

std::optional<int> numberOf(const QLineEdit* edit) { return text::numberValue(edit->text().toStdString()); }

// Checking one button of the exclusive pair unchecks the other, so this one call shows either
// value.
void showBit(const RadioPair& pair, bool set) { (set ? pair.set : pair.clear)->setChecked(true); }

void showBit(const RadioPair& pair, const std::optional<bool>& set) {
    if (set) showBit(pair, *set);
}
void showNumber(QLineEdit* edit, const std::optional<int>& value) {
    if (value) showNumber(edit, *value);
}
void selectItem(QComboBox* box, const std::optional<int>& index) {
    if (index) selectItem(box, *index);
}

/// The bit a radio pair holds: none when neither button is checked.
std::optional<bool> bitOf(const RadioPair& pair) {
    if (pair.set->isChecked()) return true;
    if (pair.clear->isChecked()) return false;
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Building

template <class W>
W* EngineerPage::make(QWidget* parent, const QString& objectName) {
    // The widget is owned by its Qt parent; the registry only maps its object name to it for later
    // lookup.
    auto* widget = new W(parent);
    widget->setObjectName(objectName);
    registry_.insert(objectName, widget);
    return widget;
}

QLabel* EngineerPage::label(QWidget* parent, const QString& objectName, const QString& text) {
    auto* l = make<QLabel>(parent, objectName);
    l->setText(text);
    return l;
}

QComboBox* EngineerPage::combo(QWidget* parent, const QString& objectName) {
    // The lists are filled before the page is first shown, so sizing them to their items then is enough
    // (QComboBox's default); sizing them at every change would make each list's pop-up at once.
    return make<QComboBox>(parent, objectName);
}

// Returns the group with the first button as the one that sets the bit and the second as the one
// that clears it. Callers swap the two where the layout shows the clearing button first.
RadioPair EngineerPage::radioGroup(QWidget* parent, const char* group, const char* first, const char* second) {
    auto* box = make<QGroupBox>(parent, QLatin1String(group));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 2, 8, 4);
    auto* a = make<QRadioButton>(box, QLatin1String(first));
    auto* b = make<QRadioButton>(box, QLatin1String(second));
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addStretch();
    return {box, a, b};
}

QWidget* EngineerPage::registered(std::string_view objectName) const {
    QWidget* widget =
        registry_.value(QString::fromLatin1(objectName.data(), static_cast<qsizetype>(objectName.size())));
    // A name missing from the registry ends the program at once. Every name passed here must have
    // been made through make() before the call, which is why buildButtonRows looks up its buttons
    // only after adding the rows.
    if (widget == nullptr)
        qFatal("engineer page: no control named %.*s", static_cast<int>(objectName.size()), objectName.data());
    return widget;
}

EngineerPage::EngineerPage(skin::EditorShell& shell, QWidget* container, EngineerUnlock* sharedUnlock,
                           std::optional<CaptionLanguage> language)
    : QWidget(container), shell_(shell), language_(language.value_or(systemCaptionLanguage())) {
    setObjectName(QStringLiteral("EngineerPage"));
    qRegisterMetaType<QPushButton*>();
    // Without a shared unlock the page owns its own, so its unlocked state then lasts only as long
    // as this page.
    if (sharedUnlock == nullptr) {
        ownUnlock_ = std::make_unique<EngineerUnlock>();
        unlock_ = ownUnlock_.get();
    } else {
        unlock_ = sharedUnlock;
    }
    // Held as a member so the unlock asks through it only when it needs to, with this page as the
    // dialog's parent.
    prompt_ = [this] { return askEngineerPassword(this); };
    // A plain form in the desktop's own sans font.
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));

    // The container gets a zero-margin layout holding only this page, so the page fills it.
    auto* outer = new QVBoxLayout(container);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    c_.pageControl = make<QTabWidget>(this, QStringLiteral("Pg_Parameter"));
    c_.operatorTab = make<QWidget>(c_.pageControl, QStringLiteral("ts_Operator"));
    c_.engineerTab = make<QWidget>(c_.pageControl, QStringLiteral("ts_Engineer"));
    c_.pageControl->addTab(c_.operatorTab, QString());
    c_.pageControl->addTab(c_.engineerTab, QString());
    buildOperatorTab(c_.operatorTab);
    buildEngineerTab(c_.engineerTab);
    layout->addWidget(c_.pageControl, 1);
    auto* bottom = new QWidget(this);
    buildButtonRows(bottom);
    layout->addWidget(bottom);
    // The tab surfaces are filtered so that a press and drag on their empty area moves the window;
    // see eventFilter.
    for (QWidget* tab : {c_.operatorTab, c_.engineerTab}) tab->installEventFilter(this);

    // Order matters. Captions first fill the combo lists with signals blocked. Handlers are
    // connected next. setStartState then checks radios and selects items with those handlers live,
    // so the lamp controls, key mode and current-level list are set up by the same code as later
    // user actions.
    applyCaptions();
    connectHandlers();
    setStartState();
}

EngineerPage::~EngineerPage() = default;

CaptionLanguage EngineerPage::systemCaptionLanguage() {
    const QLocale locale = QLocale::system();
    // Passes only two flags, whether the system language is Chinese and whether the territory is
    // China; captionLanguageFor picks the language from those.
    return captionLanguageFor(locale.language() == QLocale::Chinese, locale.territory() == QLocale::China);
}

// Caption texts are held as UTF-8 bytes per code and language.
QString EngineerPage::caption(int code) const { return QString::fromUtf8(engineerCaption(code, language_)); }

QLineEdit* EngineerPage::numberEdit(QWidget* parent, const QString& objectName, const NumberRule& rule) {
    auto* edit = make<QLineEdit>(parent, objectName);
    // For a rule of four characters with keepLoneMinus, the pattern is "-?[0-9]{0,3}", the maximum
    // length is 4 and the width is 4 * 9 + 22 = 58 pixels. Without keepLoneMinus the same rule
    // allows four digits.
    const int chars = text::maxChars(rule);
    edit->setMaxLength(chars);
    const QString pattern =
        rule.keepLoneMinus ? QStringLiteral("-?[0-9]{0,%1}").arg(chars - 1) : QStringLiteral("[0-9]{0,%1}").arg(chars);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setFixedWidth(chars * 9 + 22);
    // After each change the text goes through correctNumber. It is set back only when the
    // correction differs, so text that is already correct is not set again.
    connect(edit, &QLineEdit::textChanged, edit, [edit, rule](const QString& typed) {
        const std::string shown = typed.toStdString();
        if (auto corrected = text::correctNumber(shown, rule); corrected.text != shown) {
            edit->setText(QString::fromStdString(corrected.text));
        }
    });
    // Starts at the rule's empty value; this runs before connectHandlers, so it reports no edit.
    edit->setText(QString::number(rule.emptyValue));
    return edit;
}

void EngineerPage::buildOperatorTab(QWidget* tab) {
    auto* page = new QVBoxLayout(tab);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(8);
    page->addLayout(columns, 1);

    // Switches of the mouse.
    auto* first = column(columns);
    for (const auto& spec : kOperatorPairs) {
        RadioPair pair = radioGroup(tab, spec.group, spec.first, spec.second);
        first->addWidget(pair.group);
        // For pairs whose second button sets the bit, the two are swapped so that set always names
        // the button meaning true; the result is stored through the pointer to member.
        if (!spec.firstSetsTheBit) std::swap(pair.set, pair.clear);
        c_.*spec.pair = pair;
    }
    first->addStretch();

    // CPI levels, the AIM key, key mode and sensor.
    auto* second = column(columns);
    auto* cpi = make<QGroupBox>(tab, QStringLiteral("gbCPI"));
    auto* cpiGrid = grid(cpi);
    cpiGrid->addWidget(label(cpi, QStringLiteral("lbl_CPIStep")), 0, 0);
    cpiGrid->addWidget(c_.levelCount = combo(cpi, QStringLiteral("cb_CPIStep")), 0, 1);
    cpiGrid->addWidget(label(cpi, QStringLiteral("lbl_CurrentCPI")), 1, 0);
    cpiGrid->addWidget(c_.currentLevel = combo(cpi, QStringLiteral("cb_CurrentCPI")), 1, 1);
    // Rows 0 and 1 hold the level count and the current level, so level n goes in row n + 1.
    for (int n = 1; n <= kMaxLevels; ++n) {
        LevelControls& level = c_.levels[std::size_t(n - 1)];
        cpiGrid->addWidget(level.valueLabel = label(cpi, name("lbl_CPI%1", n)), n + 1, 0);
        cpiGrid->addWidget(level.value = combo(cpi, name("cb_CPI%1", n)), n + 1, 1);
    }
    cpiGrid->setColumnStretch(1, 1);
    second->addWidget(cpi);
    auto* general = new QWidget(tab);
    auto* generalGrid = grid(general);
    generalGrid->setContentsMargins(2, 2, 2, 2);
    generalGrid->addWidget(label(general, QStringLiteral("lbl_TLAIMKey")), 0, 0);
    generalGrid->addWidget(c_.aimKeyValue = combo(general, QStringLiteral("cb_AIMKeyValue")), 0, 1);
    generalGrid->addWidget(label(general, QStringLiteral("lbl_KeyMode")), 1, 0);
    generalGrid->addWidget(c_.keyMode = combo(general, QStringLiteral("cb_KeyMode")), 1, 1);
    generalGrid->addWidget(c_.sensorLabel = label(general, QStringLiteral("lbl_SensorOri")), 2, 0);
    generalGrid->addWidget(c_.sensor = combo(general, QStringLiteral("cb_SensorOri")), 2, 1);
    generalGrid->addWidget(label(general, QStringLiteral("lbl_VendorID")), 3, 0);
    generalGrid->addWidget(
        c_.vendorId = numberEdit(general, QStringLiteral("edt_VendorID"), text::number_rules::kIdByte), 3, 1);
    generalGrid->addWidget(label(general, QStringLiteral("lbl_ProductID")), 4, 0);
    generalGrid->addWidget(
        c_.productId = numberEdit(general, QStringLiteral("edt_ProductID"), text::number_rules::kIdByte), 4, 1);
    generalGrid->setColumnStretch(1, 1);
    second->addWidget(general);
    second->addStretch();

    // Lamp colours and lighting.
    auto* third = column(columns);
    // Both colour groups are built; showLampControls shows one of them according to the lamp type.
    c_.norColours = make<QGroupBox>(tab, QStringLiteral("gbNorLEDCPIColor"));
    auto* norGrid = grid(c_.norColours);
    c_.mcuColours = make<QGroupBox>(tab, QStringLiteral("gbMCULEDCPIColor"));
    auto* mcuGrid = grid(c_.mcuColours);
    for (int n = 1; n <= kMaxLevels; ++n) {
        LevelControls& level = c_.levels[std::size_t(n - 1)];
        norGrid->addWidget(level.colourLabel = label(c_.norColours, name("lbl_CPI%1Color", n)), n - 1, 0);
        norGrid->addWidget(level.colour = combo(c_.norColours, name("cb_CPI%1Color", n)), n - 1, 1);
        mcuGrid->addWidget(level.rgbLabel = label(c_.mcuColours, name("lbl_CPI%1RGB", n)), n - 1, 0);
        for (std::size_t part = 0; part < 3; ++part) {
            // Each colour part takes two columns after the row label: R in columns 1 and 2, G in 3
            // and 4, B in 5 and 6.
            const int col = 2 * static_cast<int>(part);
            level.partLabels[part] = label(c_.mcuColours, partName("lbl_CPI%1", n, part), QString(QChar(kRgb[part])));
            mcuGrid->addWidget(level.partLabels[part], n - 1, 1 + col, Qt::AlignRight);
            level.rgb[part] = numberEdit(c_.mcuColours, partName("edt_CPI%1", n, part), text::number_rules::kByte);
            mcuGrid->addWidget(level.rgb[part], n - 1, 2 + col);
        }
    }
    norGrid->setColumnStretch(1, 1);
    third->addWidget(c_.norColours);
    third->addWidget(c_.mcuColours);

    c_.norSetting = make<QGroupBox>(tab, QStringLiteral("gbNorLEDSetting"));
    auto* norSettingLayout = new QHBoxLayout(c_.norSetting);
    norSettingLayout->setContentsMargins(8, 2, 8, 4);
    norSettingLayout->addWidget(label(c_.norSetting, QStringLiteral("lbl_NorLEDStep")));
    norSettingLayout->addWidget(
        c_.breathStep = numberEdit(c_.norSetting, QStringLiteral("edt_NorLEDStep"), text::number_rules::kByte));
    norSettingLayout->addWidget(label(c_.norSetting, QStringLiteral("lbl_NorLEDStepUnit"), QStringLiteral("(*1ms)")));
    norSettingLayout->addStretch();
    third->addWidget(c_.norSetting);

    c_.mcuCurrent = make<QGroupBox>(tab, QStringLiteral("gbMCULEDCurrent"));
    auto* currentGrid = grid(c_.mcuCurrent);
    currentGrid->addWidget(label(c_.mcuCurrent, QStringLiteral("lbl_MCULEDNum")), 0, 0);
    currentGrid->addWidget(
        c_.ledCount = numberEdit(c_.mcuCurrent, QStringLiteral("edt_MCULEDNum"), text::number_rules::kLedCount), 0, 1);
    currentGrid->addWidget(label(c_.mcuCurrent, QStringLiteral("lbl_MCULEDNumRange"), QStringLiteral("(4~13)")), 0, 2);
    currentGrid->addWidget(label(c_.mcuCurrent, QStringLiteral("lbl_MCULEDCrtMode")), 1, 0);
    currentGrid->addWidget(c_.mcuCurrentMode = combo(c_.mcuCurrent, QStringLiteral("cb_MCULEDCurrentMode")), 1, 1, 1,
                           2);
    currentGrid->addWidget(label(c_.mcuCurrent, QStringLiteral("lbl_MCULEDCrtStep")), 2, 0);
    currentGrid->addWidget(
        c_.mcuStep = numberEdit(c_.mcuCurrent, QStringLiteral("edt_MCULEDCrtStep"), text::number_rules::kLedStep), 2,
        1);
    currentGrid->addWidget(label(c_.mcuCurrent, QStringLiteral("lbl_MCULEDCrtStepRange"), QStringLiteral("(0~7)")), 2,
                           2);
    currentGrid->setColumnStretch(3, 1);
    third->addWidget(c_.mcuCurrent);

    third->addStretch();

    // Key mode colours, rapid fire and the stored ids.
    auto* fourth = column(columns);
    auto* keyColours = make<QGroupBox>(tab, QStringLiteral("gbKeyModeColor"));
    auto* keyGrid = grid(keyColours);
    for (int mode = 1; mode <= 2; ++mode) {
        for (std::size_t part = 0; part < 3; ++part) {
            // Key mode 1's R, G and B are entries 0 to 2 in grid columns 0 and 1; key mode 2's are
            // entries 3 to 5 in columns 2 and 3. showLampControls and setStartState address mode 1
            // as the first three entries.
            const std::size_t i = 3 * std::size_t(mode - 1) + part;
            c_.keyModeRgbLabels[i] = label(keyColours, partName("lbl_KeyMode%1", mode, part));
            keyGrid->addWidget(c_.keyModeRgbLabels[i], static_cast<int>(part), 2 * (mode - 1));
            c_.keyModeRgb[i] = numberEdit(keyColours, partName("edt_KeyMode%1", mode, part), text::number_rules::kByte);
            keyGrid->addWidget(c_.keyModeRgb[i], static_cast<int>(part), 2 * (mode - 1) + 1);
        }
    }
    keyGrid->setColumnStretch(4, 1);
    fourth->addWidget(keyColours);
    c_.switchMethodsGroup = make<QGroupBox>(tab, QStringLiteral("gbSwitchFn"));
    auto* switchLayout = new QVBoxLayout(c_.switchMethodsGroup);
    switchLayout->setContentsMargins(8, 2, 8, 4);
    switchLayout->setSpacing(2);
    const std::array<const char*, 3> switchNames{"cb_MidPress", "cb_CPIPress", "cb_GunPress"};
    for (std::size_t i = 0; i < switchNames.size(); ++i) {
        c_.switchMethods[i] = make<QCheckBox>(c_.switchMethodsGroup, QLatin1String(switchNames[i]));
        switchLayout->addWidget(c_.switchMethods[i]);
    }
    fourth->addWidget(c_.switchMethodsGroup);
    // Not swapped: set is rb_MCULED3Control, so a true threeLineScan checks it.
    c_.scan = radioGroup(tab, "gbMCULEDControlMode", "rb_MCULED3Control", "rb_MCULED6Control");
    fourth->addWidget(c_.scan.group);
    c_.norMode = make<QGroupBox>(tab, QStringLiteral("gbNorLEDMode"));
    auto* norModeLayout = new QHBoxLayout(c_.norMode);
    norModeLayout->setContentsMargins(8, 2, 8, 4);
    // The only radio of its group. It is checked at start and by the show methods, and
    // parameterEdits reads it as norLedCpiBreath.
    norModeLayout->addWidget(c_.norLedCpi = make<QRadioButton>(c_.norMode, QStringLiteral("rb_NorLEDCPI")));
    fourth->addWidget(c_.norMode);

    auto* fireMode = make<QGroupBox>(tab, QStringLiteral("gbFireMode"));
    auto* fireGrid = grid(fireMode);
    fireGrid->addWidget(label(fireMode, QStringLiteral("lbl_FireCount")), 0, 0);
    fireGrid->addWidget(c_.fireCount = combo(fireMode, QStringLiteral("cb_FireCount")), 0, 1);
    fireGrid->addWidget(label(fireMode, QStringLiteral("lbl_FireTime")), 1, 0);
    fireGrid->addWidget(
        c_.fireTime = numberEdit(fireMode, QStringLiteral("edt_FireTime"), text::number_rules::kFireInterval), 1, 1);
    fireGrid->addWidget(label(fireMode, QStringLiteral("lbl_FireTimeUnit"), QStringLiteral("(*8ms)")), 1, 2);
    fireGrid->setColumnStretch(3, 1);
    fourth->addWidget(fireMode);

    fourth->addStretch();
    columns->addStretch();

    // The functions of buttons 1..9 of both key modes.
    for (int mode = 1; mode <= 2; ++mode) {
        auto* box = make<QGroupBox>(tab, name("gbKeyMode%1", mode));
        c_.keyModeGroups[std::size_t(mode - 1)] = box;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(8, 2, 8, 6);
        row->setSpacing(6);
        for (int key = 1; key <= kKeyButtons; ++key) {
            // The tag is 100 * key mode + button, so mode 2 button 3 is btn_Key203 with tag 203,
            // and keyButtonClicked carries the button together with that tag.
            const int tag = 100 * mode + key;
            auto* button = make<QPushButton>(box, QStringLiteral("btn_Key%1").arg(tag));
            button->setProperty("tag", tag);
            button->setMinimumWidth(80);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            connect(button, &QPushButton::clicked, this, [this, button, tag] { emit keyButtonClicked(button, tag); });
            row->addWidget(button);
            c_.keyButtons[std::size_t(mode - 1)][std::size_t(key - 1)] = button;
        }
        page->addWidget(box);
    }
}

void EngineerPage::buildEngineerTab(QWidget* tab) {
    auto* columns = new QHBoxLayout(tab);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(8);

    // Ids read from the mouse and the fire macro script list.
    auto* first = column(columns);
    auto* ids = new QWidget(tab);
    auto* idGrid = grid(ids);
    idGrid->setContentsMargins(2, 2, 2, 2);
    for (int row = 0; row < 2; ++row) {
        const QString stem = row == 0 ? QStringLiteral("VendorID") : QStringLiteral("ProductID");
        idGrid->addWidget(label(ids, QStringLiteral("lbl_%1_Rd").arg(stem)), row, 0);
        auto* edit = make<QLineEdit>(ids, QStringLiteral("edt_%1_Rd").arg(stem));
        // The read ids are output only; showReadIds writes them.
        edit->setReadOnly(true);
        edit->setFixedWidth(60);
        idGrid->addWidget(edit, row, 1);
        (row == 0 ? c_.vendorIdRead : c_.productIdRead) = edit;
    }
    idGrid->setColumnStretch(2, 1);
    first->addWidget(ids);
    auto* gunParam = make<QGroupBox>(tab, QStringLiteral("gbGunParam"));
    c_.scriptGroup = gunParam;
    auto* gunGrid = grid(gunParam);
    c_.scriptNames = make<QListWidget>(gunParam, QStringLiteral("LB_ScriptName"));
    c_.scriptNames->setMinimumHeight(150);
    gunGrid->addWidget(c_.scriptNames, 0, 0, 1, 2);
    gunGrid->addWidget(label(gunParam, QStringLiteral("lbl_SOSStartIndex")), 1, 0);
    gunGrid->addWidget(c_.scriptStart = combo(gunParam, QStringLiteral("cb_SOSStartIndex")), 1, 1);
    gunGrid->addWidget(label(gunParam, QStringLiteral("lbl_SOSNumber")), 2, 0);
    gunGrid->addWidget(c_.scriptStop = combo(gunParam, QStringLiteral("cb_SOSNumber")), 2, 1);
    gunGrid->addWidget(c_.addScript = make<QPushButton>(gunParam, QStringLiteral("btn_AddScript")), 3, 0);
    gunGrid->addWidget(c_.deleteScript = make<QPushButton>(gunParam, QStringLiteral("btn_DelScript")), 3, 1);
    first->addWidget(gunParam);
    first->addStretch();

    // The ten fire macros' colours and Y corrections.
    auto* colours = make<QGroupBox>(tab, QStringLiteral("gbFireMacroColor"));
    auto* colourGrid = grid(colours);
    auto* offsets = make<QGroupBox>(tab, QStringLiteral("gbFireMacroYOffset"));
    auto* offsetGrid = grid(offsets);
    for (int k = 1; k <= kFireMacros; ++k) {
        FireMacroControls& macro = c_.fireMacros[std::size_t(k - 1)];
        for (std::size_t part = 0; part < 3; ++part) {
            const int col = 2 * static_cast<int>(part);
            macro.colourLabels[part] = label(colours, partName("lbl_FireMacroColor%1", k, part));
            colourGrid->addWidget(macro.colourLabels[part], k - 1, col);
            macro.colour[part] =
                numberEdit(colours, partName("edt_FireMacroColor%1", k, part), text::number_rules::kByte);
            colourGrid->addWidget(macro.colour[part], k - 1, col + 1);
        }
        offsetGrid->addWidget(macro.yOffsetLabel = label(offsets, name("lbl_YOffset%1", k)), k - 1, 0);
        macro.yOffset = numberEdit(offsets, name("edt_YOffset%1", k), text::number_rules::kSignedByte);
        // Y corrections are shown but cannot be typed; the show methods fill them and
        // parameterEdits reads them back.
        macro.yOffset->setReadOnly(true);
        offsetGrid->addWidget(macro.yOffset, k - 1, 1);
    }
    auto* colourColumn = column(columns);
    colourColumn->addWidget(colours);
    colourColumn->addStretch();
    auto* offsetColumn = column(columns);
    offsetColumn->addWidget(offsets);
    offsetColumn->addStretch();

    // The MCU lamp modes the mouse offers.
    auto* modes = make<QGroupBox>(tab, QStringLiteral("gbMCULEDMode"));
    auto* modeLayout = new QVBoxLayout(modes);
    modeLayout->setContentsMargins(8, 2, 8, 6);
    for (int n = 1; n <= kMaxLevels; ++n) {
        c_.mcuModes[std::size_t(n - 1)] = make<QCheckBox>(modes, name("cb_Mode%1", n));
        modeLayout->addWidget(c_.mcuModes[std::size_t(n - 1)]);
    }
    auto* modeColumn = column(columns);
    modeColumn->addWidget(modes);
    modeColumn->addStretch();
    columns->addStretch();
    // These parts are disabled by setStartState and stay that way; they only display values.
    c_.engineerTabReadOnly = {ids, colours, offsets, modes};
}

void EngineerPage::buildButtonRows(QWidget* bottom) {
    auto* rows = new QVBoxLayout(bottom);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // Each name becomes a registered button in the row; these are the names that kPageButtons and
    // kSignalButtons later look up.
    auto addRow = [&](std::initializer_list<const char*> names) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        for (const char* buttonName : names) {
            auto* button = make<QPushButton>(bottom, QLatin1String(buttonName));
            button->setMinimumWidth(110);
            row->addWidget(button);
            // The default button is followed by the result mark label, which is hidden at start
            // and shown through showResultMark.
            if (QLatin1String(buttonName) == QLatin1String("Btn_Default")) {
                c_.defaultButton = button;
                c_.result = make<QLabel>(bottom, QStringLiteral("Img_Result"));
                c_.result->setPixmap(resultMark());
                c_.result->setFixedSize(20, 20);
                row->addWidget(c_.result);
            }
        }
        row->addStretch();
        rows->addLayout(row);
    };
    addRow({"Btn_Main_6", "Btn_Switch_6", "Btn_Adv_6", "Btn_Breath_6", "Btn_Macro_6", "Btn_Engineer_6", "Btn_Load_6",
            "Btn_Save_6"});
    addRow({"btn_Write", "btn_TestKeys", "Btn_Default", "Btn_ImportBaseMacro", "Btn_ImportGunMacro", "Btn_Close"});
    // Looked up only after both rows exist, since registered stops the program on a name not yet
    // made.
    c_.engineerButton = qobject_cast<QPushButton*>(registered("Btn_Engineer_6"));
    c_.testKeys = qobject_cast<QPushButton*>(registered("btn_TestKeys"));
    c_.importGunMacroButton = qobject_cast<QPushButton*>(registered("Btn_ImportGunMacro"));

    auto* hintRow = new QHBoxLayout;
    c_.logo = make<QLabel>(bottom, QStringLiteral("Img_Logo4"));
    c_.logo->setText(QStringLiteral("KQM2710"));
    QFont logoFont = c_.logo->font();
    logoFont.setBold(true);
    logoFont.setPointSizeF(logoFont.pointSizeF() * 1.3);
    c_.logo->setFont(logoFont);
    QPalette logoColours = c_.logo->palette();
    logoColours.setColor(QPalette::WindowText, QColor(0x2b, 0x57, 0x97));
    c_.logo->setPalette(logoColours);
    c_.logo->setContentsMargins(2, 0, 12, 0);
    // The logo is filtered for the double-click that asks for engineer access and for window
    // dragging.
    c_.logo->installEventFilter(this);
    hintRow->addWidget(c_.logo);
    hintRow->addWidget(label(bottom, QStringLiteral("lbl_Notes")));
    c_.content = label(bottom, QStringLiteral("lbl_Content"));
    // With the Ignored horizontal size policy, a long hint is cut to the space left instead of
    // widening the window.
    c_.content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hintRow->addWidget(c_.content, 1);
    rows->addLayout(hintRow);
}

void EngineerPage::applyCaptions() {
    auto setCaption = [this](const QString& objectName, const QString& text) {
        QWidget* widget = registered(objectName.toStdString());
        // Dispatches by control type: buttons and check boxes get text, group boxes get a title,
        // labels get text, and a widget that is one of the tabs gets its tab text. Any other
        // widget is left as it is.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(text);
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            box->setTitle(text);
        } else if (auto* l = qobject_cast<QLabel*>(widget)) {
            l->setText(text);
        } else if (const int index = c_.pageControl->indexOf(widget); index >= 0) {
            c_.pageControl->setTabText(index, text);
        }
    };
    // Single controls take one code each from the binding table.
    for (const auto& binding : kEngineerCaptionBindings) {
        setCaption(QString::fromLatin1(binding.control.data(), static_cast<qsizetype>(binding.control.size())),
                   caption(binding.code));
    }
    for (const auto& family : kEngineerCaptionFamilies) {
        const QString pattern =
            QString::fromLatin1(family.pattern.data(), static_cast<qsizetype>(family.pattern.size()));
        for (int n = 1; n <= family.count; ++n) {
            // A family member with one row takes code firstCode + n - 1. With several rows, each
            // row gets an R, G or B suffix and code firstCode + rowsPerMember * (n - 1) + c, so
            // with firstCode 10 and three rows, member 2's G row takes code 14.
            if (family.rowsPerMember == 1) {
                setCaption(pattern.arg(n), caption(family.firstCode + n - 1));
                continue;
            }
            for (int c = 0; c < family.rowsPerMember && c < 3; ++c) {
                setCaption(pattern.arg(n) + QChar(kRgb[static_cast<std::size_t>(c)]),
                           caption(family.firstCode + family.rowsPerMember * (n - 1) + c));
            }
        }
    }
    for (const auto& items : kEngineerCaptionItems) {
        // Refilled with signals blocked, so the refill runs no handlers and reports no edit; after
        // clear, the first item added becomes current.
        auto* box = qobject_cast<QComboBox*>(registered(items.control));
        const QSignalBlocker quiet(box);
        box->clear();
        for (int code = items.firstCode; code < items.firstCode + items.count; ++code) box->addItem(caption(code));
    }
    // The close button has no row of its own.
    qobject_cast<QPushButton*>(registered("Btn_Close"))
        ->setText(language_ == CaptionLanguage::SimplifiedChinese ? QStringLiteral("关闭窗口")
                                                                  : QStringLiteral("Close"));
    // The status tip reaches event() and appears in the hint line while the pointer is over the
    // button.
    registered("Btn_ImportBaseMacro")
        ->setStatusTip(language_ == CaptionLanguage::SimplifiedChinese
                           ? QStringLiteral("导入外部已存在的普通宏定义内容的Bin档。")
                           : QStringLiteral("Import a .bin file holding the content of existing base macros."));
}

void EngineerPage::setStartState() {
    // Fixed lists.
    for (int value : config::layout::kCpiValues) c_.aimKeyValue->addItem(QString::number(value));
    for (const LevelControls& level : c_.levels) {
        for (int value : config::layout::kCpiValues) level.value->addItem(QString::number(value));
    }
    // The shot list starts at 2: item 0 shows 2 and item 125 shows 127.
    for (int shots = 2; shots <= 127; ++shots) c_.fireCount->addItem(QString::number(shots));
    for (QComboBox* box : {c_.scriptStart, c_.scriptStop}) {
        for (int record = 1; record <= kFireMacros; ++record) box->addItem(QString::number(record));
    }
    // The item index is the level count minus kMinLevels, which is how cb_CPIStepChange and
    // showParameters read it.
    for (int levels = config::layout::kMinLevels; levels <= kMaxLevels; ++levels)
        c_.levelCount->addItem(QString::number(levels));

    // The form as it stands before the first image is shown.
    for (QRadioButton* radio :
         {c_.ledType.set, c_.ledOff.set, c_.mCpi.clear, c_.lCpi.set, c_.noSave.set, c_.scan.set, c_.norLedCpi}) {
        radio->setChecked(true);
    }
    for (QCheckBox* mode : c_.mcuModes) mode->setChecked(true);
    c_.ledCount->setText(QStringLiteral("13"));
    c_.mcuStep->setText(QStringLiteral("0"));
    c_.breathStep->setText(QStringLiteral("0"));
    const std::array<const char*, 6> keyColours{"255", "0", "0", "0", "255", "0"};
    for (std::size_t i = 0; i < keyColours.size(); ++i) c_.keyModeRgb[i]->setText(QLatin1String(keyColours[i]));
    for (QWidget* hidden : {static_cast<QWidget*>(c_.scan.group), static_cast<QWidget*>(c_.mcuCurrent),
                            static_cast<QWidget*>(c_.mcuColours), static_cast<QWidget*>(c_.norMode),
                            static_cast<QWidget*>(c_.engineerButton), static_cast<QWidget*>(c_.result)}) {
        hidden->hide();
    }
    // Key mode 1's colour was made visible by showLampControls when rb_NorLED was checked above.
    // It is hidden again here and stays hidden until the lamp type is toggled again.
    for (std::size_t i = 0; i < 3; ++i) {
        c_.keyModeRgbLabels[i]->hide();
        c_.keyModeRgb[i]->hide();
    }
    // Selecting the last item runs cb_CPIStepChange, which fills the current-level list and shows
    // every level's rows.
    c_.levelCount->setCurrentIndex(c_.levelCount->count() - 1);  // seven levels until an image says otherwise
    // Called once more after every mode box was checked, so the current-mode list ends with all
    // modes named and its first item chosen.
    TLRefreshMCULEDMode();
    for (QWidget* part : c_.engineerTabReadOnly) part->setEnabled(false);
    // Applies whatever state the unlock already holds, so a page given a shared unlock that is
    // already unlocked starts unlocked.
    applyEngineerUnlock();
}

void EngineerPage::connectHandlers() {
    for (const auto& button : kPageButtons) {
        // Each page button switches the shell's page directly.
        connect(qobject_cast<QPushButton*>(registered(button.name)), &QPushButton::clicked, this,
                [this, page = button.page] { shell_.switchPage(page); });
    }
    for (const auto& button : kSignalButtons) {
        connect(qobject_cast<QPushButton*>(registered(button.name)), &QPushButton::clicked, this,
                [this, signal = button.signal] {
                    shell_.HideAllMenu();
                    (this->*signal)();
                });
    }
    // aimLevelChosen listens to activated, which Qt emits only for a choice made by the user, so
    // showAimLevel and the show methods do not run it.
    connect(c_.levelCount, &QComboBox::currentIndexChanged, this, &EngineerPage::cb_CPIStepChange);
    connect(c_.aimKeyValue, &QComboBox::activated, this, &EngineerPage::aimLevelChosen);
    for (QCheckBox* mode : c_.mcuModes) connect(mode, &QCheckBox::toggled, this, &EngineerPage::TLRefreshMCULEDMode);
    const std::array<std::pair<QRadioButton*, void (EngineerPage::*)()>, 4> radios{{
        {c_.ledType.set, &EngineerPage::rb_NorLEDClick},
        {c_.ledType.clear, &EngineerPage::rb_MCULEDClick},
        {c_.noSave.clear, &EngineerPage::rb_SaveClick},
        {c_.noSave.set, &EngineerPage::rb_NoSaveClick},
    }};
    for (const auto& [radio, handler] : radios) {
        // A radio's handler runs only when that button becomes checked; the toggled(false) of its
        // partner is ignored, so each choice runs one handler.
        connect(radio, &QRadioButton::toggled, this, [this, handler = handler](bool on) {
            if (on) (this->*handler)();
        });
    }
    connect(c_.ledCount, &QLineEdit::editingFinished, this, &EngineerPage::edt_MCULEDNumExit);

    // Using any other control closes an open function menu.
    for (QWidget* widget : registry_) {
        // Filtered so that focusing or pressing any of these controls closes an open function
        // menu; see eventFilter.
        if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr ||
            qobject_cast<QAbstractButton*>(widget) != nullptr || qobject_cast<QListWidget*>(widget) != nullptr) {
            widget->installEventFilter(this);
        }
    }
    // Every change of a control is a change of the parameter values; connected last, so that the page's
    // own handlers above (a new level count makes the highest level current) have run by then.
    for (QWidget* widget : registry_) {
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            connect(box, &QComboBox::currentIndexChanged, this, &EngineerPage::controlEdited);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            connect(edit, &QLineEdit::textChanged, this, &EngineerPage::controlEdited);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->isCheckable()) {
            connect(button, &QAbstractButton::toggled, this, &EngineerPage::controlEdited);
        }
    }
}

// While a show method has raised showing_, changes are the page's own and are not reported; edits
// are also dropped until an edit callback is set.
void EngineerPage::controlEdited() {
    if (!showing_ && edited_) edited_();
}

// ---------------------------------------------------------------------------------------------------
// The parameters

void EngineerPage::showParameters(const config::Parameters& p) {
    using config::layout::kMinLevels;
    // Raised until return, so none of the changes below reach the edit callback; the rollback
    // restores the previous value on the way out.
    const QScopedValueRollback showing(showing_, true);
    for (const auto& [pair, set] : {std::pair{&c_.mCpi, p.ledSwitchByMCpi}, std::pair{&c_.fireFn, p.fireFnWithFn},
                                    std::pair{&c_.lCpi, p.ledModeByLCpi}, std::pair{&c_.noSave, p.keyModeNotSaved}}) {
        showBit(*pair, set);
    }
    if (p.sensorItem) selectItem(c_.sensor, *p.sensorItem);
    const bool normalLamp = p.ledType == config::LedType::Normal;
    showBit(c_.ledType, normalLamp);
    for (std::size_t i = 0; i < c_.switchMethods.size(); ++i) c_.switchMethods[i]->setChecked(p.switchMethods[i]);
    // Run even when the count is unchanged, because cb_CPIStepChange refills the current-level
    // list and selects the highest level. The current level is selected further down, so this
    // refill does not overwrite it.
    selectItemAndRun(c_.levelCount, p.levelCount - kMinLevels);

    showBit(c_.scan, p.threeLineScan);
    // When the parameters give no LED count number, the edit keeps its text and that text is
    // remembered. parameterEdits then leaves the count out as long as the text is unchanged, so
    // the stored code survives a round trip.
    if (p.ledCount) {
        keptLedCountText_.reset();
        showNumber(c_.ledCount, *p.ledCount);
    } else {
        // No number stands for this code: the edit keeps its text, and the code is kept unless the edit changes.
        keptLedCountText_ = c_.ledCount->text();
    }
    // The mode boxes come before the current mode, since each toggle refills the current-mode list
    // and selects its first item.
    for (std::size_t i = 0; i < c_.mcuModes.size(); ++i) c_.mcuModes[i]->setChecked(p.mcuModes[i]);
    showNumber(c_.breathStep, p.breathStep);
    for (std::size_t i = 0; i < c_.levels.size(); ++i) {
        selectItem(c_.levels[i].value, p.levelValues[i]);
        selectItem(c_.levels[i].colour, p.levelColours[i]);
        for (std::size_t part = 0; part < 3; ++part) showNumber(c_.levels[i].rgb[part], p.levelRgb[3 * i + part]);
    }
    for (std::size_t i = 0; i < c_.keyModeRgb.size(); ++i) showNumber(c_.keyModeRgb[i], p.keyModeRgb[i]);
    selectItem(c_.currentLevel, p.currentLevel);

    // For the normal lamp, only mode 1 is shown, as the CPI radio; other modes leave the radio as
    // it was. For the MCU lamp, mode n selects item n - 1, so mode 3 shows the third entry.
    if (normalLamp) {
        if (p.ledMode == 1) c_.norLedCpi->setChecked(true);
    } else {
        selectItem(c_.mcuCurrentMode, p.ledMode - 1);
        showNumber(c_.mcuStep, p.mcuStep);
    }
    showBit(c_.ledOff, p.ledOff);
    selectItem(c_.keyMode, p.gameKeyMode ? 1 : 0);
    showNumber(c_.vendorId, p.storedVendorId);
    showNumber(c_.productId, p.storedProductId);
    if (p.aimLevel) selectItem(c_.aimKeyValue, *p.aimLevel);

    for (std::size_t k = 0; k < c_.fireMacros.size(); ++k) {
        showNumber(c_.fireMacros[k].yOffset, p.yOffsets[k]);
        for (std::size_t part = 0; part < 3; ++part)
            showNumber(c_.fireMacros[k].colour[part], p.fireColours[3 * k + part]);
    }
    // The shot list starts at 2, so a fireCount of 1 selects item 0, which shows 2.
    selectItem(c_.fireCount, p.fireCount - 1);
    showNumber(c_.fireTime, p.fireTime);
}

// Same order, and same reasons, as showParameters, but every field is optional. An empty field
// leaves its control unchanged, and an index outside its list clears the selection.
void EngineerPage::showValues(const config::ParameterEdits& v) {
    const QScopedValueRollback showing(showing_, true);
    for (const auto& [pair, set] : {std::pair{&c_.mCpi, v.ledSwitchByMCpi}, std::pair{&c_.fireFn, v.fireFnWithFn},
                                    std::pair{&c_.lCpi, v.ledModeByLCpi}, std::pair{&c_.noSave, v.keyModeNotSaved}}) {
        showBit(*pair, set);
    }
    selectItem(c_.sensor, v.sensorItem);
    if (v.ledType) showBit(c_.ledType, *v.ledType == config::LedType::Normal);
    for (std::size_t i = 0; i < c_.switchMethods.size(); ++i) {
        if (v.switchMethods[i]) c_.switchMethods[i]->setChecked(*v.switchMethods[i]);
    }
    // A different count runs cb_CPIStepChange; the current level is chosen after it so that the
    // refill does not undo the choice.
    selectItem(c_.levelCount, v.levelCountItem);  // a new count refills the current level's list

    showBit(c_.scan, v.threeLineScan);
    showNumber(c_.ledCount, v.ledCount);
    for (std::size_t i = 0; i < c_.mcuModes.size(); ++i) {
        if (v.mcuModes[i]) c_.mcuModes[i]->setChecked(*v.mcuModes[i]);
    }
    showNumber(c_.breathStep, v.breathStep);
    for (std::size_t i = 0; i < c_.levels.size(); ++i) {
        selectItem(c_.levels[i].value, v.levelValueItems[i]);
        selectItem(c_.levels[i].colour, v.levelColourItems[i]);
        for (std::size_t part = 0; part < 3; ++part) showNumber(c_.levels[i].rgb[part], v.levelRgb[3 * i + part]);
    }
    for (std::size_t i = 0; i < c_.keyModeRgb.size(); ++i) showNumber(c_.keyModeRgb[i], v.keyModeRgb[i]);
    selectItem(c_.currentLevel, v.currentLevel);

    // Compares the optional with true, so only a present true value checks the radio; false or
    // empty leaves it as it is.
    if (v.norLedCpiBreath == true) c_.norLedCpi->setChecked(true);
    selectItem(c_.mcuCurrentMode, v.mcuModeItem);
    showNumber(c_.mcuStep, v.mcuStep);
    showBit(c_.ledOff, v.ledOff);
    selectItem(c_.keyMode, v.keyModeItem);
    showNumber(c_.vendorId, v.storedVendorId);
    showNumber(c_.productId, v.storedProductId);

    for (std::size_t k = 0; k < c_.fireMacros.size(); ++k) {
        showNumber(c_.fireMacros[k].yOffset, v.yOffsets[k]);
        for (std::size_t part = 0; part < 3; ++part)
            showNumber(c_.fireMacros[k].colour[part], v.fireColours[3 * k + part]);
    }
    selectItem(c_.fireCount, v.fireCountItem);
    showNumber(c_.fireTime, v.fireTime);
}

// Selects the AIM list item without reporting an edit; an out-of-range level clears the choice.
void EngineerPage::showAimLevel(int level) {
    const QScopedValueRollback showing(showing_, true);
    selectItem(c_.aimKeyValue, level);
}

// Reads every control back. A list with nothing chosen gives -1, a bit pair with neither button
// checked gives an empty bit, and numbers are whatever text::numberValue makes of the edit's text.
config::ParameterEdits EngineerPage::parameterEdits() const {
    config::ParameterEdits e;
    e.ledSwitchByMCpi = bitOf(c_.mCpi);
    e.fireFnWithFn = bitOf(c_.fireFn);
    e.ledModeByLCpi = bitOf(c_.lCpi);
    e.keyModeNotSaved = bitOf(c_.noSave);
    e.sensorItem = c_.sensor->currentIndex();
    if (const auto normal = bitOf(c_.ledType)) e.ledType = *normal ? config::LedType::Normal : config::LedType::Mcu;
    for (std::size_t i = 0; i < c_.switchMethods.size(); ++i) e.switchMethods[i] = c_.switchMethods[i]->isChecked();
    e.levelCountItem = c_.levelCount->currentIndex();

    e.threeLineScan = bitOf(c_.scan);
    // The LED count is left out only while the edit still holds the text kept by showParameters;
    // once the text differs from it, the typed number is taken.
    if (!keptLedCountText_ || *keptLedCountText_ != c_.ledCount->text()) e.ledCount = numberOf(c_.ledCount);
    for (std::size_t i = 0; i < c_.mcuModes.size(); ++i) e.mcuModes[i] = c_.mcuModes[i]->isChecked();
    e.breathStep = numberOf(c_.breathStep);
    for (std::size_t i = 0; i < c_.levels.size(); ++i) {
        e.levelValueItems[i] = c_.levels[i].value->currentIndex();
        e.levelColourItems[i] = c_.levels[i].colour->currentIndex();
        for (std::size_t part = 0; part < 3; ++part) e.levelRgb[3 * i + part] = numberOf(c_.levels[i].rgb[part]);
    }
    for (std::size_t i = 0; i < c_.keyModeRgb.size(); ++i) e.keyModeRgb[i] = numberOf(c_.keyModeRgb[i]);
    e.currentLevel = c_.currentLevel->currentIndex();

    e.norLedCpiBreath = c_.norLedCpi->isChecked();
    e.mcuModeItem = c_.mcuCurrentMode->currentIndex();
    e.mcuStep = numberOf(c_.mcuStep);
    e.ledOff = bitOf(c_.ledOff);
    e.keyModeItem = c_.keyMode->currentIndex();
    e.storedVendorId = numberOf(c_.vendorId);
    e.storedProductId = numberOf(c_.productId);

    for (std::size_t k = 0; k < c_.fireMacros.size(); ++k) {
        e.yOffsets[k] = numberOf(c_.fireMacros[k].yOffset);
        for (std::size_t part = 0; part < 3; ++part)
            e.fireColours[3 * k + part] = numberOf(c_.fireMacros[k].colour[part]);
    }
    e.fireCountItem = c_.fireCount->currentIndex();
    e.fireTime = numberOf(c_.fireTime);
    return e;
}

// No showing_ guard here, so a change reaches the edit callback like a choice made by the user.
void EngineerPage::selectKeyMode(int item) { c_.keyMode->setCurrentIndex(item); }

void EngineerPage::showReadIds(int vendor, int product) {
    showNumber(c_.vendorIdRead, vendor);
    showNumber(c_.productIdRead, product);
}

void EngineerPage::showResultMark(bool shown) { c_.result->setVisible(shown); }

void EngineerPage::setScriptNames(const QStringList& rows) {
    c_.scriptNames->clear();
    c_.scriptNames->addItems(rows);
}

void EngineerPage::setKeyButtonCaption(int keyMode, int button, const QString& text) {
    // Accepts key modes 1 and 2 and buttons 1 to kKeyButtons; anything else is ignored.
    if (keyMode < 1 || keyMode > 2 || button < 1 || button > kKeyButtons) return;
    c_.keyButtons[std::size_t(keyMode - 1)][std::size_t(button - 1)]->setText(text);
}

// ---------------------------------------------------------------------------------------------------
// Handlers

void EngineerPage::cb_CPIStepChange() {
    const int index = c_.levelCount->currentIndex();
    // An empty list, or no choice, gives -1 and changes nothing.
    if (index < 0) return;
    const int levels = index + config::layout::kMinLevels;
    c_.currentLevel->clear();
    for (int n = 1; n <= levels; ++n) c_.currentLevel->addItem(QString::number(n));
    // The highest level becomes current: with five levels the list holds 1 to 5 and item 4 is
    // chosen.
    c_.currentLevel->setCurrentIndex(levels - 1);
    // Levels 1 and 2 are always shown; from level 3 up, a level's rows show only when it lies
    // within the count.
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
    // clear and addItem emit currentIndexChanged, so each refill also reaches controlEdited unless
    // showing_ is raised.
    c_.mcuCurrentMode->clear();
    for (std::size_t i = 0; i < c_.mcuModes.size(); ++i) {
        const bool enabled = c_.mcuModes[i]->isChecked();
        // One item per mode box, so item i always means mode i + 1; an unchecked mode keeps its
        // place as dashes. Mode 3's caption is code kFirstModeCaption + 2, that is 52.
        c_.mcuCurrentMode->addItem(enabled ? caption(kFirstModeCaption + static_cast<int>(i))
                                           : QStringLiteral("------"));
    }
    // Every refill returns to the first item, which is why showParameters sets the current mode
    // only after the boxes.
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
    // The normal lamp shows the breath step and colour-list groups; the MCU lamp shows scan mode,
    // current settings and RGB colours instead.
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
    // Without saving, the key mode is forced to its first item and locked; rb_SaveClick only
    // unlocks it and keeps the item.
    c_.keyMode->setCurrentIndex(0);
    c_.keyMode->setEnabled(false);
}

void EngineerPage::edt_MCULEDNumExit() {
    // Replaces the text only when ledCountTextOnExit returns a replacement for the typed count;
    // otherwise the text stays.
    if (const auto corrected = text::ledCountTextOnExit(c_.ledCount->text().toStdString())) {
        c_.ledCount->setText(QString::fromStdString(*corrected));
    }
}

// ---------------------------------------------------------------------------------------------------
// The hidden switch, the window drag and the hint line

void EngineerPage::Img_Logo4DblClick() {
    (void)unlock_->doubleClicked(kEngineerAccessCode, prompt_);  // the flag is read back below
    // Runs whatever the prompt's outcome, so the controls always match the unlock's state.
    applyEngineerUnlock();
}

void EngineerPage::applyEngineerUnlock() {
    const bool unlocked = unlock_->unlocked();
    // The engineer tab, the default button and the gun macro import exist from the start and are
    // only hidden while locked; the lamp type, scan, sensor and script controls stay visible but
    // disabled.
    c_.pageControl->setTabVisible(c_.pageControl->indexOf(c_.engineerTab), unlocked);
    for (QWidget* shown : {c_.defaultButton, c_.importGunMacroButton}) shown->setVisible(unlocked);
    for (QWidget* enabled : {static_cast<QWidget*>(c_.ledType.group), static_cast<QWidget*>(c_.ledType.set),
                             static_cast<QWidget*>(c_.ledType.clear), static_cast<QWidget*>(c_.scan.group),
                             static_cast<QWidget*>(c_.scan.set), static_cast<QWidget*>(c_.scan.clear),
                             static_cast<QWidget*>(c_.sensorLabel), static_cast<QWidget*>(c_.sensor),
                             static_cast<QWidget*>(c_.scriptGroup)}) {
        enabled->setEnabled(unlocked);
    }
}

void EngineerPage::dragWindow() {
    // The window may have no native handle yet, and then nothing moves; startSystemMove hands the
    // move to the window system.
    if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
}

bool EngineerPage::eventFilter(QObject* watched, QEvent* event) {
    // Page surfaces are the two tab backgrounds and the logo; every other filtered object is a
    // control.
    const bool onPage = watched == c_.operatorTab || watched == c_.engineerTab || watched == c_.logo;
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (watched == c_.logo) {
                // Consumed, so the double-click goes no further.
                Img_Logo4DblClick();
                return true;
            }
            break;
        case QEvent::FocusIn:
            // Focus entering a control closes an open function menu.
            if (!onPage) shell_.HideAllMenu();
            break;
        case QEvent::MouseButtonPress:
            // Every press closes menus, but only a press on a page surface is recorded as a drag
            // start.
            shell_.HideAllMenu();
            if (!onPage) break;
            pressedAt_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            break;
        case QEvent::MouseMove: {
            if (!onPage) break;
            // The window follows a drag, started only once the pointer moved so that double-clicks still arrive.
            const auto* move = static_cast<QMouseEvent*>(event);
            // With a drag distance of 10, a press at (100, 100) and a move to (104, 103) is 7 away
            // and does not drag, while a move to (106, 105) is 11 away and does. Until then, a
            // double-click on the logo still arrives.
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
    // Status tips of the page's controls, such as the base macro import button's, are shown in the
    // hint line instead of a status bar and are not passed on.
    if (event->type() == QEvent::StatusTip) {
        c_.content->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

}  // namespace kqm::app
