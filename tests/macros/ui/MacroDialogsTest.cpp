// The macro editor's name, pause and value dialogs, driven through their real widgets: typed keys, the
// input method, a paste, and clicks on the skinned buttons.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "macros/MacroName.h"
#include "macros/ui/TForm3.h"
#include "macros/ui/TForm6.h"
#include "macros/ui/TForm7.h"
#include "support/FakeShell.h"
#include "text/NumberRules.h"

using namespace kqm;
using macros::ui::NumberDialog;
using macros::ui::TForm3;
using macros::ui::TForm6;
using macros::ui::TForm7;

namespace {

/// "name", "pause", "move" (X or Y) or "repeat".
keys::ui::KeyDialogFrame* openDialog(shell::ui::EditorShell& shell, const QString& kind) {
    // An unknown kind matches none of the checks and comes back as nullptr, which the callers test
    // with QVERIFY. "move" and "repeat" build the same TForm7 class and differ only in the number
    // rule they pass. Each dialog is shown before it is returned, so clicks and key events reach
    // visible widgets.
    keys::ui::KeyDialogFrame* dialog = nullptr;
    if (kind == "name") dialog = new TForm3(shell);
    if (kind == "pause") dialog = new TForm6(shell);
    if (kind == "move") dialog = new TForm7(shell, text::number_rules::kSignedByte);
    if (kind == "repeat") dialog = new TForm7(shell, text::number_rules::kRepeatValue);
    if (dialog != nullptr) dialog->show();
    return dialog;
}

// The skinned buttons and the title are QLabels found by object name; a name with no such child
// gives nullptr.
QLabel* button(QWidget* dialog, const char* name) { return dialog->findChild<QLabel*>(QLatin1String(name)); }

// The label is checked before the click, so a wrong name fails the test with a message instead of
// clicking a null widget.
void click(QWidget* dialog, const char* name) {
    QLabel* label = button(dialog, name);
    QVERIFY(label != nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
}

/// Types `text` one character per key event; a character outside the basic plane comes as one event
/// carrying both code units, as the keyboard delivers it.
void typeCharacters(QLineEdit* field, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        // For "a" followed by a two-unit character: at i=0, 'a' is no high surrogate, so units=1;
        // at i=1, the high surrogate has its partner at 2 < 3, so units=2 and both units travel in
        // one event. A high surrogate in the last place goes alone.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // Key_unknown carries no key code, so the field can act only on the event's text.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text.mid(i, units), Qt::NoModifier);
        i += units;
    }
}

}  // namespace

