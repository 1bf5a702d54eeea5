// The fire macro editor on the fire page, driven through its widgets: showing a record, recording left
// clicks, editing, deleting and inserting events, with the record's bytes checked after each change; and
// its place on the page in the three languages.

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "fire/FireEventCodec.h"
#include "fire/FireMacroRecord.h"
#include "fire/ui/FireMacroEditor.h"
#include "macros/ui/InputSource.h"
#include "macros/ui/MacroListBox.h"
#include "support/FakeShell.h"
#include "support/ScriptedSource.h"

using namespace kqm;
using macros::EventList;

namespace {

using testing::ScriptedSource;

// Caption text in language 3, the language init gives the shell, so captions can be compared with
// what the widgets show.
QString english(const char* key) { return QString::fromStdString(skin::LanguageTables::builtIn().langText(3, key)); }

/// Bytes as hex text and lines as a string list, so that a failure shows them.
QString hex(const fire::FireMacroRecord& record) {
    // Spaced upper-case hex, so that a failing QCOMPARE prints the bytes.
    return QByteArray(reinterpret_cast<const char*>(record.data()), static_cast<qsizetype>(record.size()))
        .toHex(' ')
        .toUpper();
}
QStringList qLines(const EventList& lines) {
    QStringList out;
    for (const auto& line : lines) out << QString::fromStdString(line);
    return out;
}

// Button code of the left button as the scripted source reports it; 0x02 serves as some other
// button in these tests.
constexpr std::uint8_t kLeft = 0x01;

/// Factory record 1: stop on release, 256 shots, X 0, Y 4, 8 ms.
const fire::FireMacroRecord kFactoryRecord1{0x01, 0x0C, 0xFD, 0xFF, 0xA1, 0x21, 0xFB,
                                            0x00, 0xFA, 0x04, 0xFE, 0x01, 0xFC, 0xE4};
// The lines kFactoryRecord1 decodes to; row n of the event list shows line n + 1.
const EventList kFactoryLines1{"00",  "7 FDFF", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021", "3 FB00", "5 FA04",
                               "0 8", "8 00FC"};

/// The page's band for the editor, between the parameter rows and the Confirm and Cancel strip.
const QRect kBand(20, 392, 941, 159);

}  // namespace

