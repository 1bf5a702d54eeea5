/*
 * Qt Test slots for driving the function menu with the keyboard alone; one _data slot supplies
 * rows.
 */
#pragma once
#include <QObject>

class MenuKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void keysAloneChooseAFunction_data();
    void keysAloneChooseAFunction();
    void currentEntryShowsAndEscapeGoesBack();
    void keysAloneBindALibraryMacro();
    void engineerButtonTakesTheFocusBack();
};
