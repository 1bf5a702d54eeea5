#pragma once
// The main window: a frameless skinned window with six page containers. It owns the editor's state and
// the link to the mouse, polls for the mouse, reads it, and switches pages and languages. The pages
// themselves are classes of their own.

#include <QButtonGroup>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "app/CommandRow.h"
#include "app/CommandRows.h"
#include "app/Pages.h"
#include "app/QtTranslations.h"
#include "device/CommandProtocol.h"
#include "device/MouseLink.h"
#include "device/MouseTransactions.h"
#include "device/UdevAccess.h"
#include "editor/EditorState.h"
#include "skin/IniDocument.h"
#include "skin/LanguageTables.h"
#include "skin/ui/CaptionRoller.h"
#include "skin/ui/SkinPictures.h"

class QLabel;

namespace kqm::macros {
class PcMacroLibrary;
}
namespace kqm::macros::ui {
class MacroPage;
}
namespace kqm::fire {
class FireScriptFile;
}
namespace kqm::fire::ui {
class FirePage;
class RapidFireFields;
}  // namespace kqm::fire::ui
namespace kqm::desktop::ui {
class DesktopRows;
}
namespace kqm::lighting::ui {
class AdvancedPage;
class LightPage;
}  // namespace kqm::lighting::ui
namespace kqm::keys::ui {
class AssignmentPage;
class FunctionMenu;
class KeyTest;
}  // namespace kqm::keys::ui
namespace kqm::config::ui {
class ParameterTransfer;
}
namespace kqm::shell::ui {
class EngineerPage;
class EngineerScriptList;
}  // namespace kqm::shell::ui

namespace kqm::app {

class MessageDialog;
class StatusLine;
class TFormLoadingUI;

class TForm1 : public shell::ui::EditorShell {
    Q_OBJECT
public:
    TForm1(device::HidTransport& transport, device::Sleeper& sleeper, QWidget* parent = nullptr);
    ~TForm1() override;
    /// The large pictures of the window's first view: decoded on another core while the rest is made.
    static constexpr std::array<const char*, 2> kFirstViewPictures{"L1_BackGround", "L1_Back1"};

    // What the pages get from the window.
    [[nodiscard]] editor::EditorState& state() override { return state_; }
    [[nodiscard]] const skin::GeneralConfig& generalConfig() const override { return general_; }
    [[nodiscard]] int language() const override { return language_; }
    /// The layout's general options; tests change them.
    [[nodiscard]] skin::GeneralConfig& generalConfig() { return general_; }
    [[nodiscard]] const skin::SkinPictures& pictures() const override { return pictures_; }
    [[nodiscard]] QString langText(const char* key) const override;
    [[nodiscard]] skin::TextLookup textLookup() const override { return languages_.textLookup(language_); }
    [[nodiscard]] const QFont& languageFont() const override { return languageFont_; }
    [[nodiscard]] const skin::IniDocument& layoutDocument() const override { return layoutDocument_; }
    [[nodiscard]] std::string layoutSection() const override { return "org" + std::to_string(language_); }
    [[nodiscard]] QSize skinSize() const override { return skinSize_; }
    [[nodiscard]] Page currentPage() const override;
    [[nodiscard]] bool deviceOpen() const override { return link_.isOpen(); }
    void RefreshFormMessagDialog(const QString& text) override;
    void showStatus(shell::ui::WindowStatus status, const QString& file = {}) override;
    void HideAllMenu() override;
    void switchPage(Page page) override;

    [[nodiscard]] device::MouseLink& link() { return link_; }
    [[nodiscard]] QTimer& DevTimer() { return devTimer_; }
    /// The loading window, made when it is first needed.
    [[nodiscard]] TFormLoadingUI* loadingWindow() { return &loading(); }
    [[nodiscard]] const skin::LanguageTables& languages() const { return languages_; }
    [[nodiscard]] macros::PcMacroLibrary& macroLibrary() { return *library_; }
    /// Makes the parts of the window its first view does not show: the engineer page, whose controls
    /// give the parameter values their first state, the function menu and the factory tools. The window
    /// does it right after its first frame; whatever needs them sooner gets them at once.
    void completeWindow();
    [[nodiscard]] bool windowComplete() const { return engineer_ != nullptr; }
    [[nodiscard]] shell::ui::EngineerPage& engineerPage();
    // The pages beyond the office and game page are made when first shown or asked for.
    [[nodiscard]] macros::ui::MacroPage& macroPage();
    [[nodiscard]] fire::ui::FirePage& firePage();
    [[nodiscard]] lighting::ui::AdvancedPage& advancedPage();
    [[nodiscard]] lighting::ui::LightPage& lightPage();
    [[nodiscard]] desktop::ui::DesktopRows& desktopRows();
    [[nodiscard]] bool noDeviceView() const { return noDeviceView_; }
    [[nodiscard]] int lastInterfaceCount() const { return lastInterfaceCount_; }

