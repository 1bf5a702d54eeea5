#pragma once
// The main window: a frameless skinned window with six page containers. It owns the editor's state and
// the link to the mouse, polls for the mouse, reads it, and switches pages and languages. The pages
// themselves are classes of their own.

#include <QButtonGroup>
#include <QFont>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/CommandRow.h"
#include "app/EditorState.h"
#include "app/Pages.h"
#include "device/CommandProtocol.h"
#include "device/MouseLink.h"
#include "device/MouseTransactions.h"
#include "skin/LanguageTables.h"
#include "skin/ui/CaptionRoller.h"
#include "skin/ui/SkinPictures.h"

class QLabel;

namespace kqm::app {

class TFormLoadingUI;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(device::HidTransport& transport, device::Sleeper& sleeper, QWidget* parent = nullptr);
    ~TForm1() override;

    [[nodiscard]] EditorState& state() { return state_; }
    [[nodiscard]] device::MouseLink& link() { return link_; }
    [[nodiscard]] QTimer& DevTimer() { return devTimer_; }
    [[nodiscard]] const skin::SkinPictures& pictures() const { return pictures_; }
    [[nodiscard]] QSize skinSize() const { return skinSize_; }
    [[nodiscard]] TFormLoadingUI* loadingWindow() const { return loading_.get(); }
    [[nodiscard]] Page currentPage() const;
    /// The text of a language key in the current language.
    [[nodiscard]] QString langText(const char* key) const;
    [[nodiscard]] const QFont& languageFont() const { return languageFont_; }

    /// Replaces the modal message box (for tests, which cannot answer a modal dialog).
    void setMessageHandler(std::function<void(const QString&)> handler) { messageHandler_ = std::move(handler); }
    /// The standard message box with one OK button, in the language's font.
    void RefreshFormMessagDialog(const QString& text);

    // Polling and the view states.
    void DevTimerTimer();
    void RefreshErrorAP();
    void InitNoDevice();
    void ShowDeviceLost();
    void FinishDeviceRead();
    void ShowInputBlockers();
    void HideInputBlockers();
    void ReadDevInfo();
    void Btn_Read();
    /// Shows DataBuf in the window: the key-mode page now, every control once the pages exist.
    void DataBufToUI();

    // Navigation.
    void switchPage(Page page);
    void RefreshAPPage();
    void HideAllMenu();
    void ButtonTypeB_1IconInit();
    void SwitchLanguage(int language);
    void languageButtonClicked(int language);

signals:
    /// DataBuf was refilled from the image; the pages refresh their controls from it.
    void dataBufShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages();
    void connectRow();
    void ApplySkinAndLanguage();
    void applyRowLayout();
    void applyLanguageTexts();
    void LayoutPagesToSkin();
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

    device::MouseLink link_;
    device::CommandProtocol protocol_;
    device::MouseTransactions transactions_;
    device::Sleeper& sleeper_;
    EditorState state_;
    skin::SkinPictures pictures_;
    skin::LanguageTables languages_;
    QSize skinSize_;
    QFont languageFont_;
    QTimer devTimer_;
    skin::CaptionRoller* roller_ = nullptr;
    std::array<QWidget*, kContainers> pages_{};
    QButtonGroup pageRadios_;
    QButtonGroup languageRadios_;
    std::unique_ptr<TFormLoadingUI> loading_;
    std::function<void(const QString&)> messageHandler_;
    bool busy_ = false;  ///< a read or write runs: command buttons wait
};

}  // namespace kqm::app
