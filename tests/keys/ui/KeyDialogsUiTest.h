/*
 * Qt Test slots for the key dialogs; each _data slot supplies rows to the test slot of the same
 * name.
 */
#pragma once
#include <QObject>

class KeyDialogsUiTest : public QObject {
    Q_OBJECT
private slots:
    void combinationDialog_data();
    void combinationDialog();
    void combinationClearAndClose();
    void dialogSkinAndPlace();
    void oneKeyDialog_data();
    void oneKeyDialog();
    void keyboardAlone_data();
    void keyboardAlone();
};
