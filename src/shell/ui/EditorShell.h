#pragma once
// What the pages and dialogs of the editor get from the main window: the editor's state, the skin, the
// current language and its layout, the message box and the pop-up menu reset. The main window is the
// one implementation; pages keep a reference and listen to its signals.

#include <QFont>
#include <QString>
#include <QWidget>

#include "editor/EditorState.h"
#include "skin/GeneralConfig.h"
#include "skin/IniDocument.h"
#include "skin/TextLookup.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"

namespace kqm::shell::ui {

/// The pages of the main window, in the order of their hidden radio buttons.
enum class PageId { Office, Game, Advanced, Light, Macro, Engineer };

/// What the window's status line says it is doing or did (the argument, where there is one, is a file).
enum class WindowStatus {
    Searching,
    Lost,
    Read,
    Written,
    Saved,
    Loaded,
    Exported,
    Imported,
    ReadFailed,
    WriteFailed,
    SaveFailed,
    LoadFailed,
    ExportFailed,
    ImportFailed,
    NoPermission,
    Refused,
    InUse,
};

class EditorShell : public QWidget {
    Q_OBJECT
public:
    explicit EditorShell(QWidget* parent = nullptr, Qt::WindowFlags flags = {}) : QWidget(parent, flags) {
        skin::SkinLabel::focusOnDemand(this);
    }

    [[nodiscard]] virtual editor::EditorState& state() = 0;
    /// The general options of the built-in layout (gun functions, rolling captions, ...).
    [[nodiscard]] virtual const skin::GeneralConfig& generalConfig() const = 0;
    /// The current language, 1..3.
    [[nodiscard]] virtual int language() const = 0;
    [[nodiscard]] virtual const skin::SkinPictures& pictures() const = 0;
    /// The text of a language key in the current language ("" when missing).
    [[nodiscard]] virtual QString langText(const char* key) const = 0;
    [[nodiscard]] virtual skin::TextLookup textLookup() const = 0;
    /// The current language's font family (FontName).
    [[nodiscard]] virtual const QFont& languageFont() const = 0;
    /// The current language's layout document and its section ("org1".."org3").
    [[nodiscard]] virtual const skin::IniDocument& layoutDocument() const = 0;
    [[nodiscard]] virtual std::string layoutSection() const = 0;
    /// The size of the skin's background picture, which is the window's size on the skinned pages.
    [[nodiscard]] virtual QSize skinSize() const = 0;
    [[nodiscard]] virtual PageId currentPage() const = 0;
    /// True while a mouse is open (DeviceHandle).
    [[nodiscard]] virtual bool deviceOpen() const = 0;

    /// The standard message box with one OK button, in the language's font.
    virtual void RefreshFormMessagDialog(const QString& text) = 0;
    /// The window's status line says `status` (with `file` where it names one) until the next one.
    virtual void showStatus(WindowStatus status, const QString& file = {}) = 0;
    /// Hides every pop-up menu.
    virtual void HideAllMenu() = 0;
    /// The page switch of a page button (with its no-device rules).
    virtual void switchPage(PageId page) = 0;

protected:
    /// The first Tab makes the window's captions reachable with the keyboard.
    bool focusNextPrevChild(bool next) override {
        skin::SkinLabel::reachByKeyboard(this);
        return QWidget::focusNextPrevChild(next);
    }

signals:
    /// The current language's pictures, layout and texts were applied: pages place and caption their
    /// controls now.
    void languageApplied();
    /// DataBuf and the code lists were refilled: pages refresh their controls from them.
    void dataBufShown();
    /// A page became the current one: through its page button, or the office or game page chosen by the
    /// key mode of an image being shown.
    void pageEntered(kqm::shell::ui::PageId page);
};

}  // namespace kqm::shell::ui
