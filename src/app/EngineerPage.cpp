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
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <array>

#include "app/EngineerNumberRules.h"
#include "app/EngineerPasswordDialog.h"

namespace kqm::app {
namespace {

using skin::PageId;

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

/// Radio pairs in their group boxes, first button = the bit set.
struct RadioPair {
    const char* group;
    const char* first;
    const char* second;
};
inline constexpr std::array<RadioPair, 6> kOperatorPairs{{
    {"gbLEDType", "rb_NorLED", "rb_MCULED"},
    {"gbLEDStatus", "rb_LEDOn", "rb_LEDOff"},
    {"gbMCPI", "rb_MCPIOn", "rb_MCPIOff"},
    {"gbLCPI", "rb_LCPIOn", "rb_LCPIOff"},
    {"gbFireFn", "rb_FireFnOn", "rb_FireFnOff"},
    {"gbSaveKeyMode", "rb_Save", "rb_NoSave"},
}};

/// Controls the logo's switch enables; the rest of what it unlocks is shown rather than enabled.
inline constexpr std::array<const char*, 8> kUnlockEnabled{
    "gbLEDType", "rb_NorLED", "rb_MCULED", "gbMCULEDControlMode", "rb_MCULED3Control", "rb_MCULED6Control",
    "lbl_SensorOri", "cb_SensorOri"};
inline constexpr std::array<const char*, 2> kUnlockShown{"Btn_Default", "Btn_ImportGunMacro"};

/// The CPI value list of the levels and the AIM key.
inline constexpr std::array<int, 11> kCpiValues{500, 800, 1000, 1200, 1600, 2000, 2400, 3200, 4000, 4800, 6400};
inline constexpr int kMaxLevels = 7;
inline constexpr int kKeyButtons = 9;
inline constexpr int kFireMacros = 10;
inline constexpr std::array<char, 3> kRgb{'R', 'G', 'B'};

/// The controls of CPI level n that are shown only while the level is in use.
inline constexpr std::array<const char*, 11> kLevelControls{
    "lbl_CPI%1", "cb_CPI%1", "lbl_CPI%1Color", "cb_CPI%1Color", "lbl_CPI%1RGB", "lbl_CPI%1R",
    "edt_CPI%1R", "lbl_CPI%1G", "edt_CPI%1G", "lbl_CPI%1B", "edt_CPI%1B"};

template <class W>
W* make(QWidget* parent, const QString& name) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    return widget;
}

QString name(const char* pattern, int n) { return QString::fromLatin1(pattern).arg(n); }

QLabel* label(QWidget* parent, const QString& objectName, const QString& text = {}) {
    auto* l = make<QLabel>(parent, objectName);
    l->setText(text);
    return l;
}

QComboBox* combo(QWidget* parent, const QString& objectName) {
    auto* c = make<QComboBox>(parent, objectName);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

QGroupBox* radioGroup(QWidget* parent, const RadioPair& pair) {
    auto* box = make<QGroupBox>(parent, QLatin1String(pair.group));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 2, 8, 4);
    layout->addWidget(make<QRadioButton>(box, QLatin1String(pair.first)));
    layout->addWidget(make<QRadioButton>(box, QLatin1String(pair.second)));
    layout->addStretch();
    return box;
}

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
    QPixmap mark(20, 20);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 150, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygon({QPoint(3, 11), QPoint(8, 16), QPoint(17, 4)}));
    return mark;
}