    /// Replaces the modal message box (for tests, which cannot answer a modal dialog).
    void setMessageHandler(std::function<void(const QString&)> handler) { messageHandler_ = std::move(handler); }
    /// The message box the window shows for `text`: its title, font and OK button.
    [[nodiscard]] std::unique_ptr<MessageDialog> messageDialog(const QString& text);
    /// What the permission message is told about the udev rule and the session (tests give their own).
    void setAccessFacts(std::function<device::AccessFacts()> facts) { accessFacts_ = std::move(facts); }

    // Polling and the view states.
    void DevTimerTimer();
    void RefreshErrorAP();
    void InitNoDevice();
    void ShowDeviceLost();
    /// The mouse is there but this user may not open its `nodes`: says why and what to do, once until it
    /// changes.
    void ShowNoPermission(const std::vector<std::string>& nodes);
    void FinishDeviceRead();
    void ShowInputBlockers();
    void HideInputBlockers();
    /// The identity and id check, then the full read; true when the mouse was read into the window.
    bool ReadDevInfo();
    /// The full read of the mouse into the window; false when it failed or another transfer runs.
    bool readWholeMouse();
    /// Shows DataBuf in the window: the code lists, every control, the key-mode page.
    void DataBufToUI();

    // The command buttons.
    void Btn_Read_0Click();
    void Btn_Confirm1_1Click() { confirmFactoryImage(1); }
    void Btn_Confirm2_1Click() { confirmFactoryImage(2); }
    void Btn_Confirm3_1Click() { confirmFactoryImage(3); }

    // Writing the mouse.
    void Btn_Apply_0Click();
    void Btn_Confirm_0Click();
    /// The write pipelines answer whether the mouse holds what was written (verified).
    bool DownloadParameter();
    bool restoreFactoryImage(int factoryImage);
    void Btn_DefaultClick();
    bool restoreBuiltInDefaults();
    void Btn_Save_0Click();
    void Btn_Load_0Click();
    /// Load Profile of a JSON profile (*.json): made into an image by kqm2710ctl's import, then written as a
    /// profile file is; a document it cannot take is refused with each member's path and reason.
    void loadJsonProfile(const QString& file);
    bool MemoToDataBuf_OnClick();
    /// Writes the fire macro table, the Y corrections, the colours and the fire macro area (after the
    /// fire page's Confirm); says so when the mouse does not take them. True when written.
    bool writeFireAreas();
    /// True while a read or write runs.
    [[nodiscard]] bool transferRunning() const { return busy_; }
    /// How long a transfer waits for another program to let go of the mouse.
    static constexpr std::chrono::milliseconds kMouseLockWait{3000};
    /// True while a command is pending (from its click to the end of its pipeline) or a transfer runs:
    /// every command, key, menu entry and page switch that could start one does nothing then.
    [[nodiscard]] bool transferBlocked() const { return busy_ || commandPending_; }
    /// A close request came while a transfer ran: the window closes once it has ended.
    [[nodiscard]] bool closesAfterTransfer() const { return closeAfterTransfer_; }
    /// Closes the window and ends the program (a signal, the session's end); after a running transfer.
    void closeAndQuit();

    /// Which file the user chose in a save or open dialog ("" when cancelled); replaceable for tests.
    enum class FileDialogKind { SaveProfile, LoadProfile, ImportBaseMacro, ImportGunMacro };
    void setFileChooser(std::function<QString(FileDialogKind)> chooser) { fileChooser_ = std::move(chooser); }

    // The engineer page's factory tools.
    /// Starts the key test: the mouse's buttons blink their keys on the engineer page.
    void btn_TestKeysClick();
    [[nodiscard]] keys::ui::KeyTest& keyTest();
    /// A raw macro area file (its first 1024 bytes) into the mouse at 0x100 and the window.
    void Btn_ImportBaseMacroClick();
    /// A raw fire macro area file (its first 256 bytes) into the mouse at 0x500 and the window.
    void Btn_ImportGunMacroClick();
    /// Shows or hides the engineer page's buttons in the command rows (the editor's --engineer option).
    void setEngineerAccess(bool shown);

