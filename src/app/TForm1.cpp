#include "app/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QUrl>
#include <QWindow>

#include "app/CommandFocusGuard.h"
#include "app/Fonts.h"
#include "app/MessageDialog.h"
#include "app/PermissionAdvice.h"
#include "app/ReportLog.h"
#include "app/StatusLine.h"
#include "app/TFormLoadingUI.h"
#include "config/DataFolder.h"
#include "config/FactoryImages.h"
#include "config/Parameters.h"
#include "config/ui/ParameterTransfer.h"
#include "desktop/OpenDesktop.h"
#include "desktop/ui/DesktopRows.h"
#include "fire/FireScriptFile.h"
#include "fire/ui/FirePage.h"
#include "fire/ui/RapidFireFields.h"
#include "keys/KeyCode.h"
#include "keys/KeyCodeName.h"
#include "keys/ui/AssignmentPage.h"
#include "keys/ui/FunctionMenu.h"
#include "keys/ui/KeyTest.h"
#include "keys/ui/ModeSwitchOptions.h"
#include "lighting/ui/AdvancedPage.h"
#include "lighting/ui/LightPage.h"
#include "macros/MacroArea.h"
#include "macros/PcMacroLibrary.h"
#include "macros/ui/MacroPage.h"
#include "shell/ui/EngineerPage.h"
#include "shell/ui/EngineerPasswordDialog.h"
#include "skin/ConfigText.h"
#include "skin/LayoutReader.h"
#include "skin/ui/Compositing.h"
#include "skin/ui/LayoutColors.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/WindowShape.h"

namespace kqm::app {

using shell::ui::EngineerPage;

namespace {

/// The backend of this session's desktop; KQM2710_DESKTOP (none, gnome, kde, x11) chooses another.
std::unique_ptr<desktop::DesktopBackend> openSessionDesktop() {
    const auto facts = desktop::probeSession();
    const QByteArray wanted = qgetenv("KQM2710_DESKTOP");
    const auto override = wanted.isEmpty() ? std::nullopt : desktop::parseDesktopKind(wanted.toStdString());
    return desktop::openDesktopBackend(desktop::chooseDesktop(facts, override).kind, facts);
}

constexpr QSize kFallbackSkinSize(1000, 640);
constexpr int kPollIntervalMs = 3500;
/// The engineer page button of factory builds: in the title bar, clear of the title and the window buttons.
constexpr skin::LayoutPoint kEngineerButtonAt{756, 10};

/// The floating menus of the pages; at most one is ever open.
constexpr std::array<const char*, 12> kPopupMenus{"Pnl_Main",       "Pnl_MseKey", "Pnl_Special", "Pnl_CPIKey",
                                                  "Pnl_Media",      "Pnl_WWW",    "Pnl_MyPC",    "Pnl_PCMacro",
                                                  "Pnl_DevContent", "LB_Name",    "LB_Script",   "Pnl_DevFireContent"};

/// Navigation pictures reset by a page switch ("SetS_01" on all four copies).
constexpr std::array<const char*, 8> kNavigationStems{"Main",  "Second",   "Adv",  "Breath",
                                                      "Macro", "Engineer", "Save", "Load"};

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace

TForm1::TForm1(device::HidTransport& transport, device::Sleeper& sleeper, QWidget* parent)
    : shell::ui::EditorShell(parent, Qt::Window | Qt::FramelessWindowHint),
      link_(transport),
      protocol_(link_, sleeper),
      transactions_(protocol_),
      sleeper_(sleeper),
      languages_(skin::LanguageTables::builtIn()) {
    setObjectName(QStringLiteral("TForm1"));
    // Where the desktop blends windows, the corners are drawn see-through; elsewhere the mask cuts them.
    translucent_ = skin::desktopComposites();
    setAttribute(Qt::WA_TranslucentBackground, translucent_);
    installFontSubstitutes();
    logReports(link_);

    // The pictures and the window's size come from the skin.
    // What the first view waits for is made on the other core while the controls are made: the list of
    // the system's fonts (the first caption needs it) and the two large pictures, unless the program
    // started decoding them even before the toolkit (EarlyStart).
    fontList_ = std::async(std::launch::async, [] {
        waitForFontConfiguration();  // loaded by a program that started it early
        (void)QFontDatabase::families();
    });
    QStringList firstView;
    for (const char* name : kFirstViewPictures) firstView.append(QLatin1String(name));
    pictures_.preload(firstView);
    const QSize backgroundSize = pictures_.headerSize(QStringLiteral("L1_BackGround"));
    skinSize_ = backgroundSize.isValid() ? backgroundSize : kFallbackSkinSize;
    general_ = skin::loadGeneralConfig().config;
    reserveIds_ = {static_cast<std::uint8_t>(general_.revManuId), static_cast<std::uint8_t>(general_.revProId)};
    roller_ = new skin::CaptionRoller(general_.rollsLabelText(), this);

    buildPages();
    accessFacts_ = systemAccessFacts;
    // Until the first tick of the polling timer has looked, the editor searches for the mouse: it says so.
    status_ = new StatusLine(*this, this);
    status_->installEventFilter(this);  // its background moves the window like the title bar around it
    connectRow(1);
    loadUserFiles();
    protocol_.setHooks({[this](const device::ChunkProgress& progress) {
                            if (progress.quiet) return;
                            loading().setProgress(progress.index, progress.count);
                            loading().showCentred();
                        },
                        [] { processEvents(); }});

    LayoutPagesToSkin();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - skinSize_.width()) / 2, (area.height() - skinSize_.height()) / 2);
    }
    showPicturePage(Page::Office);

    // Start pictures: everything normal but the office page and language 1.
    for (const auto& button : kRowButtons) setRowPictures(button.stem, picturesOf(button.family).normal);
    setRowPictures("Main", "SetS_03");
    setRowPictures("Lang1", "SetS_03");

    language_ = 1;
    expectedIds_ = config::expectedIds();
    link_.release();
    languageButtonClicked(1);
    // The office and game page is made in the language just applied.
    assignment_ =
        new keys::ui::AssignmentPage(*this, pages_[0], [this]() -> keys::ui::FunctionMenu& { return functionMenu(); });
    refreshScripts();
    orderLayers();
    RefreshErrorAP();
    ShowInputBlockers();
    // The large pictures decoded meanwhile; the window's shape comes from the background.
    pictures_.finishPreload();
    picturesDecoded_ = true;
    if (currentPage() != Page::Engineer) applyShape();

    // Enter and Space click the focused caption: the focus reaches a command that writes the mouse only
    // when the user puts it there.
    new CommandFocusGuard(*this, [this]() -> QWidget* {
        for (QWidget* page : pages_) {
            if (!page->isHidden()) return page;
        }
        return nullptr;
    });

    devTimer_.setObjectName(QStringLiteral("DevTimer"));
    devTimer_.setInterval(kPollIntervalMs);
    connect(&devTimer_, &QTimer::timeout, this, &TForm1::DevTimerTimer);
    devTimer_.start();
}