template <class W>
W* child(const QWidget* root, const QString& objectName) {
    return root->findChild<W*>(objectName);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Building

EngineerPage::EngineerPage(skin::EditorShell& shell, QWidget* container, EngineerUnlock* sharedUnlock,
                           std::optional<CaptionLanguage> language)
    : QWidget(container), shell_(shell), language_(language.value_or(systemCaptionLanguage())) {
    setObjectName(QStringLiteral("EngineerPage"));
    qRegisterMetaType<QPushButton*>();
    if (sharedUnlock == nullptr) {
        ownUnlock_ = std::make_unique<EngineerUnlock>();
        unlock_ = ownUnlock_.get();
    } else {
        unlock_ = sharedUnlock;
    }
    prompt_ = [this] { return askEngineerPassword(this); };
    // The specification of the form asks for a classic sans font; the system's own stands in for it.
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));

    auto* outer = new QVBoxLayout(container);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    pages_ = make<QTabWidget>(this, QStringLiteral("Pg_Parameter"));
    auto* operatorTab = make<QWidget>(pages_, QStringLiteral("ts_Operator"));
    auto* engineerTab = make<QWidget>(pages_, QStringLiteral("ts_Engineer"));
    pages_->addTab(operatorTab, QString());
    pages_->addTab(engineerTab, QString());
    buildOperatorTab(operatorTab);
    buildEngineerTab(engineerTab);
    layout->addWidget(pages_, 1);
    auto* bottom = new QWidget(this);
    buildButtonRows(bottom);
    layout->addWidget(bottom);
    for (QWidget* tab : {operatorTab, engineerTab}) tab->installEventFilter(this);

    applyCaptions();
    connectHandlers();
    setStartState();
}

EngineerPage::~EngineerPage() = default;

CaptionLanguage EngineerPage::systemCaptionLanguage() {
    const QLocale locale = QLocale::system();
    return captionLanguageFor(locale.language() == QLocale::Chinese, locale.territory() == QLocale::China);
}

QString EngineerPage::caption(int code) const { return QString::fromUtf8(engineerCaption(code, language_)); }

