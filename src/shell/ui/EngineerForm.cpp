/*
 * Builds the engineer page's widgets in code: an operator tab, an engineer tab, and a bottom block
 * of button rows with a hint line. Every control gets an object name and is entered in a registry
 * through make. The constructor creates the layout and stores typed pointers in the
 * EngineerControls struct. It then captions the controls from the caption table, in the language
 * fixed at construction, finding each one by name through registered(). setStartState fills the
 * fixed drop-down lists and sets the form's first state, so it must run after construction.
 * Running it a second time would append every list's items again.
 */
#include "shell/ui/EngineerForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "config/ParameterLayout.h"

namespace kqm::shell::ui {
namespace {

/// The radio pairs of the switches column, in the order shown; the first button of each is shown first.
struct PairSpec {
    // Member pointer to the EngineerControls field that receives the built pair.
    RadioPair EngineerControls::*pair;
    const char* group;
    const char* first;
    const char* second;
    // When false, the pair's set and clear buttons are swapped, so set becomes the second button.
    // For gbLEDStatus that makes rb_LEDOff the set button.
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

// Layout limits cast to int so they can serve as loop bounds and grid indices.
inline constexpr int kMaxLevels = config::layout::kMaxLevels;
inline constexpr int kKeyButtons = static_cast<int>(config::layout::kKeyCount);
inline constexpr int kFireMacros = static_cast<int>(config::layout::kFireMacros);
// Suffixes for the colour part controls, and the visible text of the MCU part labels.
inline constexpr std::array<char, 3> kRgb{'R', 'G', 'B'};

// name("lbl_CPI%1", 3) gives "lbl_CPI3"; partName("edt_CPI%1", 3, 1) gives "edt_CPI3G".
QString name(const char* pattern, int n) { return QString::fromLatin1(pattern).arg(n); }
QString partName(const char* pattern, int n, std::size_t part) { return name(pattern, n) + QChar(kRgb[part]); }

// addLayout gives the new column to the row, which then owns it.
QVBoxLayout* column(QHBoxLayout* row) {
    auto* layout = new QVBoxLayout;
    layout->setSpacing(4);
    row->addLayout(layout);
    return layout;
}

// Constructing the grid with the box installs it as that box's layout.
QGridLayout* grid(QWidget* box) {
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(3);
    return layout;
}

/// The mark shown after the built-in defaults were written to the mouse.
QPixmap resultMark() {
    // A green tick painted at run time. It is 20 by 20 to match the fixed size given to
    // Img_Result.
    QPixmap mark(20, 20);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 150, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygon({QPoint(3, 11), QPoint(8, 16), QPoint(17, 4)}));
    return mark;
}

}  // namespace

// Every control made here is entered in registry_ under its object name. That entry is how
// registered() and applyCaptions reach controls for which no pointer was kept.
template <class W>
W* EngineerForm::make(QWidget* parent, const QString& objectName) {
    auto* widget = new W(parent);
    widget->setObjectName(objectName);
    registry_.insert(objectName, widget);
    return widget;
}

// Labels made without text get theirs later from applyCaptions, if the caption table names them.
QLabel* EngineerForm::label(QWidget* parent, const QString& objectName, const QString& text) {
    auto* l = make<QLabel>(parent, objectName);
    l->setText(text);
    return l;
}

QComboBox* EngineerForm::combo(QWidget* parent, const QString& objectName) {
    // The lists are filled before the page is first shown, so sizing them to their items then is enough
    // (QComboBox's default); sizing them at every change would make each list's pop-up at once.
    return make<QComboBox>(parent, objectName);
}

// Returns the group and its buttons in the order shown. Each caller decides which button means the
// set state.
RadioPair EngineerForm::radioGroup(QWidget* parent, const char* group, const char* first, const char* second) {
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

// A name missing from the registry stops the program through qFatal. A control named in the
// caption table but never built therefore fails as soon as the page is made, instead of being
// skipped.
QWidget* EngineerForm::registered(std::string_view objectName) const {
    QWidget* widget =
        registry_.value(QString::fromLatin1(objectName.data(), static_cast<qsizetype>(objectName.size())));
    if (widget == nullptr)
        qFatal("engineer page: no control named %.*s", static_cast<int>(objectName.size()), objectName.data());
    return widget;
}

// Both tabs are built before applyCaptions runs last, because applyCaptions looks up every
// captioned control by name and they must already exist.
EngineerForm::EngineerForm(QWidget* page, CaptionLanguage language) : language_(language) {
    // A plain form in the desktop's own sans font.
    page->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    c_.pageControl = make<QTabWidget>(page, QStringLiteral("Pg_Parameter"));
    c_.operatorTab = make<QWidget>(c_.pageControl, QStringLiteral("ts_Operator"));
    c_.engineerTab = make<QWidget>(c_.pageControl, QStringLiteral("ts_Engineer"));
    // Tab texts start empty; applyCaptions sets them through the tab-page branch of its setter.
    c_.pageControl->addTab(c_.operatorTab, QString());
    c_.pageControl->addTab(c_.engineerTab, QString());
    buildOperatorTab(c_.operatorTab);
    buildEngineerTab(c_.engineerTab);
    layout->addWidget(c_.pageControl, 1);
    auto* bottom = new QWidget(page);
    buildButtonRows(bottom);
    layout->addWidget(bottom);
    applyCaptions();
}

// Codes outside the table give an empty caption.
QString EngineerForm::caption(int code) const { return QString::fromUtf8(engineerCaption(code, language_)); }

// The validator allows at most chars characters. With keepLoneMinus, a 4-character rule gives
// "-?[0-9]{0,3}", so "-128" fits. Without it, only digits are allowed. The width is chars * 9 +
// 22, so 3 characters give 49 pixels.
QLineEdit* EngineerForm::numberEdit(QWidget* parent, const QString& objectName, const text::NumberRule& rule) {
    auto* edit = make<QLineEdit>(parent, objectName);
    const int chars = text::maxChars(rule);
    edit->setMaxLength(chars);
    const QString pattern =
        rule.keepLoneMinus ? QStringLiteral("-?[0-9]{0,%1}").arg(chars - 1) : QStringLiteral("[0-9]{0,%1}").arg(chars);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setFixedWidth(chars * 9 + 22);
    // Setting the text inside the handler raises textChanged again. The recursion ends once the
    // corrected text equals the shown text.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, rule](const QString& typed) {
        const std::string shown = typed.toStdString();
        if (auto corrected = text::correctNumber(shown, rule); corrected.text != shown) {
            edit->setText(QString::fromStdString(corrected.text));
        }
    });
    // The first text also passes through the correcting handler, which is already connected.
    edit->setText(QString::number(rule.emptyValue));
    return edit;
}