TForm1::~TForm1() = default;

void TForm1::completeWindow() {
    if (engineer_ != nullptr) return;
    buildRemainingRows();
    // Then the engineer page: the parameter values the other pages show and change are taken from what
    // its controls show. Until now DataBuf held everything the window showed, so the page starts from it.
    qtTexts_.apply(language_);
    engineer_ = new EngineerPage(*this, pages_[5]);
    transfer_ = new config::ui::ParameterTransfer(state_, *engineer_, this);
    assignment_->options().bindCheckBoxes(engineer_->controls().switchMethods);
    menu_ = new keys::ui::FunctionMenu(*this);
    menu_->setMacroLibrary(&library_->library());
    connectEngineerPage();
    connectFirePage();
    connectFactoryTools();
    refreshScripts();
    transfer_->RefreshUI();
    TLRefreshProfileKeys();
    if (currentPage() == Page::Office) engineer_->selectKeyMode(0);
    if (currentPage() == Page::Game) engineer_->selectKeyMode(1);
    orderLayers();
}

void TForm1::showEvent(QShowEvent* event) {
    shell::ui::EditorShell::showEvent(event);
    // The rest of the window is made once the first frame is on the screen.
    if (engineer_ == nullptr && windowHandle() != nullptr) windowHandle()->installEventFilter(this);
}

EngineerPage& TForm1::engineerPage() {
    completeWindow();
    return *engineer_;
}

keys::ui::FunctionMenu& TForm1::functionMenu() {
    completeWindow();
    return *menu_;
}

config::ui::ParameterTransfer& TForm1::transfer() {
    completeWindow();
    return *transfer_;
}

keys::ui::KeyTest& TForm1::keyTest() {
    completeWindow();
    return *keyTest_;
}

// ---------------------------------------------------------------------------------------------------
// Building

void TForm1::buildPages() {
    for (int n = 1; n <= kContainers; ++n) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("gbPage%1").arg(n));
        pages_[static_cast<std::size_t>(n - 1)] = page;
        if (n == 6) {
            QPalette plain = page->palette();
            plain.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
            page->setPalette(plain);
            page->setAutoFillBackground(true);
            continue;  // the engineer page is a plain form of its own
        }
        auto* base = new QLabel(page);
        base->setObjectName(QStringLiteral("Img_Base_%1").arg(n));
        base->installEventFilter(this);
        auto* pagePicture = new QLabel(page);
        pagePicture->setObjectName(QStringLiteral("Img_P%1").arg(n));
        pagePicture->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (n > kPageGroups) continue;
        auto* blocker = new QLabel(page);
        blocker->setObjectName(QStringLiteral("Disable_All_%1").arg(n));
        blocker->setAttribute(Qt::WA_TranslucentBackground);
        blocker->resize(skinSize_);
        blocker->installEventFilter(this);
        if (n == 1) rows_.build(1, page);  // the other copies follow the first frame
    }
    for (const auto& info : kPages) {
        auto* radio = new QRadioButton(this);
        radio->setObjectName(QLatin1String(info.radio));
        radio->hide();
        pageRadios_.addButton(radio, static_cast<int>(info.page));
    }
    for (int n = 1; n <= 3; ++n) {
        auto* radio = new QRadioButton(this);
        radio->setObjectName(QStringLiteral("rb_Lang%1").arg(n));
        radio->hide();
        languageRadios_.addButton(radio, n);
    }
}

