/*
 * Runs the four key UI test classes one after another under one QApplication and adds up their
 * failure counts. The process exits with 1 if any test failed and with 0 otherwise.
 */
#include <QApplication>
#include <QTest>

#include "AssignmentPageTest.h"
#include "KeyDialogsUiTest.h"
#include "MenuKeyboardTest.h"
#include "VirtualKeysTest.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failures = 0;
    {
        VirtualKeysTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        KeyDialogsUiTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        AssignmentPageTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        MenuKeyboardTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
