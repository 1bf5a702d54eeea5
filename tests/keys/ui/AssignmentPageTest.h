/*
 * Declares the Qt Test class for the assignment page; Q_OBJECT lets moc register each private
 * slot, which QTest then runs in order as one test case.
 */
#pragma once
#include <QObject>

class AssignmentPageTest : public QObject {
    Q_OBJECT
private slots:
    void labelsFollowLayoutAndCodes();
    void onlyLeftKeyIsKept();
    void hiddenButtonsLeftKeyCounts();
    void combinationMayReplaceLastLeftKey();
    void cpiPlusOnGameButton4();
    void menuTurnsAtTheRightEdge();
    void gameMenusShowTheirLastRow();
    void modeSwitchOptionToggles();
    void modeSwitchUsesEngineerCheckBox();
    void modeSwitchWorksBeforeTheEngineerBoxesAreMade();
    void labelsRetranslateOnLanguageSwitch();
    void baseMacroBindsToButton();
    void engineerButtonOpensMenu();
};