void TForm1::connectRow(int copy) {
    for (const auto& button : kRowButtons) {
        auto* caption = rows_.caption(CommandRows::indexOf(button), copy);
        if (caption == nullptr) continue;
        const RowButton* b = &button;
        if (button.family == Family::Command) CommandFocusGuard::markWritesMouse(caption);
        connect(caption, &skin::SkinLabel::entered, this, [this, b, copy] { rowEntered(*b, copy); });
        connect(caption, &skin::SkinLabel::left, this, [this, b, copy] { rowLeft(*b, copy); });
        connect(caption, &skin::SkinLabel::clicked, this, [this, b, copy] { rowClicked(*b, copy); });
    }
}

void TForm1::buildRemainingRows() {
    for (int copy = 2; copy <= kPageGroups; ++copy) {
        if (rows_.built(copy)) continue;
        rows_.build(copy, pages_[static_cast<std::size_t>(copy - 1)]);
        connectRow(copy);
        for (std::size_t n = 0; n < kRowButtons.size(); ++n) {
            if (const char* shown = rowPictures_[n]) setRowPicture(kRowButtons[n].stem, copy, shown);
        }
    }
    applyRowLayout();
    applyLanguageTexts();
}

QLabel* TForm1::label(const QString& name) const {
    // The window asks for the same few hundred labels again and again; a search walks all its controls.
    if (const auto known = labels_.constFind(name); known != labels_.constEnd() && *known != nullptr) return *known;
    auto* found = findChild<QLabel*>(name);
    if (found != nullptr) labels_.insert(name, found);
    return found;
}

void TForm1::loadUserFiles() {
    // Whatever is wrong with the user's files, the window starts as usual and says so once it is shown
    // (sayFileProblems): what is wrong and what the editor does instead. Their files are never written over.
    const auto folder = config::dataFolder(general_.path);
    // `shown` goes into the window's text; `why` only to the log.
    const auto note = [this](const char* key, const std::string& shown, const std::string& why = {}) {
        qWarning("%s", (shown + (why.empty() ? std::string() : " (" + why + ")")).c_str());
        fileProblems_.push_back({key, QString::fromStdString(shown)});
    };
    std::string error;
    const bool folderUsable = config::ensureFolder(folder, error) && config::folderWritable(folder, error);
    if (!folderUsable) note("DataFolderUnusable", error);
    library_ = std::make_unique<macros::PcMacroLibrary>(folder);
    switch (const auto loaded = library_->load(); loaded.outcome) {
        case macros::LoadOutcome::Loaded:
        case macros::LoadOutcome::Created:
        case macros::LoadOutcome::Defaults: break;  // the window's start always makes the file
        case macros::LoadOutcome::CreateFailed:
            if (folderUsable) note("DataFolderUnusable", loaded.detail);
            break;
        case macros::LoadOutcome::ReadFailed: note("MacroLibraryUnreadable", loaded.detail); break;
        case macros::LoadOutcome::Damaged:
            note("MacroLibraryDamaged", library_->filePath().string(), loaded.detail);
            break;
    }
    scripts_ = std::make_unique<fire::FireScriptFile>(folder);
    if (const auto loaded = scripts_->load(); loaded.outcome == fire::ScriptLoadOutcome::ReadFailed)
        note("ScriptFileUnreadable", loaded.detail);
}

void TForm1::sayFileProblems() {
    if (fileProblems_.empty()) return;
    QStringList said;
    for (const auto& problem : fileProblems_) said << langText(problem.textKey).arg(problem.what);
    fileProblems_.clear();  // said once
    RefreshFormMessagDialog(said.join(QStringLiteral("\n\n")));
}

void TForm1::connectEngineerPage() {
    connect(engineer_, &EngineerPage::keyButtonClicked, this, [this](QPushButton* button, int tag) {
        const auto& controls = engineer_->controls();
        const int group = tag / 100 == 2 ? 1 : 0;
        menu_->TLShowPnlMain_OnClick(
            button, tag, {controls.pageControl->geometry(), controls.keyModeGroups[std::size_t(group)]->y()});
    });
    connect(engineer_, &EngineerPage::loadClicked, this, &TForm1::Btn_Load_0Click);
    connect(engineer_, &EngineerPage::saveClicked, this, &TForm1::Btn_Save_0Click);
    connect(engineer_, &EngineerPage::writeClicked, this, [this] {
        Btn_Apply_0Click();
        // No pointer leaves the skinned Apply button here to give it its normal picture back.
        setRowPictures("Apply", picturesOf(Family::Command).normal);
    });
    connect(engineer_, &EngineerPage::defaultClicked, this, &TForm1::Btn_DefaultClick);
    for (const char* writing : {"btn_Write", "Btn_Default"})
        CommandFocusGuard::markWritesMouse(engineer_->findChild<QWidget*>(QLatin1String(writing)));
    connect(engineer_, &EngineerPage::closeClicked, this, &QWidget::close);
    connect(this, &shell::ui::EditorShell::pageEntered, this, [this](Page page) {
        if (page == Page::Engineer) TLRefreshProfileKeys();
    });
}

