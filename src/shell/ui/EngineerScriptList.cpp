/*
 * Connects the engineer page's script-name list and its Add and Delete buttons to a
 * FireScriptFile. Choosing a row shows that script's two record bytes in the start and stop lists.
 * Add and Delete pass the chosen values to the file and hand its ScriptResult to finish. finish
 * reports write or load failures through the shell, ignores the other errors, and otherwise emits
 * scriptsChanged and selects the row the result names.
 */
#include "shell/ui/EngineerScriptList.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <utility>

#include "shell/ui/EditorShell.h"
#include "shell/ui/EngineerPage.h"

namespace kqm::shell::ui {

EngineerScriptList::EngineerScriptList(EditorShell& shell, fire::FireScriptFile& scripts,
                                       const EngineerControls& controls, QObject* parent)
    : QObject(parent), shell_(shell), scripts_(scripts), c_(controls) {
    // itemClicked also reports a click on the row that is already current, which currentRowChanged
    // alone would miss.
    connect(c_.scriptNames, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LB_ScriptNameClick(c_.scriptNames->row(item)); });
    connect(c_.scriptNames, &QListWidget::currentRowChanged, this, &EngineerScriptList::LB_ScriptNameClick);
    connect(c_.addScript, &QPushButton::clicked, this, &EngineerScriptList::btn_AddScriptClick);
    connect(c_.deleteScript, &QPushButton::clicked, this, &EngineerScriptList::btn_DelScriptClick);
}

void EngineerScriptList::LB_ScriptNameClick(int row) {
    // currentRowChanged sends -1 when the list has no current row; that row, and any row past the
    // file's count, is ignored.
    if (row < 0 || row >= scripts_.count()) return;
    const fire::ScriptSlot& slot = scripts_.scriptSlots()[static_cast<std::size_t>(row)];
    // Each list shows its record; a byte outside 1 .. 10 leaves that list as it is.
    for (const auto& [box, record] : {std::pair{c_.scriptStart, slot[1]}, std::pair{c_.scriptStop, slot[2]}}) {
        // Records count from 1 and list items from 0, so record 3 selects item 2.
        if (record >= 1 && record <= box->count()) box->setCurrentIndex(record - 1);
    }
}

void EngineerScriptList::btn_AddScriptClick() {
    // The lists' 0-based indices become record numbers counting from 1; a list without a choice
    // gives 0.
    finish(scripts_.add(c_.scriptStart->currentIndex() + 1, c_.scriptStop->currentIndex() + 1));
}

// With no row selected, currentRow() is -1, and it is passed to the file as it is.
void EngineerScriptList::btn_DelScriptClick() { finish(scripts_.remove(c_.scriptNames->currentRow())); }

void EngineerScriptList::finish(const fire::ScriptResult& result) {
    switch (result.error) {
        case fire::ScriptError::None: break;
        case fire::ScriptError::WriteFailed:
            // A failed write shows the file's detail in the shell's message dialog, and no change
            // is announced.
            shell_.RefreshFormMessagDialog(
                shell_.langText("ScriptFileNotSaved").arg(QString::fromStdString(result.detail)));
            return;
        case fire::ScriptError::NotLoaded:
            shell_.RefreshFormMessagDialog(
                shell_.langText("ScriptFileNotLoaded").arg(QString::fromStdString(result.detail)));
            return;
        // These errors return silently, with neither a message nor the signal.
        case fire::ScriptError::ListFull:     // an eleventh script
        case fire::ScriptError::NoSelection:  // nothing to delete
        case fire::ScriptError::InvalidRecord: return;
    }
    // Only a change the file accepted reaches here, so the name lists are rebuilt only after the
    // file changed.
    emit scriptsChanged();
    // A negative selection leaves the list's selection as the signal's handlers left it.
    if (result.selected < 0) return;
    // setCurrentRow fires currentRowChanged, so LB_ScriptNameClick shows the selected script's
    // records in the two lists.
    c_.scriptNames->setCurrentRow(result.selected);
    c_.scriptNames->scrollToItem(c_.scriptNames->currentItem());
}

}  // namespace kqm::shell::ui
