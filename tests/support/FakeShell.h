/*
 * Implements EditorShell for widget tests, using the built-in pictures and language tables. It
 * builds six named page containers and loads editor state from factory image 1. setLanguage,
 * setPage and showDataBuf first change the shell's state, then emit the signal that pages react
 * to, so a test drives a page the way the window would. The public fields messages, statuses and
 * menuResets record the calls a page makes back to the window, so tests can assert on them.
 */
#pragma once
// A stand-in for the main window in widget tests of single pages and dialogs: the real skin, language
// tables and layouts, a container per page, and records of what the page asked the window to do.

#include <QLabel>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "config/FactoryImages.h"
#include "shell/ui/EditorShell.h"
#include "skin/ConfigText.h"
#include "skin/LanguageTables.h"

namespace kqm::testing {

class FakeShell final : public shell::ui::EditorShell {
public:
    explicit FakeShell(int language = 3) : languages_(skin::LanguageTables::builtIn()) {
        setObjectName(QStringLiteral("TForm1"));
        const QPixmap background = pictures_.pixmap(QStringLiteral("L1_BackGround"));
        // The window size comes from the background picture, or is 1000x640 when that picture
        // cannot be loaded.
        size_ = background.isNull() ? QSize(1000, 640) : background.size();
        resize(size_);
        for (int n = 1; n <= 6; ++n) {
            auto* page = new QWidget(this);
            page->setObjectName(QStringLiteral("gbPage%1").arg(n));
            // Pages 1 to 5 fill the window. Page 6 is always 1076x640, whatever the window size.
            page->setGeometry(0, 0, n == 6 ? 1076 : size_.width(), n == 6 ? 640 : size_.height());
        }
        (void)editor::takeImage(state_, config::factoryImage(1));
        // Rebuilds the code lists from the DataBuf of the image just taken. The result of
        // takeImage is discarded.
        editor::codeListsFromDataBuf(state_);
        // Run last, so that font_ and layout_ are set before any test reads them.
        setLanguage(language);
    }

    /// Switches the language and tells the pages, as the window's language buttons do.
    void setLanguage(int language) {
        language_ = language;
        font_ = QFont(QString::fromStdString(languages_.fontName(language)));
        // The resource name is upper case. A language with no built-in layout leaves an empty
        // document instead of failing.
        layout_ = skin::builtInConfig("ORG" + std::to_string(language)).value_or(skin::IniDocument{});
        emit languageApplied();
    }
    void setPage(shell::ui::PageId page) {
        page_ = page;
        emit pageEntered(page);
    }
    void showDataBuf() {
        editor::codeListsFromDataBuf(state_);
        emit dataBufShown();
    }
    [[nodiscard]] QWidget* page(int n) const { return findChild<QWidget*>(QStringLiteral("gbPage%1").arg(n)); }

    editor::EditorState& state() override { return state_; }
    const skin::GeneralConfig& generalConfig() const override { return general_; }
    /// The layout's general options, to change as a test needs.
    skin::GeneralConfig& generalConfig() { return general_; }
    int language() const override { return language_; }
    const skin::SkinPictures& pictures() const override { return pictures_; }
    QString langText(const char* key) const override {
        return QString::fromStdString(languages_.langText(language_, key));
    }
    skin::TextLookup textLookup() const override { return languages_.textLookup(language_); }
    const QFont& languageFont() const override { return font_; }
    const skin::IniDocument& layoutDocument() const override { return layout_; }
    // Lower-case "org" plus the number, matching the section inside the ORG resource loaded by
    // setLanguage.
    std::string layoutSection() const override { return "org" + std::to_string(language_); }
    QSize skinSize() const override { return size_; }
    shell::ui::PageId currentPage() const override { return page_; }
    bool deviceOpen() const override { return deviceOpen_; }
    // Only records the text, so a test can check which messages a page raised.
    void RefreshFormMessagDialog(const QString& text) override { messages << text; }
    void showStatus(shell::ui::WindowStatus status, const QString& file = {}) override {
        statuses.emplace_back(status, file);
    }
    // Counts each reset and hides whichever of these named menus exist among the shell's children;
    // names that are not found are skipped.
    void HideAllMenu() override {
        ++menuResets;
        for (const char* name : {"Pnl_Main", "Pnl_MseKey", "Pnl_Special", "Pnl_CPIKey", "Pnl_Media", "Pnl_WWW",
                                 "Pnl_MyPC", "Pnl_PCMacro", "Pnl_DevContent", "LB_Name", "LB_Script"}) {
            if (auto* menu = findChild<QWidget*>(QLatin1String(name))) menu->hide();
        }
    }
    // Goes through setPage, so a page switch asked for by a page also emits pageEntered.
    void switchPage(shell::ui::PageId page) override { setPage(page); }

    QStringList messages;
    std::vector<std::pair<shell::ui::WindowStatus, QString>> statuses;
    int menuResets = 0;
    // Public so that a test can make the device appear closed.
    bool deviceOpen_ = true;

private:
    editor::EditorState state_;
    skin::GeneralConfig general_;
    int language_ = 3;
    skin::SkinPictures pictures_;
    skin::LanguageTables languages_;
    skin::IniDocument layout_;
    QFont font_;
    QSize size_;
    shell::ui::PageId page_ = shell::ui::PageId::Office;
};

}  // namespace kqm::testing