void TForm1::buildContainer(int container) {
    // The pages draw everything from the parameter values and the editor's state when they are made, so a page the user
    // has not opened yet need not exist: the window shows sooner. A page is made before its container is shown: a
    // control made under a container already on the screen would stay hidden (Qt shows it only with a show() of its
    // own), while those made under a hidden one show with it.
    switch (container) {
        case 2:
            if (advanced_ != nullptr) return;
            advanced_ = new lighting::ui::AdvancedPage(*this, pages_[1], transfer());
            // A level chosen in the engineer page's AIM list follows the page's rule, as a click on the bar.
            connect(&engineerPage(), &EngineerPage::aimLevelChosen, advanced_,
                    &lighting::ui::AdvancedPage::setAimLevel);
            desktopRows_ = new desktop::ui::DesktopRows(*this, pages_[1], openSessionDesktop());
            rapidFire_ = new fire::ui::RapidFireFields(*this, pages_[1], transfer());
            break;
        case 3:
            if (light_ != nullptr) return;
            light_ = new lighting::ui::LightPage(*this, pages_[2], transfer());
            break;
        case 4:
            if (macroPage_ != nullptr) return;
            macroPage_ = new macros::ui::MacroPage(*this, pages_[3], *library_);
            break;
        case 5:
            if (firePage_ != nullptr) return;
            buildFirePage();
            break;
        case kContainers: completeWindow(); return;
        default: return;
    }
    orderLayers();
}

macros::ui::MacroPage& TForm1::macroPage() {
    buildContainer(4);
    return *macroPage_;
}

fire::ui::FirePage& TForm1::firePage() {
    buildContainer(5);
    return *firePage_;
}

lighting::ui::AdvancedPage& TForm1::advancedPage() {
    buildContainer(2);
    return *advanced_;
}

lighting::ui::LightPage& TForm1::lightPage() {
    buildContainer(3);
    return *light_;
}

desktop::ui::DesktopRows& TForm1::desktopRows() {
    buildContainer(2);
    return *desktopRows_;
}

void TForm1::connectFirePage() {
    connect(menu_, &keys::ui::FunctionMenu::fireMacroRequested, this, &TForm1::openFirePage);
}

void TForm1::buildFirePage() {
    pictures_.show(label(QStringLiteral("Img_P5")), pagePictureName(5));
    // The fire page's background and the engineer page's logo share one unlock switch.
    firePage_ = new fire::ui::FirePage(*this, pages_[4], engineerPage().unlockState(), transfer());
    firePage_->setPasswordPrompt([this] { return shell::ui::askEngineerPassword(this); });
    CommandFocusGuard::markWritesMouse(pages_[4]->findChild<QWidget*>(QStringLiteral("Btn_FireConfirm")));
    connect(firePage_, &fire::ui::FirePage::closed, this, [this] { showPicturePage(Page::Office); });
    connect(firePage_, &fire::ui::FirePage::confirmed, this, [this] {
        assignment_->RefreshProfile2Keys();
        runCommand([this] { (void)writeFireAreas(); });  // a failure was said; the gun stays for the next Apply
    });
}

void TForm1::openFirePage(int profile, int button) {
    if (transferBlocked()) return;
    HideAllMenu();
    fire::ui::FirePage& page = firePage();  // made while its container is hidden, see buildContainer
    for (int n = 1; n <= kContainers; ++n) pages_[static_cast<std::size_t>(n - 1)]->setVisible(n == 5);
    page.Key_FireMacroClick(profile, button);
}

std::array<std::string, 4> TForm1::macroSlotNames() const { return state_.macroSlots().nameList(); }

void TForm1::TLRefreshProfileKeys() {
    if (engineer_ == nullptr) return;  // made later, with the captions of the code lists as they are then
    const auto slotNames = macroSlotNames();
    const auto scriptCodes = scripts_->keyCodes();
    const keys::KeyCodeNaming naming{textLookup(), slotNames, scripts_->found(), scriptCodes};
    for (int keyMode = 1; keyMode <= 2; ++keyMode) {
        const auto& codes = state_.codes(keyMode);
        for (int button = 1; button <= static_cast<int>(codes.size()); ++button) {
            engineer_->setKeyButtonCaption(keyMode, button,
                                           fromUtf8(keys::keyCodeName(codes[std::size_t(button - 1)], naming)));
        }
    }
}