    // Navigation.
    /// Shows the fire page (gbPage5) in place of every other page, for a button being assigned.
    void openFirePage(int profile, int button);
    void RefreshAPPage();
    void ButtonTypeB_1IconInit();
    void SwitchLanguage(int language);
    void languageButtonClicked(int language);

signals:
    /// The window's first frame is on the screen; what would have slowed it can follow now.
    void firstFrameShown();
    /// The user dragged the window's background: the desktop moves the window with the pointer now.
    void windowMoveStarted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// Escape closes an open menu.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPages();
    [[nodiscard]] keys::ui::FunctionMenu& functionMenu();
    [[nodiscard]] config::ui::ParameterTransfer& transfer();
    void loadUserFiles();
    /// Says once, in the window's language, which of the user's files could not be used and what the
    /// editor does instead (after the window is shown).
    void sayFileProblems();
    void refreshScripts();
    void connectEngineerPage();
    void connectFirePage();
    void buildFirePage();
    /// Makes the page of container 2 .. 5 if it is not there yet.
    void buildContainer(int container);
    void connectFactoryTools();
    /// The captions of the engineer page's eighteen key buttons from the code lists.
    void TLRefreshProfileKeys();
    [[nodiscard]] std::array<std::string, 4> macroSlotNames() const;
    void orderLayers();
    void connectRow(int copy);
    /// Makes the copies of the command row the first view does not show, in the state of copy 1.
    void buildRemainingRows();
    void ApplySkinAndLanguage();
    /// The window's and the application's title: the current language's Title.
    void applyTitle();
    void applyRowLayout();
    void applyLanguageTexts();
    void LayoutPagesToSkin();
    /// The window cut to the current background's shape (see-through corners are cut too).
    void applyShape();
    void LayoutEngineerSize();
    void setRowPicture(const char* stem, int copy, const char* picture);
    void setRowPictures(const char* stem, const char* picture);
    void rowEntered(const RowButton& button, int copy);
    void rowLeft(const RowButton& button, int copy);
    void rowClicked(const RowButton& button, int copy);
    void selectKeyModePage();
    void showPicturePage(Page page);
    QString pagePictureName(int backPicture) const;
    QLabel* label(const QString& name) const;
    void startDrag();
    void RefreshUI();
    /// About 110 ms in steps of 10 ms, handling the window's events.
    void pressDelay();
    QString chooseFile(FileDialogKind kind);
    void confirmFactoryImage(int n);
    /// Runs a command that may write the mouse, holding the guard from its click on (the press delay handles
    /// events, so a second click would pass a guard taken only when the transfer begins); does nothing while
    /// another command is pending or a transfer runs.
    void runCommand(const std::function<void()>& command);
    /// The pressed picture, the press delay and the device check of a command button; false without a mouse.
    bool pressCommand(const char* stem, bool delay);
    /// Closes the window when a close was asked for during a transfer and none is pending any more.
    void closeWhenAsked();
    /// The standard write of the whole image with verification, after the backup of what the mouse held
    /// (`writer` names the write in it); says "Fail" when the mouse does not hold what was written. True
    /// when it does.
    bool writeWholeImage(const char* writer);
    /// Keeps what the mouse holds now (read first when the window does not know it) as the newest backup,
    /// within a transfer, before a write; says why and answers false when it cannot, and nothing may be
    /// written then.
    [[nodiscard]] bool keepBackup(const char* writer);
    /// The text of `key` for a failed write, with the backup that brings the mouse back when the write may
    /// have changed it.
    [[nodiscard]] QString failedWriteText(const char* key, device::WriteOutcome outcome) const;
    /// After a write the mouse took: the known image holds the written ranges.
    void mouseNowHolds(const std::vector<device::MemoryRange>& ranges);
    /// Within a transfer: the backup, then the write of `ranges` (the known image follows a write the
    /// mouse took); nothing when no backup could be kept, which was said and nothing was written.
    [[nodiscard]] std::optional<device::WriteReport> writeRangesKept(const char* writer,
                                                                     const std::vector<device::MemoryRange>& ranges);
    /// How a transfer covers the window: the reads and writes show the loading window and lock the
    /// engineer page; the key test leaves the page as it is, its keys blink there.
    enum class TransferCover : std::uint8_t { LoadingWindow, None };
    /// The one guard of every transfer: false while another runs. Else blocks the pages, stops polling and
    /// shows the loading window; undone by endTransfer.
    [[nodiscard]] bool beginTransfer(bool blockInput, TransferCover cover = TransferCover::LoadingWindow);
    /// The mouse for this program alone (nested, undone by MouseLink::unlockMouse): false when another
    /// program kept it for the whole wait, which the window then says.
    [[nodiscard]] bool takeMouse();
    /// ReadDevInfo within the lock it holds.
    bool identifyAndRead();
    /// Gives back one hold of the mouse; with the last (and no transfer running) the messages that waited
    /// for it are shown.
    void releaseMouse();
    /// The message box, or the test's handler.
    void showMessage(const QString& text);
    /// Closes "Finding the specified device" when it is still open: the search has ended.
    void endSearchMessage();
    /// Apply and Confirm on a mouse whose ids were refused: says so and answers true (nothing is written).
    bool writesRefusedMouse();
    void endTransfer(bool unblockInput);
    [[nodiscard]] TFormLoadingUI& loading();
    /// Reload and leave after the key test, polling again; says so when the mouse stopped answering.
    void keyTestFinished(bool mouseLost);
    enum class RawArea : std::uint8_t { BaseMacro, GunMacro };
    /// Writes a whole area from a file to the mouse and takes it into the window; true when written.
    bool importRawArea(RawArea area);
    /// The slot names of the macro area shown wherever a button carries a base macro.
    void refreshMacroSlotNames();