// QTest runs each private slot as a test, with init before it and cleanup after, so every test
// gets a new shell, editor and spy.
class FireMacroEditorTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::FakeShell> shell_;
    fire::ui::FireMacroEditor* editor_ = nullptr;
    // Set by the editor's source factory each time it makes a source, so it points at the latest
    // one; cleanup clears it.
    ScriptedSource* source_ = nullptr;
    // Records every recordChanged emission; changedRecords reads the record numbers from it.
    std::unique_ptr<QSignalSpy> changed_;

    template <typename T = QWidget>
    T* child(const QString& name) const {
        // findChild searches the whole shell recursively and gives the first widget of that name
        // and type, or null.
        return shell_->findChild<T*>(name);
    }
    template <typename T = QWidget>
    T* child(const char* name) const {
        return child<T>(QLatin1String(name));
    }
    macros::ui::MacroListBox* list(const char* name) const { return child<macros::ui::MacroListBox>(name); }
    QStringList shownRows() const {
        QStringList out;
        // shownText is the row's displayed text, unlike lines(), which gives the raw event lines.
        for (int i = 0; i < list("LB_FireMacro")->count(); ++i) out << list("LB_FireMacro")->shownText(i);
        return out;
    }
    // A 1-based reference into the shell's state: writing through it changes what the editor reads
    // the next time it looks at the record.
    fire::FireMacroRecord& record(int r) { return shell_->state().fireRecords[static_cast<std::size_t>(r - 1)]; }
    QString recordHex(int r) { return hex(record(r)); }
    QStringList lines() const { return qLines(editor_->eventLines()); }
    /// The pointer moves onto a control (or off it, to the window's corner); clicks alone do not say where
    /// it rests. The window handles the move only when `windowSeesIt`: a desktop source may hear a press
    /// before that.
    void movePointer(const char* name, bool onto, bool windowSeesIt = true) {
        QWidget* target = child(name);
        // Off means the window's corner at (1, 1), away from every control these tests use.
        QCursor::setPos(onto ? target->mapToGlobal(target->rect().center()) : shell_->mapToGlobal(QPoint(1, 1)));
        // Without the window event, the pointer is on the button but the widget has not been told,
        // as when a desktop source reports a press first.
        if (!windowSeesIt) return;
        if (onto) {
            // Enter and leave are sent by hand so that the widget knows at once where the pointer
            // rests.
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(target, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(target, &leave);
        }
    }
    /// Record, and the pointer moves off the button.
    void startRecording() {
        clickLabel("Btn_FireStart");
        QVERIFY(editor_->recording());
        // Moving off Start makes the following clicks count as clicks elsewhere, not on Stop.
        movePointer("Btn_FireStart", false);
    }
    /// The records announced as changed, in order.
    QList<int> changedRecords() const {
        QList<int> out;
        for (const auto& arguments : *changed_) out << arguments.at(0).toInt();
        return out;
    }
    static QString encoded(const EventList& lines, macros::ReleaseMode release) {
        fire::FireMacroRecord bytes{};
        // QVERIFY returns from the function it is in, which must return void, so it is wrapped in
        // a lambda; on failure the bytes stay zero.
        [&] { QVERIFY(fire::encodeFireEventList(lines, release, bytes).ok()); }();
        return hex(bytes);
    }
    void clickLabel(const char* name) {
        auto* label = child<QLabel>(name);
        // A click on a hidden or disabled label would do nothing without saying so, so both are
        // checked first.
        QVERIFY2(label != nullptr && label->isVisible() && label->isEnabled(), name);
        QTest::mouseClick(label, Qt::LeftButton);
    }
    void pressRow(const char* listName, int row, Qt::MouseButton button = Qt::LeftButton) {
        QListWidget* l = list(listName);
        const QPoint at = l->visualItemRect(l->item(row)).center();
        // Press and release go to the item's centre on the viewport, where the list handles mouse
        // events; the right button opens the event menu.
        QTest::mousePress(l->viewport(), button, {}, at);
        QTest::mouseRelease(l->viewport(), button, {}, at);
    }
    /// A right click on an event row and a command of its menu.
    void eventCommand(int row, const char* command) {
        pressRow("LB_FireMacro", row, Qt::RightButton);
        QVERIFY(child("Pnl_DevFireContent")->isVisible());
        QTest::mouseClick(child<QPushButton>(command), Qt::LeftButton);
        // Each command closes the menu.
        QVERIFY(!child("Pnl_DevFireContent")->isVisible());
    }
    QDialog* openDialog(const char* name) const {
        for (auto* dialog : shell_->findChildren<QDialog*>(QLatin1String(name))) {
            // A dialog of one name may have been made more than once, and only a visible one
            // counts as open.
            if (dialog->isVisible()) return dialog;
        }
        return nullptr;
    }
    void answerNumberDialog(const char* name, const QString& text) {
        QDialog* dialog = openDialog(name);
        QVERIFY2(dialog != nullptr, name);
        auto* field = dialog->findChild<QLineEdit*>();
        // selectAll lets the typed text replace the field's old value.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
        // Lets the confirmation reach the editor before the caller checks.
        QApplication::processEvents();
    }
    void typeInto(const char* name, const QString& text) {
        auto* field = child<QLineEdit>(name);
        QVERIFY2(field != nullptr && field->isVisible(), name);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void insert(int row, int choice, const char* field, const QString& value) {
        eventCommand(row, "Btn_FireInsert");
        child<QComboBox>("CB_InsertFire")->setCurrentIndex(choice);
        if (field != nullptr) typeInto(field, value);
        clickLabel("Btn_FireOK");
    }

private slots:
    void init() {
        // Language 3 throughout, with the editor on page 5.
        shell_ = std::make_unique<testing::FakeShell>(3);
        editor_ = new fire::ui::FireMacroEditor(*shell_, shell_->page(5), shell_->state().fireRecords);
        // The editor asks this factory for a source; the test keeps a raw pointer to drive it,
        // while the unique_ptr goes back to the editor.
        editor_->setSourceFactory([this](QObject* parent) {
            auto source = std::make_unique<ScriptedSource>(parent);
            source_ = source.get();
            return source;
        });
        changed_ = std::make_unique<QSignalSpy>(editor_, &fire::ui::FireMacroEditor::recordChanged);
        // Only page 5 is shown, so visibility checks see what the window would.
        for (int n = 1; n <= 6; ++n) shell_->page(n)->setVisible(n == 5);  // as the window shows its pages
        shell_->show();
        // While locked, the record list is hidden.
        QVERIFY(!list("LB_FireMacroName")->isVisible());
        editor_->setUnlocked(true);
    }
    void cleanup() {
        // Moves the pointer off the record button so that the next test does not start out
        // hovering it.
        QCursor::setPos(QPoint(0, 0));  // off the record button for the next test
        // The spy goes before the shell, which holds the editor it watches.
        changed_.reset();
        shell_.reset();
        source_ = nullptr;
    }

    void showsARecordAndEncodesItBack() {
        QStringList names;
        for (int r = 1; r <= 10; ++r) names << QStringLiteral("Fire Macro%1").arg(r);
        QCOMPARE(list("LB_FireMacroName")->rows(), names);
        // With no record chosen yet, Continue is checked.
        QVERIFY(child<QRadioButton>("rb_FireReleaseContinue")->isChecked());

        // Index 20 lies past the checksum at 13; an encoding writes the whole record, which clears
        // it.
        record(1)[20] = 0x77;  // a stray byte behind the checksum goes with the next encoding
        pressRow("LB_FireMacroName", 0);
        QCOMPARE(editor_->selectedRecord(), 1);
        QCOMPARE(lines(), qLines(kFactoryLines1));
        QCOMPARE(shownRows(),
                 (QStringList{"Rep-Start  255", "LeftKey", "LeftKey", "X-Axis  0", "Y-Axis  4", "8 ms", "Rep-Stop"}));
        // The last row, Rep-Stop, is current after a record is chosen.
        QCOMPARE(list("LB_FireMacro")->currentRow(), 6);
        // Byte 0 of 0x01 checks Stop.
        QVERIFY(child<QRadioButton>("rb_FireReleaseStop")->isChecked());

        // The same pause edited in: the record is encoded again, byte for byte the factory's.
        eventCommand(5, "Btn_FireEdit");
        // Typing the same 8 ms re-encodes the record; equality with the factory bytes shows the
        // stray byte is gone and nothing else moved.
        answerNumberDialog("TForm6", QStringLiteral("8"));
        QCOMPARE(recordHex(1), hex(kFactoryRecord1));
        QCOMPARE(changedRecords(), QList<int>{1});

        // A release mode chosen alone waits for the next change.
        clickLabel("IB_FireReleaseContiue");
        // Choosing Continue alone writes nothing, so byte 0 still says Stop.
        QCOMPARE(record(1)[0], std::uint8_t{0x01});
        eventCommand(5, "Btn_FireEdit");
        answerNumberDialog("TForm6", QStringLiteral("2047"));
        // 2047 is cut to 2040, 255 steps of 8 ms, so byte 11 becomes FF.
        QCOMPARE(lines()[6], QStringLiteral("0 2040"));
        // The edit encodes with the release mode chosen before it.
        QCOMPARE(recordHex(1), encoded(editor_->eventLines(), macros::ReleaseMode::Continue));
        QCOMPARE(record(1)[11], std::uint8_t{0xFF});
        QCOMPARE(changedRecords(), (QList<int>{1, 1}));
    }

    void editsOnlyPausesAndClicks() {
        pressRow("LB_FireMacroName", 0);
        // Moves and repeat marks open nothing.
        for (int row : {0, 3, 4, 6}) {
            // Rows 0, 3, 4 and 6 are Rep-Start, X, Y and Rep-Stop.
            eventCommand(row, "Btn_FireEdit");
            QVERIFY(openDialog("TForm6") == nullptr && openDialog("TForm5") == nullptr &&
                    openDialog("TForm7") == nullptr);
        }
        // A click's press becomes a key press; the release keeps its button.
        eventCommand(1, "Btn_FireEdit");
        // Row 1 is the click's press; its edit opens the key dialog.
        QDialog* dialog = openDialog("TForm5");
        QVERIFY(dialog != nullptr);
        QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_A);
        QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
        // The press becomes key A with CODE 8204, while the release after it keeps LeftKey.
        QCOMPARE(lines()[2], QStringLiteral("1 A CODE:8204"));
        QCOMPARE(lines()[3], QStringLiteral("2 LeftKey CODE:0021"));
        QCOMPARE(recordHex(1), encoded(editor_->eventLines(), macros::ReleaseMode::Stop));
        // The length byte grows from 0x0C to 0x0D: the key press takes one event byte more than
        // the click's press did.
        QCOMPARE(record(1)[1], std::uint8_t{0x0D});
        QCOMPARE(changedRecords(), QList<int>{1});
    }

    void recordsLeftClicksWithTheirPauses_data() {
        QTest::addColumn<bool>("windowSawThePointer");
        QTest::newRow("the window saw the pointer arrive on Stop") << true;
        // A desktop source hears the click on Stop before the window handles the pointer's arrival there.
        QTest::newRow("the desktop reports the click on Stop first") << false;
    }
    void recordsLeftClicksWithTheirPauses() {
        QFETCH(bool, windowSawThePointer);
        // Record 2, the second row.
        pressRow("LB_FireMacroName", 1);
        startRecording();
        QCOMPARE(child<QLabel>("Btn_FireStart")->text(), english("Str401"));
        // The record list and the delay field are locked while recording.
        QVERIFY(!list("LB_FireMacroName")->isEnabled());
        QVERIFY(!child<QLineEdit>("Edt_FireDelay")->isEnabled());
        // Key 0x41 and button 0x02 arrive before any left click and leave no line.
        source_->key(0x41, true, 900);     // keys are not recorded
        source_->button(0x02, true, 950);  // nor other buttons
        source_->button(kLeft, true, 1000);
        source_->button(kLeft, false, 1040);
        // Clicks 40 ms and 60 ms apart: press at 1000, release at 1040, press at 1100.
        source_->button(kLeft, true, 1100);
        // The click on Stop: the pointer is over the button.
        movePointer("Btn_FireStart", true, windowSawThePointer);
        // This release and the press after it are the click on Stop; neither is recorded, in
        // whichever order the window and source saw them.
        source_->button(kLeft, false, 1200);
        source_->button(kLeft, true, 1300);
        // Nothing is stored until the recording ends.
        QVERIFY(changed_->isEmpty());
        clickLabel("Btn_FireStart");
        QVERIFY(!editor_->recording());
        QCOMPARE(child<QLabel>("Btn_FireStart")->text(), english("Str400"));
        const EventList expected{"10",   "1 LeftKey CODE:00A1", "0 40", "2 LeftKey CODE:0021",
                                 "0 60", "1 LeftKey CODE:00A1"};
        QCOMPARE(lines(), qLines(expected));
        // Record 2 stops on release, as the factory made it.
        const fire::FireMacroRecord bytes{0x01, 0x08, 0xA1, 0xFE, 0x05, 0x21, 0xFE, 0x07, 0xA1, 0x29};
        QCOMPARE(recordHex(2), hex(bytes));
        QCOMPARE(changedRecords(), QList<int>{2});
        // The rows skip line zero.
        QCOMPARE(shownRows(), (QStringList{"LeftKey", "40 ms", "LeftKey", "60 ms", "LeftKey"}));
        QVERIFY(list("LB_FireMacroName")->isEnabled());
        QVERIFY(list("LB_FireMacro")->isEnabled());
    }

    // Esc pressed in the editor's window ends the recording as Stop does; the clicks so far are kept.
    void escapeInTheWindowEndsARecording() {
        pressRow("LB_FireMacroName", 1);
        shell_->activateWindow();
        // Esc only counts while the window is active, so the test waits for that.
        QVERIFY(QTest::qWaitForWindowActive(shell_.get()));
        startRecording();
        source_->button(kLeft, true, 1000);
        source_->button(kLeft, false, 1040);
        // 0x1B comes through the source like any key, and what was recorded up to it is stored for
        // record 2.
        source_->key(0x1B, true, 1100);
        QVERIFY(!editor_->recording());
        QCOMPARE(lines(), qLines({"10", "1 LeftKey CODE:00A1", "0 40", "2 LeftKey CODE:0021"}));
        QCOMPARE(changedRecords(), QList<int>{2});
    }

    void aRecordingStopsWhenTheRecordIsFull_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("length");
        // Without pauses ten clicks fit: 20 event bytes, length 21.
        QTest::newRow("no delay") << "IB_FireNoDelay" << 10 << 21;
        // With pauses, the 50 ms gaps become FE 06 pairs: three clicks and five pauses make 6 + 10
        // = 16 event bytes, length 17.
        QTest::newRow("recorded delay") << "IB_FireRecDelay" << 3 << 17;
        QTest::newRow("default delay") << "IB_FireDelayTime" << 3 << 17;
    }
    void aRecordingStopsWhenTheRecordIsFull() {
        QFETCH(QString, rule);
        QFETCH(int, clicks);
        QFETCH(int, length);
        pressRow("LB_FireMacroName", 2);
        // The pause rule is picked on its label before recording starts.
        clickLabel(rule.toLatin1().constData());
        startRecording();
        // One read of the desktop brings more clicks than the record holds: the recording ends inside the
        // source's report, and the source must outlive it.
        std::vector<ScriptedSource::Transition> read;
        // 100 transitions, press and release in turn, 50 ms apart, all delivered in one play call.
        for (quint64 ms = 1000; read.size() < 100; ms += 50) read.push_back({false, kLeft, read.size() % 2 == 0, ms});
        // A guarded pointer tells whether the source has been deleted without touching a dangling
        // one.
        const QPointer<ScriptedSource> source(source_);
        source_->play(read);
        QVERIFY(!editor_->recording());
        // The recording ends on a release, so no click is left half done.
        QCOMPARE(lines().back(), QStringLiteral("2 LeftKey CODE:0021"));
        QCOMPARE(int(lines().count(QStringLiteral("1 LeftKey CODE:00A1"))), clicks);
        QCOMPARE(int(record(3)[1]), length);
        QVERIFY(macros::recordChecksumValid(record(3)));
        // The stored record decodes to as many lines as the editor shows.
        QCOMPARE(fire::decodeFireRecord(record(3)).lines.size(), editor_->eventLines().size());
        QCOMPARE(changedRecords(), QList<int>{3});
        QCOMPARE(child<QLabel>("Btn_FireStart")->text(), english("Str400"));
        // Stopped at once, deleted once the event loop runs.
        QVERIFY(source != nullptr && !source->started);
        QTRY_VERIFY(source.isNull());
    }

    void insertsMovesAndRepeatsUntilTheRecordIsFull() {
        pressRow("LB_FireMacroName", 0);
        eventCommand(0, "Btn_FireInsert");
        // The insert panel takes the delay box's place, and choosing records or recording is
        // locked while it is open.
        QVERIFY(child("Gb_InsertFire")->isVisible());
        QVERIFY(!child("GB_FireDelay")->isVisible());
        QVERIFY(!list("LB_FireMacroName")->isEnabled());
        QVERIFY(!child<QLabel>("Btn_FireStart")->isEnabled());
        auto* kinds = child<QComboBox>("CB_InsertFire");
        // Eight kinds of event, in the order of these caption keys.
        QCOMPARE(kinds->count(), 8);
        for (int i = 0; i < 8; ++i) {
            static const char* const keys[] = {"Str410", "Str411", "Str446", "Str447",
                                               "Str440", "Str441", "Str442", "Str443"};
            QCOMPARE(kinds->itemText(i), english(keys[i]));
        }
        clickLabel("Btn_FireCancel");

        // A repeat start takes the stored byte itself; the field keeps 0 .. 255.
        eventCommand(0, "Btn_FireInsert");
        kinds->setCurrentIndex(2);
        typeInto("edt_FireRepeat", QStringLiteral("300"));
        // 300 is cut to 255 while typing; a repeat start shows the byte it stores, so 9 becomes FD
        // 09.
        QCOMPARE(child<QLineEdit>("edt_FireRepeat")->text(), QStringLiteral("255"));
        typeInto("edt_FireRepeat", QStringLiteral("9"));
        clickLabel("Btn_FireOK");
        QCOMPARE(lines()[1], QStringLiteral("7 FD09"));
        QCOMPARE(list("LB_FireMacro")->shownText(0), QStringLiteral("Rep-Start  9"));
        QCOMPARE(list("LB_FireMacro")->currentRow(), 0);
        QVERIFY(!child("Gb_InsertFire")->isVisible());
        QVERIFY(child("GB_FireDelay")->isVisible());

        insert(4, 5, "edt_FireXAxisValue", QStringLiteral("-5"));  // X behind "X-Axis  0"
        QCOMPARE(lines()[6], QStringLiteral("4 FBFB"));
        QCOMPARE(list("LB_FireMacro")->currentRow(), 5);
        insert(6, 6, "edt_FireYAxisValue", QStringLiteral("12"));  // Y in front of "Y-Axis  4"
        QCOMPARE(lines()[7], QStringLiteral("5 FA0C"));
        QCOMPARE(recordHex(1), encoded(editor_->eventLines(), macros::ReleaseMode::Stop));
        // Three inserts of two event bytes each take the length from 12 to 18.
        QCOMPARE(int(record(1)[1]), 18);
        QCOMPARE(changedRecords(), (QList<int>{1, 1, 1}));

        // 17 event bytes: two more pauses fit, a third is refused and the record kept.
        insert(0, 0, "Edt_InsertFireDelay", QStringLiteral("16"));
        // Choice 1 needs no field; together with the 16 ms pause, the two inserts take the length
        // from 18 to 22, the record's limit.
        insert(0, 1, nullptr, {});
        const fire::FireMacroRecord full = record(1);
        QCOMPARE(int(full[1]), 22);
        const QStringList before = lines();
        // One more insert would make 24, past 22: it is refused with a message, the record and
        // lines are kept, and the panel stays open.
        insert(3, 1, nullptr, {});
        QCOMPARE(shell_->messages, QStringList{english("FireMacroFull")});
        QCOMPARE(recordHex(1), hex(full));
        QCOMPARE(lines(), before);
        QVERIFY(child("Gb_InsertFire")->isVisible());
        clickLabel("Btn_FireCancel");
        QCOMPARE(lines(), before);
        // Cancel leaves the selection on the row the insert was opened on.
        QCOMPARE(list("LB_FireMacro")->currentRow(), 3);
        // Five accepted inserts, five announcements.
        QCOMPARE(changedRecords().size(), 5);
    }

    void deletesAClickWhole() {
        pressRow("LB_FireMacroName", 0);
        eventCommand(1, "Btn_FireDel");
        // Deleting row 1, the press, takes its release with it.
        QCOMPARE(lines(), (QStringList{"00", "7 FDFF", "3 FB00", "5 FA04", "0 8", "8 00FC"}));
        QCOMPARE(list("LB_FireMacro")->currentRow(), 0);
        QCOMPARE(recordHex(1), encoded(editor_->eventLines(), macros::ReleaseMode::Stop));
        QCOMPARE(changedRecords(), QList<int>{1});
    }

    void aRecordItCannotReadIsNotEditedPiecemeal() {
        // An event byte the editor does not know in the middle.
        fire::FireMacroRecord damaged{0x00, 0x05, 0xA1, 0x77, 0x21, 0xFC};
        QVERIFY(macros::writeRecordChecksum(damaged));
        record(4) = damaged;
        pressRow("LB_FireMacroName", 3);
        // Decoding stops at the unknown byte, so only the press before it is shown.
        QCOMPARE(lines(), (QStringList{"00", "1 LeftKey CODE:00A1"}));
        for (const char* command : {"Btn_FireDel", "Btn_FireInsert", "Btn_FireEdit"}) eventCommand(0, command);
        // Delete, Insert and Edit each answer with a message and change nothing, announcing
        // nothing.
        QCOMPARE(shell_->messages.size(), 3);
        QCOMPARE(shell_->messages.front(), english("FireMacroDamaged"));
        QVERIFY(!child("Gb_InsertFire")->isVisible());
        QCOMPARE(recordHex(4), hex(damaged));
        QVERIFY(changed_->isEmpty());
        // A recording replaces it.
        startRecording();
        source_->button(kLeft, true, 10);
        // Both halves at 10 ms leave no pause between them.
        source_->button(kLeft, false, 10);
        clickLabel("Btn_FireStart");
        // The recording writes the whole record, so the damage is gone.
        QCOMPARE(recordHex(4),
                 encoded({"10", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021"}, macros::ReleaseMode::Continue));
    }

    void aRecordChangedUnderTheEditorIsShownAnewNotOverwritten() {
        pressRow("LB_FireMacroName", 0);
        // The page's count row makes it 10 shots.
        record(1)[3] = 0x09;
        // Count byte 0x09 with a fresh checksum, written behind the editor's back.
        fire::writeFireChecksum(record(1));
        const QString changed = recordHex(1);
        // The first delete finds that the bytes differ from what is shown: it reshows the record
        // and deletes nothing.
        eventCommand(1, "Btn_FireDel");
        QCOMPARE(recordHex(1), changed);
        QCOMPARE(lines()[1], QStringLiteral("7 FD09"));
        QCOMPARE(std::size_t(lines().size()), kFactoryLines1.size());
        QVERIFY(changed_->isEmpty());
        eventCommand(1, "Btn_FireDel");  // now on what it shows
        QCOMPARE(lines(), (QStringList{"00", "7 FD09", "3 FB00", "5 FA04", "0 8", "8 00FC"}));
        QCOMPARE(recordHex(1), encoded(editor_->eventLines(), macros::ReleaseMode::Stop));

        // New data shown by the window while the insert panel and a recording are open.
        eventCommand(0, "Btn_FireInsert");
        record(1) = kFactoryRecord1;
        // showDataBuf closes an open insert panel and shows the record as it now is.
        shell_->showDataBuf();
        QVERIFY(!child("Gb_InsertFire")->isVisible());
        QCOMPARE(lines(), qLines(kFactoryLines1));
        startRecording();
        source_->button(kLeft, true, 10);
        // A new Y byte arrives while recording.
        record(1)[9] = 0x05;
        fire::writeFireChecksum(record(1));
        const QString read = recordHex(1);
        shell_->showDataBuf();
        // Showing new data ends the recording without storing it: the record keeps the bytes read,
        // and only the earlier delete was announced.
        QVERIFY(!editor_->recording());
        QCOMPARE(recordHex(1), read);
        QCOMPARE(lines()[5], QStringLiteral("5 FA05"));
        QCOMPARE(changedRecords().size(), 1);
    }

    void leavingOrLockingThePageClosesWhatIsOpen() {
        pressRow("LB_FireMacroName", 0);
        eventCommand(2, "Btn_FireInsert");
        child<QComboBox>("CB_InsertFire")->setCurrentIndex(4);
        typeInto("edt_FireXAxisValue", QStringLiteral("7"));
        // Leaving the page cancels the panel without inserting, so lines and bytes stay the
        // factory's.
        editor_->leavePage();
        QVERIFY(!child("Gb_InsertFire")->isVisible());
        QVERIFY(child("GB_FireDelay")->isVisible());
        QCOMPARE(lines(), qLines(kFactoryLines1));
        QCOMPARE(recordHex(1), hex(kFactoryRecord1));

        // A pause dialog left open is closed; a recording stops and is stored.
        eventCommand(5, "Btn_FireEdit");
        QVERIFY(openDialog("TForm6") != nullptr);
        // The recording starts with the pause dialog still open.
        startRecording();
        source_->button(kLeft, true, 10);
        pressRow("LB_FireMacro", 0, Qt::RightButton);
        QVERIFY(!child("Pnl_DevFireContent")->isVisible());  // no menu while recording
        // Locking ends and stores the recording with record 1's Stop release mode, and closes the
        // dialog.
        editor_->setUnlocked(false);
        QVERIFY(!editor_->recording());
        // QTRY_VERIFY keeps processing events and checking until the dialog is gone.
        QTRY_VERIFY(openDialog("TForm6") == nullptr);
        QCOMPARE(recordHex(1), encoded({"10", "1 LeftKey CODE:00A1"}, macros::ReleaseMode::Stop));
        for (const char* name :
             {"LB_FireMacroName", "LB_FireMacro", "Btn_FireStart", "Img_FireStart", "GB_FireDelay", "Gb_InsertFire",
              "IB_FireReleaseStop", "IB_FireReleaseContiue", "Pnl_DevFireContent"}) {
            // While locked, every part of the editor is hidden.
            QVERIFY2(!child(name)->isVisible(), name);
        }
        editor_->setUnlocked(true);
        // Unlocking shows the delay box, not the panel that was open before.
        QVERIFY(child("GB_FireDelay")->isVisible());
        QVERIFY(!child("Gb_InsertFire")->isVisible());
    }

    void fitsItsBandInEveryLanguage() {
        const auto inside = [](const QRect& outer, const QRect& inner) { return outer.contains(inner); };
        const auto textFits = [](const QLabel* label) {
            // Room is the width less any positive indent and a 2-pixel margin.
            const int room = label->width() - (label->indent() > 0 ? label->indent() : 0) - 2;
            return label->fontMetrics().horizontalAdvance(label->text()) <= room;
        };
        // Controls directly on the page, each a block of its own.
        const char* const blocks[] = {"LB_FireMacroName",   "LB_FireMacro",          "Img_FireStart",
                                      "IB_FireReleaseStop", "IB_FireReleaseContiue", "GB_FireDelay"};
        const char* const delayParts[] = {"IB_FireRecDelay", "IB_FireDelayTime", "IB_FireNoDelay", "Edt_FireDelay",
                                          "lbl_FireDelayUnit"};
        for (int language = 1; language <= 3; ++language) {
            shell_->setLanguage(language);
            const QString where = QStringLiteral("language %1: ").arg(language);
            for (const char* a : blocks) {
                // Each block lies inside the band and overlaps no other block.
                QVERIFY2(inside(kBand, child(a)->geometry()), qPrintable(where + QLatin1String(a)));
                for (const char* b : blocks) {
                    if (a != b && child(a)->geometry().intersects(child(b)->geometry())) {
                        QFAIL(qPrintable(where + QLatin1String(a) + " overlaps " + QLatin1String(b)));
                    }
                }
            }
            // The insert panel takes exactly the delay box's place, and the Start label covers its
            // picture exactly.
            QCOMPARE(child("Gb_InsertFire")->geometry(), child("GB_FireDelay")->geometry());
            QVERIFY(child("Btn_FireStart")->geometry() == child("Img_FireStart")->geometry());
            for (const char* label : {"IB_FireReleaseStop", "IB_FireReleaseContiue", "Btn_FireStart", "IB_FireRecDelay",
                                      "IB_FireDelayTime", "IB_FireNoDelay", "lbl_FireDelayUnit"}) {
                QVERIFY2(!child<QLabel>(label)->text().isEmpty(), label);
                QVERIFY2(textFits(child<QLabel>(label)), qPrintable(where + QLatin1String(label)));
            }
            // The parts use the box's own coordinates, so the box is measured from 0, 0.
            const QRect box(QPoint(0, 0), child("GB_FireDelay")->size());
            for (const char* a : delayParts) {
                QVERIFY2(inside(box, child(a)->geometry()), qPrintable(where + QLatin1String(a)));
                for (const char* b : delayParts) {
                    if (a != b && child(a)->geometry().intersects(child(b)->geometry())) {
                        QFAIL(qPrintable(where + QLatin1String(a) + " overlaps " + QLatin1String(b)));
                    }
                }
            }

            // The insert panel in each of its choices: what shows sits inside it, apart, and readable.
            pressRow("LB_FireMacroName", 0);
            eventCommand(0, "Btn_FireInsert");
            auto* kinds = child<QComboBox>("CB_InsertFire");
            for (int choice = 0; choice < kinds->count(); ++choice) {
                kinds->setCurrentIndex(choice);
                const int textWidth = kinds->fontMetrics().horizontalAdvance(kinds->itemText(choice));
                // The combo box keeps at least 40 pixels beyond its current text.
                QVERIFY2(textWidth + 40 <= kinds->width(), qPrintable(where + kinds->itemText(choice)));
                QList<QWidget*> shown;
                for (auto* part : child("Gb_InsertFire")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    const QString name = part->objectName();
                    // The picture and the Btn_ labels are left out of the count and the overlap
                    // checks.
                    if (part->isVisible() && name != "Img_FireInsert" && !name.startsWith("Btn_")) shown << part;
                }
                QCOMPARE(shown.size(), choice < 2 ? 6 : 5);  // kinds, field, caption (and unit), OK, Cancel
                const QRect panel(QPoint(0, 0), child("Gb_InsertFire")->size());
                for (QWidget* a : shown) {
                    QVERIFY2(inside(panel, a->geometry()), qPrintable(where + a->objectName()));
                    if (auto* label = qobject_cast<QLabel*>(a); label != nullptr && !label->text().isEmpty()) {
                        QVERIFY2(textFits(label), qPrintable(where + a->objectName()));
                    }
                    for (QWidget* b : shown) {
                        if (a != b && a->geometry().intersects(b->geometry())) {
                            QFAIL(qPrintable(where + a->objectName() + " overlaps " + b->objectName()));
                        }
                    }
                }
            }
            // Closes the panel so that the next language starts from the delay box.
            clickLabel("Btn_FireCancel");
        }
    }
};

int main(int argc, char** argv) {
    // The offscreen platform lets the test run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    FireMacroEditorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FireMacroEditorTest.moc"