void TForm1::refreshScripts() {
    QStringList rows;
    for (const auto& row : scripts_->rows()) rows << QString::fromStdString(row);
    const auto codes = scripts_->keyCodes();
    assignment_->setFireScripts(scripts_->found(), codes);
    if (engineer_ == nullptr) return;  // the menu and the engineer page get them when they are made
    menu_->setScripts(rows, codes);
    engineer_->setScriptNames(rows);
}

QString TForm1::langText(const char* key) const { return fromUtf8(languages_.langText(language_, key)); }

Page TForm1::currentPage() const {
    const int id = pageRadios_.checkedId();
    return id < 0 ? Page::Office : static_cast<Page>(id);
}

// ---------------------------------------------------------------------------------------------------
// Pictures of the command row and the hover families

void TForm1::setRowPicture(const char* stem, int copy, const char* picture) {
    if (QLabel* target = rows_.picture(CommandRows::indexOf(stem), copy))
        pictures_.show(target, QLatin1String(picture));
}

void TForm1::setRowPictures(const char* stem, const char* picture) {
    const std::size_t button = CommandRows::indexOf(stem);
    if (button < rowPictures_.size()) rowPictures_[button] = picture;
    for (int copy = 1; copy <= kPageGroups; ++copy) setRowPicture(stem, copy, picture);
}

void TForm1::rowEntered(const RowButton& button, int copy) {
    const auto& family = picturesOf(button.family);
    if (family.allCopies) {
        setRowPictures(button.stem, family.hover);
    } else {
        setRowPicture(button.stem, copy, family.hover);
    }
    if (button.family != Family::Web) roller_->enter(rows_.caption(CommandRows::indexOf(button), copy));
}

void TForm1::rowLeft(const RowButton& button, int copy) {
    const auto& family = picturesOf(button.family);
    if (button.family != Family::Web) roller_->leave();
    switch (button.family) {
        case Family::Command:
        case Family::Exit:
        case Family::Minimise: setRowPictures(button.stem, family.normal); break;
        case Family::Page:
            setRowPicture(button.stem, copy, family.normal);
            if (!noDeviceView_) setRowPictures(pageInfo(currentPage()).buttonStem, "SetS_03");
            break;
        case Family::Language: {
            setRowPicture(button.stem, copy, family.normal);
            const QByteArray stem = QStringLiteral("Lang%1").arg(language_).toLatin1();
            setRowPictures(stem.constData(), "SetS_03");
            break;
        }
        case Family::Web: setRowPicture(button.stem, copy, family.normal); break;
    }
}

namespace {
/// The command buttons and their handlers.
struct CommandAction {
    const char* stem;
    void (TForm1::*handler)();
};
constexpr std::array<CommandAction, 6> kCommandActions{{
    {"Read", &TForm1::Btn_Read_0Click},
    {"Apply", &TForm1::Btn_Apply_0Click},
    {"Confirm", &TForm1::Btn_Confirm_0Click},
    {"Confirm1", &TForm1::Btn_Confirm1_1Click},
    {"Confirm2", &TForm1::Btn_Confirm2_1Click},
    {"Confirm3", &TForm1::Btn_Confirm3_1Click},
}};
}  // namespace

void TForm1::rowClicked(const RowButton& button, int copy) {
    const QString stem = QLatin1String(button.stem);
    if (transferBlocked() && button.family != Family::Minimise) return;  // one transfer at a time
    switch (button.family) {
        case Family::Exit: close(); return;
        case Family::Minimise: showMinimized(); return;
        case Family::Web:
            setRowPicture(button.stem, copy, picturesOf(Family::Web).pressed);
            if (general_.webOpensAddress()) QDesktopServices::openUrl(QUrl(fromUtf8(general_.web)));
            return;
        case Family::Language:
            languageButtonClicked(stem.back().digitValue());
            roller_->restart(rows_.caption(CommandRows::indexOf(button), copy));
            return;
        case Family::Page:
            for (const auto& info : kPages) {
                if (stem == QLatin1String(info.buttonStem)) {
                    switchPage(info.page);
                    return;
                }
            }
            if (stem == QLatin1String("Save")) Btn_Save_0Click();
            if (stem == QLatin1String("Load")) Btn_Load_0Click();
            return;
        case Family::Command:
            for (const auto& command : kCommandActions) {
                if (stem == QLatin1String(command.stem)) (this->*command.handler)();
            }
            return;
    }
}

// ---------------------------------------------------------------------------------------------------
// Skin, layout and language

QString TForm1::pagePictureName(int backPicture) const {
    return QStringLiteral("L%1_Back%2").arg(language_).arg(backPicture);
}

