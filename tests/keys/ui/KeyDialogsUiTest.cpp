/*
 * Qt Test cases for the combination dialog (TForm2) and the one-key dialog (TForm5), each shown
 * over a testing::FakeShell. Each _data function adds columns and rows, and the test of the same
 * name reads them with QFETCH. Tests type into the key field, or send keys to the dialog window,
 * then click named labels: Btn_Confirm, Btn_Clear, Btn_Close. A QSignalSpy or a lambda records
 * what confirmed carries, and a QPointer shows when the dialog has been deleted after closing.
 */
#include "KeyDialogsUiTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "keys/ui/TForm2.h"
#include "keys/ui/TForm5.h"
#include "skin/ui/SkinLabel.h"
#include "support/FakeShell.h"

using namespace kqm;
using keys::ui::TForm2;
using keys::ui::TForm5;

namespace {

/// Plays a script of steps on the dialog: "key:A", "shift+key:A", "key:Shift", "key:Meta", "+Ctrl" (check),
/// "-Ctrl" (clear).
void play(TForm2& dialog, const QStringList& steps) {
    // A name missing from the table maps to value()'s default, Qt::Key(0).
    static const QHash<QString, Qt::Key> keys{
        {"A", Qt::Key_A}, {"B", Qt::Key_B}, {"F5", Qt::Key_F5}, {"Shift", Qt::Key_Shift}, {"Meta", Qt::Key_Meta}};
    for (const QString& step : steps) {
        if (step.startsWith('+') || step.startsWith('-')) {
            // "+Ctrl" or "-Ctrl" names the box CB_Ctrl.
            auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("CB_") + step.mid(1));
            QVERIFY(box != nullptr);
            // The box is clicked only when its state differs, so repeating a step changes nothing.
            // The click lands at x = 9, on the indicator.
            if (box->isChecked() != step.startsWith('+'))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(9, box->height() / 2));
            QCOMPARE(box->isChecked(), step.startsWith('+'));
            continue;
        }
        const bool shift = step.startsWith(QStringLiteral("shift+"));
        // "shift+key:A" yields "A", typed with ShiftModifier held.
        const QString key = step.section(':', 1);
        QTest::keyClick(dialog.keyField(), keys.value(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

}  // namespace

void KeyDialogsUiTest::combinationDialog_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("code");
    // Combination codes are 02, then a modifier byte (Ctrl 01, Shift 02, Alt 04, Win 08), then the
    // key (A 04, B 05, F5 3E).
    QTest::newRow("Ctrl then A") << QStringList{"+Ctrl", "key:A"} << "Ctrl+A"
                                 << "020104";
    // Checking Shift then Ctrl gives 01 | 02 = 03. The field lists Ctrl before Shift whatever the
    // order of the checks.
    QTest::newRow("A then Shift and Ctrl") << QStringList{"key:A", "+Shift", "+Ctrl"} << "Ctrl+Shift+A"
                                           << "020304";
    QTest::newRow("uncheck Ctrl") << QStringList{"key:A", "+Shift", "+Ctrl", "-Ctrl"} << "Shift+A"
                                  << "020204";
    QTest::newRow("uncheck Shift too") << QStringList{"key:A", "+Shift", "+Ctrl", "-Ctrl", "-Shift"} << "A"
                                       << "020004";
    QTest::newRow("second key replaces the first") << QStringList{"key:A", "key:B"} << "B"
                                                   << "020005";
    // Pressing the Shift key drops A, leaving only the Alt bit: 020400.
    QTest::newRow("Shift key forgets A") << QStringList{"+Alt", "key:A", "key:Shift"} << "Alt"
                                         << "020400";
    // A typed with Shift held is not taken, so the field stays empty and the code is 020000. The
    // Windows key below gives the same result.
    QTest::newRow("A with Shift held") << QStringList{"shift+key:A"} << ""
                                       << "020000";
    QTest::newRow("Windows key") << QStringList{"key:Meta"} << ""
                                 << "020000";
    QTest::newRow("only Win checked") << QStringList{"+Win"} << "Win"
                                      << "020800";
    QTest::newRow("function key") << QStringList{"key:F5"} << "F5"
                                  << "02003E";
}

void KeyDialogsUiTest::combinationDialog() {
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, code);
    testing::FakeShell shell(3);
    QPointer<TForm2> dialog = new TForm2(shell);
    dialog->show();
    QSignalSpy confirmed(dialog.data(), &TForm2::confirmed);
    play(*dialog, steps);
    QCOMPARE(dialog->keyField()->text(), field);
    QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.at(0).at(0).toString(), field);
    QCOMPARE(QString::fromStdString(confirmed.at(0).at(1).value<keys::KeyCode>().text()), code);
    // Confirm deletes the dialog later, so the QPointer turns null once it is gone.
    QTRY_VERIFY(dialog.isNull());  // closed and gone: the next opening starts empty
}