QLineEdit* EngineerPage::numberEdit(QWidget* parent, const QString& objectName, const NumberRule& rule) {
    auto* edit = make<QLineEdit>(parent, objectName);
    edit->setMaxLength(rule.maxChars);
    const QString pattern = rule.allowMinus ? QStringLiteral("-?[0-9]{0,%1}").arg(rule.maxChars - 1)
                                            : QStringLiteral("[0-9]{0,%1}").arg(rule.maxChars);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setFixedWidth(rule.maxChars * 9 + 22);
    connect(edit, &QLineEdit::textChanged, edit, [edit, rule](const QString& text) {
        if (const auto corrected = correctedNumberText(rule, text.toStdString())) {
            edit->setText(QString::fromStdString(*corrected));
        }
    });
    edit->setText(QString::fromLatin1(rule.emptyText.data(), static_cast<qsizetype>(rule.emptyText.size())));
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
    for (const auto& pair : kOperatorPairs) first->addWidget(radioGroup(tab, pair));
    first->addStretch();

    // CPI levels, the AIM key, key mode and sensor.
    auto* second = column(columns);
    auto* cpi = make<QGroupBox>(tab, QStringLiteral("gbCPI"));
    auto* cpiGrid = grid(cpi);
    cpiGrid->addWidget(label(cpi, QStringLiteral("lbl_CPIStep")), 0, 0);
    cpiGrid->addWidget(combo(cpi, QStringLiteral("cb_CPIStep")), 0, 1);
    cpiGrid->addWidget(label(cpi, QStringLiteral("lbl_CurrentCPI")), 1, 0);
    cpiGrid->addWidget(combo(cpi, QStringLiteral("cb_CurrentCPI")), 1, 1);
    for (int n = 1; n <= kMaxLevels; ++n) {
        cpiGrid->addWidget(label(cpi, name("lbl_CPI%1", n)), n + 1, 0);
        cpiGrid->addWidget(combo(cpi, name("cb_CPI%1", n)), n + 1, 1);
    }
    cpiGrid->setColumnStretch(1, 1);
    second->addWidget(cpi);
    auto* general = new QWidget(tab);
    auto* generalGrid = grid(general);
    generalGrid->setContentsMargins(2, 2, 2, 2);
    const std::array<std::pair<const char*, const char*>, 3> generalRows{
        {{"lbl_TLAIMKey", "cb_AIMKeyValue"}, {"lbl_KeyMode", "cb_KeyMode"}, {"lbl_SensorOri", "cb_SensorOri"}}};
    for (int row = 0; row < static_cast<int>(generalRows.size()); ++row) {
        const auto& [labelName, comboName] = generalRows[static_cast<std::size_t>(row)];
        generalGrid->addWidget(label(general, QLatin1String(labelName)), row, 0);
        generalGrid->addWidget(combo(general, QLatin1String(comboName)), row, 1);
    }
    generalGrid->addWidget(label(general, QStringLiteral("lbl_VendorID")), 3, 0);
    generalGrid->addWidget(numberEdit(general, QStringLiteral("edt_VendorID"), number_rules::kIdByte), 3, 1);
    generalGrid->addWidget(label(general, QStringLiteral("lbl_ProductID")), 4, 0);
    generalGrid->addWidget(numberEdit(general, QStringLiteral("edt_ProductID"), number_rules::kIdByte), 4, 1);
    generalGrid->setColumnStretch(1, 1);
    second->addWidget(general);
    second->addStretch();

    // Lamp colours and lighting.
    auto* third = column(columns);
    auto* norColours = make<QGroupBox>(tab, QStringLiteral("gbNorLEDCPIColor"));
    auto* norGrid = grid(norColours);
    auto* mcuColours = make<QGroupBox>(tab, QStringLiteral("gbMCULEDCPIColor"));
    auto* mcuGrid = grid(mcuColours);
    for (int n = 1; n <= kMaxLevels; ++n) {
        norGrid->addWidget(label(norColours, name("lbl_CPI%1Color", n)), n - 1, 0);
        norGrid->addWidget(combo(norColours, name("cb_CPI%1Color", n)), n - 1, 1);
        mcuGrid->addWidget(label(mcuColours, name("lbl_CPI%1RGB", n)), n - 1, 0);
        for (int c = 0; c < 3; ++c) {
            const QString part = QString(QChar(kRgb[static_cast<std::size_t>(c)]));
            mcuGrid->addWidget(label(mcuColours, name("lbl_CPI%1", n) + part, part), n - 1, 1 + 2 * c, Qt::AlignRight);
            mcuGrid->addWidget(numberEdit(mcuColours, name("edt_CPI%1", n) + part, number_rules::kByte), n - 1, 2 + 2 * c);
        }
    }
    norGrid->setColumnStretch(1, 1);
    third->addWidget(norColours);
    third->addWidget(mcuColours);

    auto* norSetting = make<QGroupBox>(tab, QStringLiteral("gbNorLEDSetting"));
    auto* norSettingLayout = new QHBoxLayout(norSetting);
    norSettingLayout->setContentsMargins(8, 2, 8, 4);
    norSettingLayout->addWidget(label(norSetting, QStringLiteral("lbl_NorLEDStep")));
    norSettingLayout->addWidget(numberEdit(norSetting, QStringLiteral("edt_NorLEDStep"), number_rules::kByte));
    norSettingLayout->addWidget(label(norSetting, QStringLiteral("lbl_NorLEDStepUnit"), QStringLiteral("(*1ms)")));
    norSettingLayout->addStretch();
    third->addWidget(norSetting);

    auto* mcuCurrent = make<QGroupBox>(tab, QStringLiteral("gbMCULEDCurrent"));
    auto* currentGrid = grid(mcuCurrent);
    currentGrid->addWidget(label(mcuCurrent, QStringLiteral("lbl_MCULEDNum")), 0, 0);
    currentGrid->addWidget(numberEdit(mcuCurrent, QStringLiteral("edt_MCULEDNum"), number_rules::kLedCount), 0, 1);
    currentGrid->addWidget(label(mcuCurrent, QStringLiteral("lbl_MCULEDNumRange"), QStringLiteral("(4~13)")), 0, 2);
    currentGrid->addWidget(label(mcuCurrent, QStringLiteral("lbl_MCULEDCrtMode")), 1, 0);
    currentGrid->addWidget(combo(mcuCurrent, QStringLiteral("cb_MCULEDCurrentMode")), 1, 1, 1, 2);
    currentGrid->addWidget(label(mcuCurrent, QStringLiteral("lbl_MCULEDCrtStep")), 2, 0);
    currentGrid->addWidget(numberEdit(mcuCurrent, QStringLiteral("edt_MCULEDCrtStep"), number_rules::kLedStep), 2, 1);
    currentGrid->addWidget(label(mcuCurrent, QStringLiteral("lbl_MCULEDCrtStepRange"), QStringLiteral("(0~7)")), 2, 2);
    currentGrid->setColumnStretch(3, 1);
    third->addWidget(mcuCurrent);

    third->addStretch();

    // Key mode colours, rapid fire and the stored ids.
    auto* fourth = column(columns);
    auto* keyColours = make<QGroupBox>(tab, QStringLiteral("gbKeyModeColor"));
    auto* keyGrid = grid(keyColours);
    for (int mode = 1; mode <= 2; ++mode) {
        for (int c = 0; c < 3; ++c) {
            const QString part = QString(QChar(kRgb[static_cast<std::size_t>(c)]));
            keyGrid->addWidget(label(keyColours, name("lbl_KeyMode%1", mode) + part), c, 2 * (mode - 1));
            keyGrid->addWidget(numberEdit(keyColours, name("edt_KeyMode%1", mode) + part, number_rules::kByte), c,
                               2 * (mode - 1) + 1);
        }
    }
    keyGrid->setColumnStretch(4, 1);
    fourth->addWidget(keyColours);
    auto* switchFn = make<QGroupBox>(tab, QStringLiteral("gbSwitchFn"));
    auto* switchLayout = new QVBoxLayout(switchFn);
    switchLayout->setContentsMargins(8, 2, 8, 4);
    switchLayout->setSpacing(2);
    for (const char* box : {"cb_MidPress", "cb_CPIPress", "cb_GunPress"}) {
        switchLayout->addWidget(make<QCheckBox>(switchFn, QLatin1String(box)));
    }
    fourth->addWidget(switchFn);
    fourth->addWidget(radioGroup(tab, {"gbMCULEDControlMode", "rb_MCULED3Control", "rb_MCULED6Control"}));
    auto* norMode = make<QGroupBox>(tab, QStringLiteral("gbNorLEDMode"));
    auto* norModeLayout = new QHBoxLayout(norMode);
    norModeLayout->setContentsMargins(8, 2, 8, 4);
    norModeLayout->addWidget(make<QRadioButton>(norMode, QStringLiteral("rb_NorLEDCPI")));
    fourth->addWidget(norMode);

    auto* fireMode = make<QGroupBox>(tab, QStringLiteral("gbFireMode"));
    auto* fireGrid = grid(fireMode);
    fireGrid->addWidget(label(fireMode, QStringLiteral("lbl_FireCount")), 0, 0);
    fireGrid->addWidget(combo(fireMode, QStringLiteral("cb_FireCount")), 0, 1);
    fireGrid->addWidget(label(fireMode, QStringLiteral("lbl_FireTime")), 1, 0);
    fireGrid->addWidget(numberEdit(fireMode, QStringLiteral("edt_FireTime"), number_rules::kFireTime), 1, 1);
    fireGrid->addWidget(label(fireMode, QStringLiteral("lbl_FireTimeUnit"), QStringLiteral("(*8ms)")), 1, 2);
    fireGrid->setColumnStretch(3, 1);
    fourth->addWidget(fireMode);

    fourth->addStretch();
    columns->addStretch();

    // The functions of buttons 1..9 of both key modes.
    for (int mode = 1; mode <= 2; ++mode) {
        auto* box = make<QGroupBox>(tab, name("gbKeyMode%1", mode));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(8, 2, 8, 6);
        row->setSpacing(6);
        for (int key = 1; key <= kKeyButtons; ++key) {
            const int tag = 100 * mode + key;
            auto* button = make<QPushButton>(box, QStringLiteral("btn_Key%1").arg(tag));
            button->setProperty("tag", tag);
            button->setMinimumWidth(80);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            connect(button, &QPushButton::clicked, this, [this, button, tag] { emit keyButtonClicked(button, tag); });
            row->addWidget(button);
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
        edit->setReadOnly(true);
        edit->setFixedWidth(60);
        idGrid->addWidget(edit, row, 1);
    }
    idGrid->setColumnStretch(2, 1);
    first->addWidget(ids);
    auto* gunParam = make<QGroupBox>(tab, QStringLiteral("gbGunParam"));
    auto* gunGrid = grid(gunParam);
    auto* scripts = make<QListWidget>(gunParam, QStringLiteral("LB_ScriptName"));
    scripts->setMinimumHeight(150);
    gunGrid->addWidget(scripts, 0, 0, 1, 2);
    gunGrid->addWidget(label(gunParam, QStringLiteral("lbl_SOSStartIndex")), 1, 0);
    gunGrid->addWidget(combo(gunParam, QStringLiteral("cb_SOSStartIndex")), 1, 1);
    gunGrid->addWidget(label(gunParam, QStringLiteral("lbl_SOSNumber")), 2, 0);
    gunGrid->addWidget(combo(gunParam, QStringLiteral("cb_SOSNumber")), 2, 1);
    gunGrid->addWidget(make<QPushButton>(gunParam, QStringLiteral("btn_AddScript")), 3, 0);
    gunGrid->addWidget(make<QPushButton>(gunParam, QStringLiteral("btn_DelScript")), 3, 1);
    first->addWidget(gunParam);
    first->addStretch();

    // The ten fire macros' colours and Y corrections.
    auto* colours = make<QGroupBox>(tab, QStringLiteral("gbFireMacroColor"));
    auto* colourGrid = grid(colours);
    auto* offsets = make<QGroupBox>(tab, QStringLiteral("gbFireMacroYOffset"));
    auto* offsetGrid = grid(offsets);
    for (int k = 1; k <= kFireMacros; ++k) {
        for (int c = 0; c < 3; ++c) {
            const QString part = QString(QChar(kRgb[static_cast<std::size_t>(c)]));
            colourGrid->addWidget(label(colours, name("lbl_FireMacroColor%1", k) + part), k - 1, 2 * c);
            colourGrid->addWidget(numberEdit(colours, name("edt_FireMacroColor%1", k) + part, number_rules::kByte), k - 1,
                                  2 * c + 1);
        }
        offsetGrid->addWidget(label(offsets, name("lbl_YOffset%1", k)), k - 1, 0);
        auto* offset = numberEdit(offsets, name("edt_YOffset%1", k), number_rules::kYOffset);
        offset->setReadOnly(true);
        offsetGrid->addWidget(offset, k - 1, 1);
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
    for (int n = 1; n <= kMaxLevels; ++n) modeLayout->addWidget(make<QCheckBox>(modes, name("cb_Mode%1", n)));
    auto* modeColumn = column(columns);
    modeColumn->addWidget(modes);
    modeColumn->addStretch();
    columns->addStretch();
}

void EngineerPage::buildButtonRows(QWidget* bottom) {
    auto* rows = new QVBoxLayout(bottom);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    auto addRow = [&](std::initializer_list<const char*> names) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        for (const char* buttonName : names) {
            auto* button = make<QPushButton>(bottom, QLatin1String(buttonName));
            button->setMinimumWidth(110);
            row->addWidget(button);
            if (QLatin1String(buttonName) == QLatin1String("Btn_Default")) {
                auto* result = make<QLabel>(bottom, QStringLiteral("Img_Result"));
                result->setPixmap(resultMark());
                result->setFixedSize(20, 20);
                row->addWidget(result);
            }
        }
        row->addStretch();
        rows->addLayout(row);
    };
    addRow({"Btn_Main_6", "Btn_Switch_6", "Btn_Adv_6", "Btn_Breath_6", "Btn_Macro_6", "Btn_Engineer_6", "Btn_Load_6",
            "Btn_Save_6"});
    addRow({"btn_Write", "btn_TestKeys", "Btn_Default", "Btn_ImportBaseMacro", "Btn_ImportGunMacro", "Btn_Close"});

    auto* hintRow = new QHBoxLayout;
    auto* logo = make<QLabel>(bottom, QStringLiteral("Img_Logo4"));
    logo->setText(QStringLiteral("KQM2710"));
    QFont logoFont = logo->font();
    logoFont.setBold(true);
    logoFont.setPointSizeF(logoFont.pointSizeF() * 1.3);
    logo->setFont(logoFont);
    logo->setStyleSheet(QStringLiteral("color: #2b5797; padding: 0 12px 0 2px;"));
    logo->installEventFilter(this);
    hintRow->addWidget(logo);
    hintRow->addWidget(label(bottom, QStringLiteral("lbl_Notes")));
    auto* content = label(bottom, QStringLiteral("lbl_Content"));
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hintRow->addWidget(content, 1);
    rows->addLayout(hintRow);
}

void EngineerPage::applyCaptions() {
    auto setCaption = [this](const QString& objectName, const QString& text) {
        QWidget* widget = findChild<QWidget*>(objectName);
        if (widget == nullptr) return;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(text);
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            box->setTitle(text);
        } else if (auto* l = qobject_cast<QLabel*>(widget)) {
            l->setText(text);
        } else if (const int index = pages_->indexOf(widget); index >= 0) {
            pages_->setTabText(index, text);
        }
    };
    for (const auto& binding : kEngineerCaptionBindings) {
        setCaption(QString::fromLatin1(binding.control.data(), static_cast<qsizetype>(binding.control.size())),
                   caption(binding.code));
    }
    for (const auto& family : kEngineerCaptionFamilies) {
        const QString pattern = QString::fromLatin1(family.pattern.data(), static_cast<qsizetype>(family.pattern.size()));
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
    for (const auto& items : kEngineerCaptionItems) {
        auto* box = findChild<QComboBox*>(QString::fromLatin1(items.control.data(), static_cast<qsizetype>(items.control.size())));
        if (box == nullptr) continue;
        const QSignalBlocker quiet(box);
        box->clear();
        for (int code = items.firstCode; code < items.firstCode + items.count; ++code) box->addItem(caption(code));
    }
    // The close button has no row of its own.
    findChild<QPushButton*>(QStringLiteral("Btn_Close"))
        ->setText(language_ == CaptionLanguage::SimplifiedChinese ? QStringLiteral("关闭窗口") : QStringLiteral("Close"));
    if (auto* button = findChild<QPushButton*>(QStringLiteral("Btn_ImportBaseMacro"))) {
        button->setStatusTip(language_ == CaptionLanguage::SimplifiedChinese
                                 ? QStringLiteral("导入外部已存在的普通宏定义内容的Bin档。")
                                 : QStringLiteral("Import a .bin file holding the content of existing base macros."));
    }
}

void EngineerPage::setStartState() {
    // Fixed lists.
    for (auto* box : {child<QComboBox>(this, QStringLiteral("cb_AIMKeyValue"))}) {
        for (int value : kCpiValues) box->addItem(QString::number(value));
    }
    for (int n = 1; n <= kMaxLevels; ++n) {
        auto* box = child<QComboBox>(this, name("cb_CPI%1", n));
        for (int value : kCpiValues) box->addItem(QString::number(value));
    }
    auto* count = child<QComboBox>(this, QStringLiteral("cb_FireCount"));
    for (int shots = 2; shots <= 127; ++shots) count->addItem(QString::number(shots));
    for (const char* listName : {"cb_SOSStartIndex", "cb_SOSNumber"}) {
        auto* box = child<QComboBox>(this, QLatin1String(listName));
        for (int record = 1; record <= kFireMacros; ++record) box->addItem(QString::number(record));
    }
    auto* step = child<QComboBox>(this, QStringLiteral("cb_CPIStep"));
    for (int levels = 2; levels <= kMaxLevels; ++levels) step->addItem(QString::number(levels));

    // The form as it stands before the first image is shown.
    for (const char* radio : {"rb_NorLED", "rb_LEDOff", "rb_MCPIOff", "rb_LCPIOn", "rb_NoSave", "rb_MCULED3Control",
                              "rb_NorLEDCPI"}) {
        child<QRadioButton>(this, QLatin1String(radio))->setChecked(true);
    }
    for (int n = 1; n <= kMaxLevels; ++n) child<QCheckBox>(this, name("cb_Mode%1", n))->setChecked(true);
    child<QLineEdit>(this, QStringLiteral("edt_MCULEDNum"))->setText(QStringLiteral("13"));
    child<QLineEdit>(this, QStringLiteral("edt_MCULEDCrtStep"))->setText(QStringLiteral("0"));
    child<QLineEdit>(this, QStringLiteral("edt_NorLEDStep"))->setText(QStringLiteral("0"));
    const std::array<const char*, 6> keyColours{"255", "0", "0", "0", "255", "0"};
    for (int i = 0; i < 6; ++i) {
        child<QLineEdit>(this, name("edt_KeyMode%1", 1 + i / 3) + QChar(kRgb[static_cast<std::size_t>(i % 3)]))
            ->setText(QLatin1String(keyColours[static_cast<std::size_t>(i)]));
    }
    for (const char* hidden : {"gbMCULEDControlMode", "gbMCULEDCurrent", "gbMCULEDCPIColor", "gbNorLEDMode",
                               "lbl_KeyMode1R", "lbl_KeyMode1G", "lbl_KeyMode1B", "edt_KeyMode1R", "edt_KeyMode1G",
                               "edt_KeyMode1B", "Btn_Engineer_6", "Img_Result"}) {
        child<QWidget>(this, QLatin1String(hidden))->hide();
    }
    step->setCurrentIndex(step->count() - 1);  // seven levels until an image says otherwise
    TLRefreshMCULEDMode();
    child<QWidget>(this, QStringLiteral("ts_Engineer"))->setEnabled(false);
    applyEngineerUnlock();
}

void EngineerPage::connectHandlers() {
    for (const auto& button : kPageButtons) {
        connect(child<QPushButton>(this, QLatin1String(button.name)), &QPushButton::clicked, this,
                [this, page = button.page] { shell_.switchPage(page); });
    }
    for (const auto& button : kSignalButtons) {
        connect(child<QPushButton>(this, QLatin1String(button.name)), &QPushButton::clicked, this,
                [this, signal = button.signal] {
                    shell_.HideAllMenu();
                    (this->*signal)();
                });
    }
    connect(child<QComboBox>(this, QStringLiteral("cb_CPIStep")), &QComboBox::currentIndexChanged, this,
            &EngineerPage::cb_CPIStepChange);
    for (int n = 1; n <= kMaxLevels; ++n) {
        connect(child<QCheckBox>(this, name("cb_Mode%1", n)), &QCheckBox::toggled, this, &EngineerPage::TLRefreshMCULEDMode);
    }
    const std::array<std::pair<const char*, void (EngineerPage::*)()>, 4> radios{{
        {"rb_NorLED", &EngineerPage::rb_NorLEDClick},
        {"rb_MCULED", &EngineerPage::rb_MCULEDClick},
        {"rb_Save", &EngineerPage::rb_SaveClick},
        {"rb_NoSave", &EngineerPage::rb_NoSaveClick},
    }};
    for (const auto& [radioName, handler] : radios) {
        connect(child<QRadioButton>(this, QLatin1String(radioName)), &QRadioButton::toggled, this,
                [this, handler = handler](bool on) {
                    if (on) (this->*handler)();
                });
    }
    for (const char* radioName : {"rb_LEDOn", "rb_LEDOff", "rb_MCPIOn", "rb_MCPIOff", "rb_LCPIOn", "rb_LCPIOff"}) {
        connect(child<QRadioButton>(this, QLatin1String(radioName)), &QRadioButton::toggled, this, [this](bool on) {
            if (on) shell_.HideAllMenu();
        });
    }
    connect(child<QLineEdit>(this, QStringLiteral("edt_MCULEDNum")), &QLineEdit::editingFinished, this,
            &EngineerPage::edt_MCULEDNumExit);
}

// ---------------------------------------------------------------------------------------------------
// Handlers

void EngineerPage::cb_CPIStepChange() {
    const int index = child<QComboBox>(this, QStringLiteral("cb_CPIStep"))->currentIndex();
    if (index < 0) return;
    const int levels = index + 2;
    auto* current = child<QComboBox>(this, QStringLiteral("cb_CurrentCPI"));
    current->clear();
    for (int n = 1; n <= levels; ++n) current->addItem(QString::number(n));
    current->setCurrentIndex(levels - 1);
    for (int n = 3; n <= kMaxLevels; ++n) {
        for (const char* pattern : kLevelControls) child<QWidget>(this, name(pattern, n))->setVisible(n <= levels);
    }
}

void EngineerPage::TLRefreshMCULEDMode() {
    auto* current = child<QComboBox>(this, QStringLiteral("cb_MCULEDCurrentMode"));
    current->clear();
    for (int n = 1; n <= kMaxLevels; ++n) {
        const bool enabled = child<QCheckBox>(this, name("cb_Mode%1", n))->isChecked();
        current->addItem(enabled ? caption(50 + n - 1) : QStringLiteral("------"));
    }
    current->setCurrentIndex(0);
}

void EngineerPage::rb_NorLEDClick() {
    shell_.HideAllMenu();
    for (const char* shown : {"gbNorLEDSetting", "gbNorLEDCPIColor", "lbl_KeyMode1R", "lbl_KeyMode1G", "lbl_KeyMode1B",
                              "edt_KeyMode1R", "edt_KeyMode1G", "edt_KeyMode1B"}) {
        child<QWidget>(this, QLatin1String(shown))->show();
    }
    for (const char* hidden : {"gbMCULEDControlMode", "gbMCULEDCurrent", "gbMCULEDCPIColor"}) {
        child<QWidget>(this, QLatin1String(hidden))->hide();
    }
}

void EngineerPage::rb_MCULEDClick() {
    shell_.HideAllMenu();
    for (const char* hidden : {"gbNorLEDSetting", "gbNorLEDCPIColor", "lbl_KeyMode1R", "lbl_KeyMode1G", "lbl_KeyMode1B",
                               "edt_KeyMode1R", "edt_KeyMode1G", "edt_KeyMode1B"}) {
        child<QWidget>(this, QLatin1String(hidden))->hide();
    }
    for (const char* shown : {"gbMCULEDControlMode", "gbMCULEDCurrent", "gbMCULEDCPIColor"}) {
        child<QWidget>(this, QLatin1String(shown))->show();
    }
}

void EngineerPage::rb_SaveClick() {
    shell_.HideAllMenu();
    child<QComboBox>(this, QStringLiteral("cb_KeyMode"))->setEnabled(true);
}

void EngineerPage::rb_NoSaveClick() {
    shell_.HideAllMenu();
    auto* keyMode = child<QComboBox>(this, QStringLiteral("cb_KeyMode"));
    keyMode->setCurrentIndex(0);
    keyMode->setEnabled(false);
}

void EngineerPage::edt_MCULEDNumExit() {
    auto* edit = child<QLineEdit>(this, QStringLiteral("edt_MCULEDNum"));
    if (const auto corrected = ledCountTextOnExit(edit->text().toStdString())) {
        edit->setText(QString::fromStdString(*corrected));
    }
}

// ---------------------------------------------------------------------------------------------------
// The hidden switch, the window drag and the hint line

void EngineerPage::Img_Logo4DblClick() {
    unlock_->doubleClicked(kEngineerAccessCode, prompt_);
    applyEngineerUnlock();
}

void EngineerPage::applyEngineerUnlock() {
    const bool unlocked = unlock_->unlocked();
    pages_->setTabVisible(pages_->indexOf(child<QWidget>(this, QStringLiteral("ts_Engineer"))), unlocked);
    for (const char* shown : kUnlockShown) child<QWidget>(this, QLatin1String(shown))->setVisible(unlocked);
    for (const char* enabled : kUnlockEnabled) child<QWidget>(this, QLatin1String(enabled))->setEnabled(unlocked);
}

void EngineerPage::dragWindow() {
    if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
}

bool EngineerPage::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (watched->objectName() == QLatin1String("Img_Logo4")) {
                Img_Logo4DblClick();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            shell_.HideAllMenu();
            pressedAt_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            break;
        case QEvent::MouseMove: {
            // The window follows a drag, started only once the pointer moved so that double-clicks still arrive.
            const auto* move = static_cast<QMouseEvent*>(event);
            if ((move->buttons() & Qt::LeftButton) != 0 &&
                (move->globalPosition().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
                dragWindow();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

bool EngineerPage::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        if (auto* content = child<QLabel>(this, QStringLiteral("lbl_Content"))) {
            content->setText(static_cast<QStatusTipEvent*>(event)->tip());
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace kqm::app