void TForm1::ApplySkinAndLanguage() {
    const QString background = QStringLiteral("L%1_BackGround").arg(language_);
    // On a high-density screen the background is the 2x one, whose corners are alpha with a smooth
    // outline: shown as it is where the desktop blends, and on a black ground where the mask cuts the
    // window (the outline's edge stays dark inside the mask). The 1x background's maroon corners are made
    // see-through where the desktop blends.
    const bool alphaCorners = pictures_.showsTwiceSet(background);
    QPixmap& seeThroughBackground = seeThroughBackgrounds_[static_cast<std::size_t>(language_ - 1)];
    if (translucent_ && !alphaCorners && seeThroughBackground.isNull()) {
        seeThroughBackground = QPixmap::fromImage(skin::seeThrough(pictures_.image(background)));
    }
    for (int n = 1; n <= 5; ++n) {
        auto* base = label(QStringLiteral("Img_Base_%1").arg(n));
        pictures_.show(base, background);
        if (translucent_ && !alphaCorners) base->setPixmap(seeThroughBackground);
        if (!translucent_ && alphaCorners) {
            QPalette ground = base->palette();
            ground.setColor(QPalette::Window, Qt::black);
            base->setPalette(ground);
            base->setAutoFillBackground(true);
        }
        base->setGeometry(0, 0, skinSize_.width(), skinSize_.height());
    }
    const auto& current = pageInfo(currentPage());
    if (current.backPicture > 0) {
        pictures_.show(label(QStringLiteral("Img_P%1").arg(current.container)), pagePictureName(current.backPicture));
    }
    // The fire page's picture waits until that page is first opened.
    if (firePage_ != nullptr) pictures_.show(label(QStringLiteral("Img_P5")), pagePictureName(5));
    applyRowLayout();
    applyLanguageTexts();
    if (currentPage() != Page::Engineer) LayoutPagesToSkin();
    emit languageApplied();
    orderLayers();
}

void TForm1::applyRowLayout() {
    const auto document = skin::builtInConfig("ORG" + std::to_string(language_));
    layoutDocument_ = document ? *document : skin::IniDocument{};
    if (!document) return;
    skin::LayoutReader layout(layoutDocument_, layoutSection());
    status_->applyLanguage(layout);

    for (int n = 1; n <= 5; ++n) {
        const auto p = layout.position(QStringLiteral("P%1").arg(n).toStdString());
        if (auto* picture = label(QStringLiteral("Img_P%1").arg(n))) picture->move(p.x, p.y);
    }
    const int spaceBefore = layout.value("Btn_Space_F");
    const int spaceAfter = layout.value("Btn_Space_B");
    for (const auto& button : kRowButtons) {
        std::optional<skin::LayoutPoint> at;
        if (button.layoutStem != nullptr) {
            at = layout.enabledPosition(button.layoutStem);
        } else if (button.family == Family::Web) {
            at = skin::LayoutPoint{general_.webX, general_.webY};
        } else {
            at = kEngineerButtonAt;
        }
        QFont font = languageFont_;
        font.setPointSize(std::max(1, layout.fontSize(button.group)));
        const QColor colour = skin::toQColor(layout.color(std::string("Color_") + button.group));
        for (int copy = 1; copy <= kPageGroups; ++copy) {
            auto* picture = rows_.picture(CommandRows::indexOf(button), copy);
            auto* caption = rows_.caption(CommandRows::indexOf(button), copy);
            if (picture == nullptr || caption == nullptr) continue;
            const bool engineer = QLatin1String(button.stem) == QLatin1String("Engineer");
            const bool shown = at.has_value() && (!engineer || general_.showsEngineerButton());
            if (at) {
                picture->move(at->x, at->y);
                QRect area = picture->geometry();
                if (button.group == 'B' && button.family != Family::Web) {
                    area.setLeft(area.left() + spaceBefore);
                    area.setWidth(std::max(0, picture->width() - spaceBefore - spaceAfter));
                }
                caption->setGeometry(area);
                caption->setFont(font);
                QPalette palette = caption->palette();
                palette.setColor(QPalette::WindowText, colour);
                caption->setPalette(palette);
            }
            // Shown only once placed: a control shown before it has a size measures its text for one.
            picture->setVisible(shown);
            caption->setVisible(shown);
        }
    }
}

void TForm1::orderLayers() {
    // Layers: the blockers lie over the page, the command row over the blockers.
    for (int copy = 1; copy <= kPageGroups; ++copy) {
        if (auto* blocker = label(QStringLiteral("Disable_All_%1").arg(copy))) blocker->raise();
        for (std::size_t n = 0; n < kRowButtons.size(); ++n) {
            if (auto* picture = rows_.picture(n, copy)) picture->raise();
        }
        for (std::size_t n = 0; n < kRowButtons.size(); ++n) {
            if (auto* caption = rows_.caption(n, copy)) caption->raise();
        }
    }
    status_->raise();
}