void KeyDialogsUiTest::combinationClearAndClose() {
    testing::FakeShell shell(3);
    QPointer<TForm2> dialog = new TForm2(shell);
    dialog->show();
    QSignalSpy confirmed(dialog.data(), &TForm2::confirmed);
    play(*dialog, {"+Ctrl", "+Win", "key:A"});
    QCOMPARE(dialog->keyField()->text(), QStringLiteral("Ctrl+Win+A"));
    // Clear empties the field and unchecks all four boxes but keeps the dialog open.
    QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("Btn_Clear")), Qt::LeftButton);
    QCOMPARE(dialog->keyField()->text(), QString());
    for (const char* box : {"CB_Ctrl", "CB_Shift", "CB_Alt", "CB_Win"})
        QVERIFY(!dialog->findChild<QCheckBox*>(box)->isChecked());
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("Btn_Close")), Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    // Closing emits no confirmed.
    QCOMPARE(confirmed.count(), 0);
}

void KeyDialogsUiTest::dialogSkinAndPlace() {
    testing::FakeShell shell(1);
    shell.move(100, 50);
    shell.show();
    QPointer<TForm2> dialog = new TForm2(shell);
    dialog->show();
    const QSize msg = shell.pictures().size(QStringLiteral("Msg"));
    QCOMPARE(dialog->size(), msg);
    QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QPoint shellAt = shell.mapToGlobal(QPoint(0, 0));
    // Centred across the shell horizontally, and 40 pixels below the centre vertically.
    QCOMPARE(dialog->x(), shellAt.x() + (shell.width() - msg.width()) / 2);
    QCOMPARE(dialog->y(), shellAt.y() + (shell.height() - msg.height()) / 2 + 40);
    // Captions from language 1, pictures of the skin, the field where the layout puts it.
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lbl_Title"))->text(), shell.langText("Str500"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Btn_Confirm"))->text(), shell.langText("Str501"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Btn_Clear"))->text(), shell.langText("Str502"));
    QCOMPARE(skin::SkinPictures::shownName(dialog->findChild<QLabel*>(QStringLiteral("Img_Confirm"))),
             QStringLiteral("BtnS_01"));
    QCOMPARE(skin::SkinPictures::shownName(dialog->findChild<QLabel*>(QStringLiteral("Img_Close"))),
             QStringLiteral("ExitS_01"));
    QCOMPARE(dialog->keyField()->objectName(), QStringLiteral("Edt_Assembly"));
    QCOMPARE(dialog->keyField()->pos(), QPoint(24, 62));  // AKC_X, AKC_Y
    QCOMPARE(dialog->keyField()->width(), 392);           // AKC_W
    QCOMPARE(dialog->findChild<QCheckBox*>(QStringLiteral("CB_Shift"))->pos(), QPoint(132, 114));
    // Hovering a button shows its pointer picture.
    auto* confirm = dialog->findChild<QLabel*>(QStringLiteral("Btn_Confirm"));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(confirm, &enter);
    // Hovering Confirm swaps BtnS_01 for BtnS_02.
    QCOMPARE(skin::SkinPictures::shownName(dialog->findChild<QLabel*>(QStringLiteral("Img_Confirm"))),
             QStringLiteral("BtnS_02"));
    dialog->close();
}

void KeyDialogsUiTest::oneKeyDialog_data() {
    QTest::addColumn<bool>("press");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("line");
    // The line is the field, " CODE:", then two hex bytes. The first is 82 for a press or 02 for a
    // release; the second is the key (F5 3E, Shift E1).
    QTest::newRow("F5 pressed") << true << int(Qt::Key_F5) << "F5"
                                << "F5 CODE:823E";
    QTest::newRow("Shift released") << false << int(Qt::Key_Shift) << "Shift"
                                    << "Shift CODE:02E1";
    QTest::newRow("Shift pressed") << true << int(Qt::Key_Shift) << "Shift"
                                   << "Shift CODE:82E1";
}

