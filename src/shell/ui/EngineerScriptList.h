#pragma once
// The fire macro script list on the engineer page (gbGunParam): a row shows its script's first and last
// fire macro record in the two lists below it; Add appends a script of the records chosen there, Delete
// removes the selected one and the later ones move up. Every change rewrites the script file first: a
// write that fails is said and leaves the list as it was; one that succeeds is announced, so that every
// list of script names (this one, the function menu's, the assignment page's) is built anew.

#include <QObject>

#include "fire/FireScriptFile.h"

namespace kqm::shell::ui {

class EditorShell;
struct EngineerControls;

class EngineerScriptList : public QObject {
    Q_OBJECT
public:
    EngineerScriptList(EditorShell& shell, fire::FireScriptFile& scripts, const EngineerControls& controls,
                       QObject* parent = nullptr);

    /// Shows the records of the script in `row` in cb_SOSStartIndex and cb_SOSNumber.
    void LB_ScriptNameClick(int row);
    void btn_AddScriptClick();
    void btn_DelScriptClick();

signals:
    /// The script file changed: the lists of script names follow it.
    void scriptsChanged();

private:
    /// Announces a change, or says why there was none; the list then selects `result.selected`.
    void finish(const fire::ScriptResult& result);

    EditorShell& shell_;
    fire::FireScriptFile& scripts_;
    const EngineerControls& c_;
};

}  // namespace kqm::shell::ui