void TForm1::applyLanguageTexts() {
    languageFont_ = fontForLanguage(fromUtf8(languages_.fontName(language_)));
    for (const auto& button : kRowButtons) {
        QString caption;
        if (button.captionKey != nullptr) caption = langText(button.captionKey);
        if (QLatin1String(button.stem) == QLatin1String("Engineer")) caption = QStringLiteral("Engineer");
        for (int copy = 1; copy <= kPageGroups; ++copy) {
            if (auto* l = rows_.caption(CommandRows::indexOf(button), copy)) {
                l->setText(caption);
                if (button.nameKey != nullptr) l->setAccessibleName(langText(button.nameKey));
                QFont font = l->font();
                font.setFamilies(languageFont_.families());
                l->setFont(font);
            }
        }
    }
}

void TForm1::LayoutPagesToSkin() {
    resize(skinSize_);
    for (int n = 1; n <= kContainers; ++n) {
        auto* page = pages_[static_cast<std::size_t>(n - 1)];
        page->setGeometry(0, 0, n == 6 ? kEngineerWidth : skinSize_.width(),
                          n == 6 ? kEngineerHeight : skinSize_.height());
    }
    if (picturesDecoded_) applyShape();
}

void TForm1::applyShape() {
    // Where the desktop blends the window and the background shown carries its smooth outline in alpha
    // (the 2x set), the picture is the shape: a mask would cut its edge back to whole window pixels.
    if (translucent_ && pictures_.showsTwiceSet(QStringLiteral("L%1_BackGround").arg(language_))) {
        clearMask();
        return;
    }
    std::optional<QRegion>& shape = shapes_[static_cast<std::size_t>(language_ - 1)];
    if (!shape) {
        const QImage background = pictures_.image(QStringLiteral("L%1_BackGround").arg(language_));
        shape = background.isNull() ? QRegion() : skin::shapeOf(background);
    }
    if (!shape->isEmpty()) setMask(*shape);
}

void TForm1::LayoutEngineerSize() {
    resize(kEngineerWidth, kEngineerHeight);
    clearMask();
}

void TForm1::SwitchLanguage(int language) {
    // The macro page keeps its insert choice and which of its delay box and insert panel shows.
    language_ = std::clamp(language, 1, skin::kLanguageCount);
    ApplySkinAndLanguage();
    applyTitle();
    // Qt's own dialogs speak the window's language; the first language's follows the first frame.
    if (windowComplete()) qtTexts_.apply(language_);
}

void TForm1::applyTitle() {
    // The language's title is the application's name too, so the desktop shows it alone, without a suffix.
    const QString title = fromUtf8(languages_.title(language_));
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
}

void TForm1::languageButtonClicked(int language) {
    if (transferBlocked()) return;
    for (int n = 1; n <= skin::kLanguageCount; ++n) {
        const QByteArray stem = QStringLiteral("Lang%1").arg(n).toLatin1();
        setRowPictures(stem.constData(), n == language ? "SetS_03" : "SetS_01");
    }
    if (auto* radio = languageRadios_.button(language)) radio->setChecked(true);
    SwitchLanguage(language);
    RefreshAPPage();
}

// ---------------------------------------------------------------------------------------------------
// Navigation

void TForm1::HideAllMenu() {
    for (const char* name : kPopupMenus) {
        if (auto* menu = findChild<QWidget*>(QLatin1String(name))) menu->hide();
    }
}

void TForm1::ButtonTypeB_1IconInit() {
    for (const char* stem : kNavigationStems) setRowPictures(stem, "SetS_01");
}

void TForm1::showPicturePage(Page page) {
    const int container = pageInfo(page).container;
    buildContainer(container);
    for (int n = 1; n <= kContainers; ++n) pages_[static_cast<std::size_t>(n - 1)]->setVisible(n == container);
    status_->setVisible(container != kContainers);  // the engineer page is a plain form without a title bar
    // A focus left on a page now hidden would take Enter and Space unseen: it goes to the page shown.
    if (QWidget* focused = focusWidget(); focused != nullptr && !focused->isVisible())
        pages_[static_cast<std::size_t>(container - 1)]->setFocus(Qt::OtherFocusReason);
}

void TForm1::switchPage(Page page) {
    if (transferBlocked()) return;
    if (!link_.isOpen()) {
        RefreshFormMessagDialog(langText("Str020"));
        return;
    }
    if (noDeviceView_) return;
    const auto& info = pageInfo(page);
    HideAllMenu();
    ButtonTypeB_1IconInit();
    pageRadios_.button(static_cast<int>(page))->setChecked(true);
    if (page == Page::Office) engineerPage().selectKeyMode(0);
    if (page == Page::Game) engineerPage().selectKeyMode(1);
    showPicturePage(page);
    if (page == Page::Engineer) {
        LayoutEngineerSize();
    } else {
        LayoutPagesToSkin();
    }
    setRowPictures(info.buttonStem, "SetS_03");
    if (info.backPicture > 0) {
        pictures_.show(label(QStringLiteral("Img_P%1").arg(info.container)), pagePictureName(info.backPicture));
    }
    emit pageEntered(page);
}

void TForm1::RefreshAPPage() {
    if (noDeviceView_) {
        showPicturePage(Page::Office);
        return;
    }
    showPicturePage(currentPage());
}