void KeyDialogsUiTest::oneKeyDialog() {
    QFETCH(bool, press);
    QFETCH(int, key);
    QFETCH(QString, field);
    QFETCH(QString, line);
    testing::FakeShell shell(3);
    QPointer<TForm5> dialog = new TForm5(shell, press ? keys::KeyEventKind::Press : keys::KeyEventKind::Release);
    dialog->show();
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lbl_Title"))->text(), QStringLiteral("Input One Key"));
    QSignalSpy confirmed(dialog.data(), &TForm5::confirmed);
    QTest::keyClick(dialog->keyField(), Qt::Key_A);
    // The second key replaces A instead of adding to it.
    QTest::keyClick(dialog->keyField(), Qt::Key(key));  // replaces A
    QCOMPARE(dialog->keyField()->text(), field);
    QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.at(0).at(0).toString(), field);
    QCOMPARE(confirmed.at(0).at(1).toString(), line);
    QTRY_VERIFY(dialog.isNull());
}

void KeyDialogsUiTest::keyboardAlone_data() {
    QTest::addColumn<bool>("combination");  // the combination dialog, else the one-key dialog
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("result");  // the confirmed key field, or "closed"
    QTest::newRow("a key, Enter confirms") << true << QStringList{"A", "Return"} << "A";
    QTest::newRow("Enter is a key first") << true << QStringList{"Return", "Return"} << "Enter";
    QTest::newRow("Escape is a key first") << true << QStringList{"Escape", "Return"} << "Esc";
    QTest::newRow("then Escape closes") << true << QStringList{"A", "Escape"} << "closed";
    // Three Tabs, then Space, check Ctrl. Four more Tabs reach Confirm, and Return confirms
    // Ctrl+A.
    QTest::newRow("Tab to Ctrl, Space, Tab to Confirm")
        << true << QStringList{"A", "Tab", "Tab", "Tab", "Space", "Tab", "Tab", "Tab", "Tab", "Return"} << "Ctrl+A";
    // Tab reaches Clear and Return clears. Capture starts again, so B then Return confirms B.
    QTest::newRow("Clear captures again") << true << QStringList{"A", "Tab", "Return", "B", "Return"} << "B";
    QTest::newRow("one key: Tab is a key") << false << QStringList{"Tab", "Return"} << "Tab";
    // In the one-key dialog the first Escape is captured as a key, and only the second closes the
    // dialog.
    QTest::newRow("one key: Escape, then Escape closes") << false << QStringList{"Escape", "Escape"} << "closed";
}

// Only keys, sent to the dialog's window as the keyboard sends them: the key field takes every key until
// the chosen one is let go; then Enter confirms, Tab walks the dialog and Escape closes it.
void KeyDialogsUiTest::keyboardAlone() {
    QFETCH(bool, combination);
    QFETCH(QStringList, keys);
    QFETCH(QString, result);
    static const QHash<QString, Qt::Key> named{{"A", Qt::Key_A},           {"B", Qt::Key_B},
                                               {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape},
                                               {"Tab", Qt::Key_Tab},       {"Space", Qt::Key_Space}};
    testing::FakeShell shell(3);
    shell.show();
    // Held as the common KeyDialogFrame, so one loop drives either dialog and notices when it is
    // deleted.
    QPointer<keys::ui::KeyDialogFrame> dialog;
    QStringList confirmed;
    if (combination) {
        auto* form = new TForm2(shell);
        // Only the first signal argument, the field text, is kept.
        connect(form, &TForm2::confirmed, this, [&confirmed](const QString& name) { confirmed << name; });
        dialog = form;
    } else {
        auto* form = new TForm5(shell, keys::KeyEventKind::Press);
        connect(form, &TForm5::confirmed, this, [&confirmed](const QString& name) { confirmed << name; });
        dialog = form;
    }
    dialog->show();
    // Waits for the dialog window to be active, so that keys sent to it reach its focused widget.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    for (const QString& key : keys) {
        // A dialog that closed too early fails here, and the key that was due is named in the
        // message.
        QVERIFY2(dialog != nullptr && dialog->isVisible(), qPrintable(key));
        // Keys go to the window handle as the keyboard would send them, not straight to the key
        // field, so Tab and Return follow the dialog's focus.
        QTest::keyClick(dialog->windowHandle(), named.value(key));
    }
    // After the last key, the dialog may be deleted or merely hidden.
    QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
    QCOMPARE(confirmed, result == QStringLiteral("closed") ? QStringList{} : QStringList{result});
}