void EngineerForm::buildOperatorTab(QWidget* tab) {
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
        // Makes pair.set the button that sets the parameter's bit, whichever side it is shown on.
        if (!spec.firstSetsTheBit) std::swap(pair.set, pair.clear);
        // Stores the pair in the field named by the member pointer, for example c_.ledType.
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
    // Rows 0 and 1 hold the step and current level, so level n sits at grid row n + 1.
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
    c_.norColours = make<QGroupBox>(tab, QStringLiteral("gbNorLEDCPIColor"));
    auto* norGrid = grid(c_.norColours);
    c_.mcuColours = make<QGroupBox>(tab, QStringLiteral("gbMCULEDCPIColor"));
    auto* mcuGrid = grid(c_.mcuColours);
    // Each level has a colour list in the plain-LED box and R, G and B edits in the MCU box.
    // setStartState hides the MCU box.
    for (int n = 1; n <= kMaxLevels; ++n) {
        LevelControls& level = c_.levels[std::size_t(n - 1)];
        norGrid->addWidget(level.colourLabel = label(c_.norColours, name("lbl_CPI%1Color", n)), n - 1, 0);
        norGrid->addWidget(level.colour = combo(c_.norColours, name("cb_CPI%1Color", n)), n - 1, 1);
        mcuGrid->addWidget(level.rgbLabel = label(c_.mcuColours, name("lbl_CPI%1RGB", n)), n - 1, 0);
        for (std::size_t part = 0; part < 3; ++part) {
            const int col = 2 * static_cast<int>(part);
            // Part labels carry their letter as fixed text and names such as "lbl_CPI2B".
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
    // The unit and range labels get fixed text here rather than from the caption table.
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
    // Slot i = 3 * (mode - 1) + part, so mode 2's G is slot 4. The grid row is the part; mode 1
    // uses columns 0 and 1, mode 2 columns 2 and 3.
    for (int mode = 1; mode <= 2; ++mode) {
        for (std::size_t part = 0; part < 3; ++part) {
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
    // Not swapped: set is rb_MCULED3Control.
    c_.scan = radioGroup(tab, "gbMCULEDControlMode", "rb_MCULED3Control", "rb_MCULED6Control");
    fourth->addWidget(c_.scan.group);
    c_.norMode = make<QGroupBox>(tab, QStringLiteral("gbNorLEDMode"));
    auto* norModeLayout = new QHBoxLayout(c_.norMode);
    norModeLayout->setContentsMargins(8, 2, 8, 4);
    // A lone radio button in its group; setStartState checks it.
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
    // The trailing stretch keeps the four columns packed to the left.
    columns->addStretch();

    // The functions of buttons 1..9 of both key modes.
    for (int mode = 1; mode <= 2; ++mode) {
        auto* box = make<QGroupBox>(tab, name("gbKeyMode%1", mode));
        c_.keyModeGroups[std::size_t(mode - 1)] = box;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(8, 2, 8, 6);
        row->setSpacing(6);
        for (int key = 1; key <= kKeyButtons; ++key) {
            const int tag = 100 * mode + key;
            auto* button = make<QPushButton>(box, QStringLiteral("btn_Key%1").arg(tag));
            button->setProperty("tag", tag);
            button->setMinimumWidth(80);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            row->addWidget(button);
            c_.keyButtons[std::size_t(mode - 1)][std::size_t(key - 1)] = button;
        }
        page->addWidget(box);
    }
}

void EngineerForm::buildEngineerTab(QWidget* tab) {
    auto* columns = new QHBoxLayout(tab);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(8);

    // Ids read from the mouse and the fire macro script list.
    auto* first = column(columns);
    auto* ids = new QWidget(tab);
    auto* idGrid = grid(ids);
    idGrid->setContentsMargins(2, 2, 2, 2);
    // Row 0 holds the vendor id and row 1 the product id. The stem is shared by the label name and
    // the edit name.
    for (int row = 0; row < 2; ++row) {
        const QString stem = row == 0 ? QStringLiteral("VendorID") : QStringLiteral("ProductID");
        idGrid->addWidget(label(ids, QStringLiteral("lbl_%1_Rd").arg(stem)), row, 0);
        auto* edit = make<QLineEdit>(ids, QStringLiteral("edt_%1_Rd").arg(stem));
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
    // Fire macro k takes grid row k - 1 in both boxes. Part p of its colour uses columns 2p and 2p
    // + 1.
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
        // Read-only blocks typing only; text set from code still passes through the correcting
        // handler.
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
    // One check box per level, cb_Mode1 to cb_Mode7.
    for (int n = 1; n <= kMaxLevels; ++n) {
        c_.mcuModes[std::size_t(n - 1)] = make<QCheckBox>(modes, name("cb_Mode%1", n));
        modeLayout->addWidget(c_.mcuModes[std::size_t(n - 1)]);
    }
    auto* modeColumn = column(columns);
    modeColumn->addWidget(modes);
    modeColumn->addStretch();
    columns->addStretch();
    // These four containers are the ones setStartState disables.
    c_.engineerTabReadOnly = {ids, colours, offsets, modes};
}

void EngineerForm::buildButtonRows(QWidget* bottom) {
    auto* rows = new QVBoxLayout(bottom);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // Captures by reference; it runs only inside this method. Btn_Default is followed in its row
    // by the result mark.
    auto addRow = [&](std::initializer_list<const char*> names) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        for (const char* buttonName : names) {
            auto* button = make<QPushButton>(bottom, QLatin1String(buttonName));
            button->setMinimumWidth(110);
            row->addWidget(button);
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
    // Only Btn_Engineer_6 gets a pointer from this first row, and setStartState hides it.
    addRow({"Btn_Main_6", "Btn_Switch_6", "Btn_Adv_6", "Btn_Breath_6", "Btn_Macro_6", "Btn_Engineer_6", "Btn_Load_6",
            "Btn_Save_6"});
    addRow({"btn_Write", "btn_TestKeys", "Btn_Default", "Btn_ImportBaseMacro", "Btn_ImportGunMacro", "Btn_Close"});
    // These buttons were made inside the lambda, so they are fetched back by name. A name missing
    // here stops the program.
    c_.engineerButton = qobject_cast<QPushButton*>(registered("Btn_Engineer_6"));
    c_.testKeys = qobject_cast<QPushButton*>(registered("btn_TestKeys"));
    c_.importGunMacroButton = qobject_cast<QPushButton*>(registered("Btn_ImportGunMacro"));

    auto* hintRow = new QHBoxLayout;
    // The logo is a text label, bold, 1.3 times the inherited point size, drawn in a fixed blue.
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
    hintRow->addWidget(c_.logo);
    hintRow->addWidget(label(bottom, QStringLiteral("lbl_Notes")));
    c_.content = label(bottom, QStringLiteral("lbl_Content"));
    // Ignored width lets long hint texts be cut off instead of widening the window. The stretch of
    // 1 gives the label the rest of the row.
    c_.content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hintRow->addWidget(c_.content, 1);
    rows->addLayout(hintRow);
}

// Each caption goes to the first matching kind. Any button takes it as text, a group box as its
// title, a label as text, and a tab page as its tab text. A control of any other kind, such as a
// combo box, is left unchanged.
void EngineerForm::applyCaptions() {
    auto setCaption = [this](const QString& objectName, const QString& text) {
        QWidget* widget = registered(objectName.toStdString());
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
    for (const auto& binding : kEngineerCaptionBindings) {
        setCaption(QString::fromLatin1(binding.control.data(), static_cast<qsizetype>(binding.control.size())),
                   caption(binding.code));
    }
    // With one row per member, member n takes row firstCode + n - 1. With three rows, member 2's G
    // part takes row firstCode + 3 * 1 + 1 and the name pattern with "2G". Parts beyond three are
    // never captioned.
    for (const auto& family : kEngineerCaptionFamilies) {
        const QString pattern =
            QString::fromLatin1(family.pattern.data(), static_cast<qsizetype>(family.pattern.size()));
        for (int n = 1; n <= family.count; ++n) {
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
    // The lists are rebuilt from scratch. The signal blocker keeps clear and addItem from reaching
    // index-change handlers.
    for (const auto& items : kEngineerCaptionItems) {
        auto* box = qobject_cast<QComboBox*>(registered(items.control));
        const QSignalBlocker quiet(box);
        box->clear();
        for (int code = items.firstCode; code < items.firstCode + items.count; ++code) box->addItem(caption(code));
    }
    // The close button has no row of its own.
    qobject_cast<QPushButton*>(registered("Btn_Close"))
        ->setText(language_ == CaptionLanguage::SimplifiedChinese ? QStringLiteral("关闭窗口")
                                                                  : QStringLiteral("Close"));
    registered("Btn_ImportBaseMacro")
        ->setStatusTip(language_ == CaptionLanguage::SimplifiedChinese
                           ? QStringLiteral("导入外部已存在的普通宏定义内容的Bin档。")
                           : QStringLiteral("Import a .bin file holding the content of existing base macros."));
}

// The fixed lists are appended, not replaced.
void EngineerForm::setStartState() {
    // Fixed lists.
    for (int value : config::layout::kCpiValues) c_.aimKeyValue->addItem(QString::number(value));
    for (const LevelControls& level : c_.levels) {
        for (int value : config::layout::kCpiValues) level.value->addItem(QString::number(value));
    }
    // Shot counts 2 to 127 give 126 items, so index 0 stands for 2.
    for (int shots = 2; shots <= 127; ++shots) c_.fireCount->addItem(QString::number(shots));
    for (QComboBox* box : {c_.scriptStart, c_.scriptStop}) {
        for (int record = 1; record <= kFireMacros; ++record) box->addItem(QString::number(record));
    }
    // levelCount runs from kMinLevels to kMaxLevels, one item per count.
    for (int levels = config::layout::kMinLevels; levels <= kMaxLevels; ++levels)
        c_.levelCount->addItem(QString::number(levels));

    // The form as it stands before the first image is shown.
    for (QRadioButton* radio :
         {c_.ledType.set, c_.ledOff.set, c_.mCpi.clear, c_.lCpi.set, c_.noSave.set, c_.scan.set, c_.norLedCpi}) {
        radio->setChecked(true);
    }
    for (QCheckBox* mode : c_.mcuModes) mode->setChecked(true);
    // Set after the edits were made, so these texts also pass through each edit's correction.
    c_.ledCount->setText(QStringLiteral("13"));
    c_.mcuStep->setText(QStringLiteral("0"));
    c_.breathStep->setText(QStringLiteral("0"));
    // Mode 1 starts at 255, 0, 0 and mode 2 at 0, 255, 0, in slot order.
    const std::array<const char*, 6> keyColours{"255", "0", "0", "0", "255", "0"};
    for (std::size_t i = 0; i < keyColours.size(); ++i) c_.keyModeRgb[i]->setText(QLatin1String(keyColours[i]));
    for (QWidget* hidden : {static_cast<QWidget*>(c_.scan.group), static_cast<QWidget*>(c_.mcuCurrent),
                            static_cast<QWidget*>(c_.mcuColours), static_cast<QWidget*>(c_.norMode),
                            static_cast<QWidget*>(c_.engineerButton), static_cast<QWidget*>(c_.result)}) {
        hidden->hide();
    }
    // Slots 0 to 2 belong to mode 1, so only mode 2's colour controls stay visible.
    for (std::size_t i = 0; i < 3; ++i) {
        c_.keyModeRgbLabels[i]->hide();
        c_.keyModeRgb[i]->hide();
    }
    // The last item is kMaxLevels, the highest level count.
    c_.levelCount->setCurrentIndex(c_.levelCount->count() - 1);  // seven levels until an image says otherwise
    // The whole engineer tab's read-only part is seen but disabled.
    for (QWidget* part : c_.engineerTabReadOnly) part->setEnabled(false);
}

}  // namespace kqm::shell::ui