void TForm1::selectKeyModePage() {
    constexpr auto kGame = config::layout::kGameKeyMode;
    const Page page = config::testBit(state_.dataBuf.at(kGame.offset), kGame.bit) ? Page::Game : Page::Office;
    ButtonTypeB_1IconInit();
    setRowPictures(pageInfo(page).buttonStem, "SetS_03");
    pictures_.show(label(QStringLiteral("Img_P1")), pagePictureName(1));
    pageRadios_.button(static_cast<int>(page))->setChecked(true);
    emit pageEntered(page);  // the office or game page's own controls follow (labels, the gun option)
}

// ---------------------------------------------------------------------------------------------------
// Window handling

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        // After this expose has drawn the window's first frame: nothing of the rest is seen before it.
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            emit firstFrameShown();
            completeWindow();
            // A message box now would hold the first frame back; it follows the rest of the window.
            QTimer::singleShot(0, this, &TForm1::sayFileProblems);
        });
        return false;
    }
    // The background moves the window, but only once the pointer moves with the button held: a click (a
    // tap on a touchpad) must not leave a move hanging on the pointer until the next click.
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) break;
            HideAllMenu();
            pressedAt_ = press->globalPosition().toPoint();
            return true;
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!pressedAt_ || !(move->buttons() & Qt::LeftButton)) break;
            constexpr int kBeyondDragDistance = 3;
            if ((move->globalPosition().toPoint() - *pressedAt_).manhattanLength() <
                QApplication::startDragDistance() + kBeyondDragDistance)
                return true;
            pressedAt_.reset();
            startDrag();
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!pressedAt_) break;
            pressedAt_.reset();
            return true;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::startDrag() {
    emit windowMoveStarted();
    if (QWindow* window = windowHandle()) (void)window->startSystemMove();  // false where the desktop offers none
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        HideAllMenu();
        event->accept();
        return;
    }
    shell::ui::EditorShell::keyPressEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    const bool keyTestRuns = keyTest_ != nullptr && keyTest_->running();
    if (transferBlocked() && !keyTestRuns) {
        // Whoever asks (the window manager, the session, a signal, the program quitting), a write is never
        // cut short: the mouse would hold a mix and stay in configuration mode. The window closes after it.
        closeAfterTransfer_ = true;
        if (busy_) loading().setClosingNote(langText("ClosesAfterTransfer"));
        event->ignore();
        return;
    }
    if (keyTest_ != nullptr && keyTest_->stop())
        keyTestFinished(false);  // the mouse leaves the command mode before the link goes
    link_.release();
    if (loading_ != nullptr) loading_->hide();
    event->accept();
}

void TForm1::closeWhenAsked() {
    if (!closeAfterTransfer_ || transferBlocked()) return;
    // After the events of the pipeline that ended, so that it finishes before the window goes.
    QTimer::singleShot(0, this, [this] {
        if (!closeAfterTransfer_ || transferBlocked()) return;  // another transfer began: it calls again
        closeAfterTransfer_ = false;
        close();
        if (quitAfterClose_) QCoreApplication::quit();
    });
}

void TForm1::closeAndQuit() {
    quitAfterClose_ = true;
    close();  // waits for a running transfer
    // Closed now: the program ends, also when a dialog of its own is still open.
    if (!closeAfterTransfer_) QCoreApplication::quit();
}

void TForm1::RefreshFormMessagDialog(const QString& text) {
    // A message of a transfer waits for its end: while it is read, the mouse is free for other programs
    // (such as the tool it may name).
    if (busy_ || link_.mouseLocked()) {
        pendingMessages_ << text;
        return;
    }
    showMessage(text);
}

void TForm1::releaseMouse() {
    link_.unlockMouse();
    if (busy_ || link_.mouseLocked() || pendingMessages_.isEmpty()) return;
    const QStringList pending = std::exchange(pendingMessages_, {});
    // No polling while the user reads what happened: a tick could start a read under the message.
    const bool polling = devTimer_.isActive();
    devTimer_.stop();
    for (const auto& text : pending) showMessage(text);
    if (polling) devTimer_.start();
}

void TForm1::showMessage(const QString& text) {
    if (messageHandler_) {
        messageHandler_(text);
        return;
    }
    const auto dialog = messageDialog(text);
    dialog->move(geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    // The search's message goes when the search ends (endSearchMessage), also while it is open.
    if (text == langText("Str020")) searchMessage_ = dialog.get();
    dialog->exec();
}

std::unique_ptr<MessageDialog> TForm1::messageDialog(const QString& text) {
    QFont font = languageFont_;
    font.setPointSize(11);
    return std::make_unique<MessageDialog>(pictures_, windowTitle(), text, langText("Str511"), font, this);
}

void TForm1::endSearchMessage() {
    if (searchMessage_ != nullptr) searchMessage_->reject();
}

void TForm1::showStatus(shell::ui::WindowStatus status, const QString& file) { status_->say(status, file); }

}  // namespace kqm::app