// Each _data slot fills a table, and Qt runs the slot of the same name once per row, reading the
// columns with QFETCH.
class MacroDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Steps: plain text is typed key by key, "<bs>" is Backspace, "<clear>" clicks the clear button.
    void numberField_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("value");  // invalid: confirming sends nothing and the dialog stays
        // True confirms with Return and false clicks Btn_Confirm, so both ways of confirming are
        // covered.
        QTest::addColumn<bool>("byEnter");
        // The field opens with "0", and typing "300" gives "300", not "0300".
        QTest::newRow("pause: digits replace the opening 0")
            << "pause" << QStringList{"300"} << "300" << QVariant(300) << false;
        // Typing past 2040 shows 2040 at once, so the clamp happens while typing and not only on
        // confirming.
        QTest::newRow("pause: beyond the range") << "pause" << QStringList{"3000"} << "2040" << QVariant(2040) << true;
        // Of "1a-2 " only the digits stay, which gives "12".
        QTest::newRow("pause: letters and minus refused")
            << "pause" << QStringList{"1a-2 "} << "12" << QVariant(12) << false;
        // Deleting the last digit leaves "0", never an empty field.
        QTest::newRow("pause: backspace to empty reads 0")
            << "pause" << QStringList{"5", "<bs>"} << "0" << QVariant(0) << true;
        // A lone minus stays in the field but is no number: neither a click nor Enter sends
        // anything.
        QTest::newRow("move: lone minus") << "move" << QStringList{"-"} << "-" << QVariant() << false;
        QTest::newRow("move: lone minus, Enter") << "move" << QStringList{"-"} << "-" << QVariant() << true;
        QTest::newRow("move: negative") << "move" << QStringList{"-5"} << "-5" << QVariant(-5) << true;
        // Per these rows, the signed-byte rule holds -128..127, and input beyond either end shows
        // that end.
        QTest::newRow("move: below the range") << "move" << QStringList{"-200"} << "-128" << QVariant(-128) << false;
        QTest::newRow("move: above the range") << "move" << QStringList{"200"} << "127" << QVariant(127) << false;
        // A minus is accepted only as the first character, so "5-" keeps only the 5.
        QTest::newRow("move: minus only in front") << "move" << QStringList{"5-"} << "5" << QVariant(5) << false;
        // After Clear the field reads "0" again, and the next digit replaces it.
        QTest::newRow("move: clear, then typing replaces the 0")
            << "move" << QStringList{"42", "<clear>", "7"} << "7" << QVariant(7) << true;
        // The repeat rule holds 0..255: "300" shows 255, "-7" shows 0, and a lone minus is kept.
        QTest::newRow("repeat: above the range") << "repeat" << QStringList{"300"} << "255" << QVariant(255) << false;
        QTest::newRow("repeat: lone minus") << "repeat" << QStringList{"-"} << "-" << QVariant() << false;
        QTest::newRow("repeat: below the range") << "repeat" << QStringList{"-7"} << "0" << QVariant(0) << true;
        QTest::newRow("repeat: clear reads 0")
            << "repeat" << QStringList{"42", "<clear>"} << "0" << QVariant(0) << false;
    }

    void numberField() {
        QFETCH(QString, kind);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QVariant, value);
        QFETCH(bool, byEnter);
        // The shell's argument is the language number, as titlesInEveryLanguage shows by passing 1
        // to 3.
        testing::FakeShell shell(3);
        // A QPointer becomes null when the dialog object is destroyed, and the later checks use
        // this to see that confirming removes the dialog.
        QPointer<keys::ui::KeyDialogFrame> dialog = openDialog(shell, kind);
        QVERIFY(dialog != nullptr);
        QLineEdit* field = dialog->field();
        QCOMPARE(field->text(), QStringLiteral("0"));
        // The spy needs the NumberDialog type for its signal pointer, so this cast must succeed
        // for the pause, move and repeat dialogs.
        QSignalSpy confirmed(qobject_cast<NumberDialog*>(dialog.data()), &NumberDialog::confirmed);
        for (const QString& step : steps) {
            if (step == "<bs>") {
                QTest::keyClick(field, Qt::Key_Backspace);
            } else if (step == "<clear>") {
                click(dialog, "Btn_Clear");
            } else {
                QTest::keyClicks(field, step);
            }
        }
        // The text is compared before confirming, so filtering and clamping are checked as the
        // user sees them.
        QCOMPARE(field->text(), shown);
        if (byEnter) {
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            click(dialog, "Btn_Confirm");
        }
        // A valid value means exactly one emission carrying that int. QTRY_VERIFY keeps running
        // the event loop until the condition holds, so a deletion that comes later in the loop is
        // still seen.
        if (value.isValid()) {
            QCOMPARE(confirmed.count(), 1);
            QCOMPARE(confirmed.at(0).at(0).toInt(), value.toInt());
            QTRY_VERIFY(dialog.isNull());
        } else {
            // With no valid value, nothing is emitted, the dialog stays open with its text
            // unchanged, and the test closes it itself.
            QCOMPARE(confirmed.count(), 0);
            QVERIFY(dialog->isVisible());
            QCOMPARE(field->text(), shown);
            dialog->close();
        }
    }

    // Steps: plain text is typed one character per key event, "ime:" commits through the input method,
    // "paste:" pastes from the clipboard.
    void nameField_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two code units
        // Fifteen units, one short of the 16 that the first rows show as the limit.
        const QString letters15(15, u'a');
        QTest::newRow("17 letters keep 16") << QStringList{"abcdefghijklmnopq"} << "abcdefghijklmnop";
        // Seventeen characters that each take one code unit keep 16, so the limit counts UTF-16
        // units.
        QTest::newRow("Chinese, 17 typed") << QStringList{QString::fromUtf8("宏名称宏名称宏名称宏名称宏名称宏名")}
                                           << QString::fromUtf8("宏名称宏名称宏名称宏名称宏名称宏");
        // 14 + 2 = 16 units fill the field exactly, and the "b" after them is refused.
        QTest::newRow("two-unit character fills the last two units")
            << QStringList{letters15.left(14), face, "b"} << letters15.left(14) + face;
        // 15 + 2 = 17 runs over, so the whole character is refused rather than half of it being
        // kept.
        QTest::newRow("two-unit character refused with one unit left") << QStringList{letters15, face} << letters15;
        QTest::newRow("two-unit character first") << QStringList{face, letters15} << face + letters15.left(14);
        // The committed string would run over, and the field keeps just the 15 letters.
        QTest::newRow("input method runs over") << QStringList{letters15, "ime:" + face + "b"} << letters15;
        // Only one unit is left, which would hold half the character, so nothing of the paste
        // stays.
        QTest::newRow("paste runs over, a half character goes")
            << QStringList{letters15, "paste:" + face + "b"} << letters15;
        // A long paste is cut to its first 16 units.
        QTest::newRow("paste of a long name") << QStringList{"paste:" + QString(20, u'x')} << QString(16, u'x');
    }

    void nameField() {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        testing::FakeShell shell(3);
        QPointer<keys::ui::KeyDialogFrame> dialog = openDialog(shell, "name");
        QLineEdit* field = dialog->field();
        // Unlike the number dialogs, the name field opens empty.
        QCOMPARE(field->objectName(), QStringLiteral("Edt_MacroName"));
        QCOMPARE(field->text(), QString());
        QSignalSpy confirmed(qobject_cast<TForm3*>(dialog.data()), &TForm3::confirmed);
        for (const QString& step : steps) {
            if (step.startsWith("ime:")) {
                // The event carries only a commit string, with no preedit text, as when an input
                // method finishes a word.
                QInputMethodEvent commit;
                commit.setCommitString(step.mid(4));
                QApplication::sendEvent(field, &commit);
            } else if (step.startsWith("paste:")) {
                // Ctrl+V is the field's paste shortcut, so the text goes through the same path a
                // user's paste takes.
                QApplication::clipboard()->setText(step.mid(6));
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            } else {
                typeCharacters(field, step);
            }
        }
        QCOMPARE(field->text(), shown);
        click(dialog, "Btn_Confirm");
        QCOMPARE(confirmed.count(), 1);
        const QString name = confirmed.at(0).at(0).toString();
        QCOMPARE(name, shown);
        // Whatever the dialog lets through, the library can store.
        QVERIFY(macros::nameFromUtf8(name.toStdString()).name.has_value());
        QTRY_VERIFY(dialog.isNull());
    }

    void clearThenClose_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleared");
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("name, close mark") << "name"
                                          << "Macro 1"
                                          << "" << false;
        QTest::newRow("name, Escape") << "name"
                                      << "Macro 1"
                                      << "" << true;
        QTest::newRow("pause, close mark") << "pause"
                                           << "120"
                                           << "0" << false;
        QTest::newRow("move, Escape") << "move"
                                      << "-12"
                                      << "0" << true;
        QTest::newRow("repeat, close mark") << "repeat"
                                            << "12"
                                            << "0" << false;
    }

    void clearThenClose() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, cleared);
        QFETCH(bool, byEscape);
        testing::FakeShell shell(3);
        QPointer<keys::ui::KeyDialogFrame> dialog = openDialog(shell, kind);
        // The name dialog emits a QString and the number dialogs an int, so the spy connects by
        // signature string on the shared base pointer.
        QSignalSpy confirmed(dialog.data(), kind == "name" ? SIGNAL(confirmed(QString)) : SIGNAL(confirmed(int)));
        QTest::keyClicks(dialog->field(), typed);
        QCOMPARE(dialog->field()->text(), typed);
        click(dialog, "Btn_Clear");
        QCOMPARE(dialog->field()->text(), cleared);
        QVERIFY(dialog->isVisible());
        // After Clear the focus is back in the field, ready for new input.
        QCOMPARE(dialog->focusWidget(), dialog->field());
        if (byEscape) {
            QTest::keyClick(dialog->field(), Qt::Key_Escape);
        } else {
            click(dialog, "Btn_Close");
        }
        // Closing, by the mark or by Escape, destroys the dialog without emitting confirmed, even
        // after text was typed.
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(confirmed.count(), 0);
    }

    void titlesInEveryLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("titleKey");
        // Three languages times three kinds gives nine rows; "repeat" shares TForm7 with "move"
        // and is not listed.
        for (int language = 1; language <= 3; ++language) {
            for (const auto& [kind, key] : {std::pair{"name", "Str510"}, {"pause", "Str521"}, {"move", "Str523"}}) {
                QTest::addRow("language %d, %s", language, kind) << language << QString(kind) << QString(key);
            }
        }
    }

    void titlesInEveryLanguage() {
        QFETCH(int, language);
        QFETCH(QString, kind);
        QFETCH(QString, titleKey);
        testing::FakeShell shell(language);
        shell.show();
        QPointer<keys::ui::KeyDialogFrame> dialog = openDialog(shell, kind);
        // The expected title comes from the shell's language table for that language and must not
        // be empty.
        const QString title = shell.langText(titleKey.toLatin1().constData());
        QVERIFY(!title.isEmpty());
        QCOMPARE(dialog->windowTitle(), title);
        // Every caption is there and fits inside its label and the dialog.
        const std::pair<const char*, QString> captions[] = {
            {"lbl_Title", title}, {"Btn_Confirm", shell.langText("Str511")}, {"Btn_Clear", shell.langText("Str512")}};
        for (const auto& [name, text] : captions) {
            QLabel* label = button(dialog, name);
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), text);
            // The caption's pixel width in the label's font must not exceed the label's width, so
            // no language clips it; the label name is the failure message.
            QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= label->width(), name);
            QVERIFY2(dialog->rect().contains(label->geometry()), name);
        }
        QVERIFY(dialog->rect().contains(dialog->field()->geometry()));
        // The field's text is centred horizontally in every language.
        QCOMPARE(dialog->field()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(dialog->focusWidget(), dialog->field());
        // The number dialogs leave the main window usable while they are open.
        if (kind != "name") QCOMPARE(QApplication::activeModalWidget(), nullptr);
        dialog->close();
    }
};

// QTEST_MAIN creates the application and runs every private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(MacroDialogsTest)
#include "MacroDialogsTest.moc"