    device::MouseLink link_;
    device::CommandProtocol protocol_;
    device::MouseTransactions transactions_;
    device::Sleeper& sleeper_;
    editor::EditorState state_;
    int language_ = 1;  ///< 1 simplified Chinese, 2 traditional Chinese, 3 English
    skin::GeneralConfig general_;
    device::StoredIds expectedIds_;
    device::StoredIds reserveIds_;
    bool noDeviceView_ = true;      ///< the window shows factory image 1 because no mouse has been read
    bool translucent_ = false;      ///< the window is drawn with alpha: its corners are see-through
    bool picturesDecoded_ = false;  ///< the first view's large pictures are decoded (end of the constructor)
    /// Per language, made once: the window's shape and its background with see-through corners.
    std::array<std::optional<QRegion>, skin::kLanguageCount> shapes_{};
    std::array<QPixmap, skin::kLanguageCount> seeThroughBackgrounds_{};
    bool pollBusy_ = false;
    bool permissionSaid_ = false;  ///< the missing permission was said and still stands
    int lastInterfaceCount_ = 0;
    std::future<void> fontList_;  ///< the system's font list, read on another core at the start
    skin::SkinPictures pictures_;
    skin::LanguageTables languages_;
    QSize skinSize_;
    QFont languageFont_;
    skin::IniDocument layoutDocument_;
    QTimer devTimer_;
    skin::CaptionRoller* roller_ = nullptr;
    std::array<QWidget*, kContainers> pages_{};
    CommandRows rows_;
    /// What setRowPictures() last put on all copies of each row button: a copy made later starts so.
    std::array<const char*, kRowButtons.size()> rowPictures_{};
    mutable QHash<QString, QPointer<QLabel>> labels_;  ///< label() by object name, filled as they are asked for
    QButtonGroup pageRadios_;
    QButtonGroup languageRadios_;
    TFormLoadingUI* loading_ = nullptr;  ///< a child of the window, made for the first transfer
    /// Declared after the link, so destroyed before it: its worker ends while the link is still there.
    std::unique_ptr<keys::ui::KeyTest> keyTest_;
    shell::ui::EngineerScriptList* scriptList_ = nullptr;
    std::unique_ptr<macros::PcMacroLibrary> library_;
    std::unique_ptr<fire::FireScriptFile> scripts_;
    keys::ui::FunctionMenu* menu_ = nullptr;
    keys::ui::AssignmentPage* assignment_ = nullptr;
    shell::ui::EngineerPage* engineer_ = nullptr;
    macros::ui::MacroPage* macroPage_ = nullptr;
    fire::ui::FirePage* firePage_ = nullptr;
    fire::ui::RapidFireFields* rapidFire_ = nullptr;
    lighting::ui::AdvancedPage* advanced_ = nullptr;
    lighting::ui::LightPage* light_ = nullptr;
    desktop::ui::DesktopRows* desktopRows_ = nullptr;
    config::ui::ParameterTransfer* transfer_ = nullptr;
    std::function<void(const QString&)> messageHandler_;
    std::function<device::AccessFacts()> accessFacts_;
    StatusLine* status_ = nullptr;
    QPointer<MessageDialog> searchMessage_;  ///< "Finding the specified device" while it is open
    /// Where the left button went down on the background: the window moves once the pointer leaves it.
    std::optional<QPoint> pressedAt_;
    std::function<QString(FileDialogKind)> fileChooser_;
    /// The mouse's memory as the window last read it or wrote it verified; unknown until this mouse is read.
    /// What a backup keeps before a write.
    std::optional<config::DeviceImage> knownImage_;
    QString lastBackup_;           ///< the backup made before the last write
    QStringList pendingMessages_;  ///< said during a transfer, shown once the mouse is given back
    QtTranslations qtTexts_;       ///< Qt's own texts in the window's language
    /// A user file the editor could not use at start: the text's key and the file (with the reason).
    struct FileProblem {
        const char* textKey;
        QString what;
    };
    std::vector<FileProblem> fileProblems_;  ///< said once the window is shown
    bool busy_ = false;                      ///< a read or write runs: every other transfer waits
    bool commandPending_ = false;            ///< a command was clicked and has not ended (see runCommand)
    bool closeAfterTransfer_ = false;        ///< a close request waits for the transfer to end
    bool quitAfterClose_ = false;            ///< the program ends with the window (closeAndQuit)
    bool idsRefused_ = false;                ///< the open mouse's stored ids were refused: the window does not show it
};

}  // namespace kqm::app
