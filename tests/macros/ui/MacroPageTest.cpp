// The macro page driven through its widgets: library commands, event editing, the insert panel and
// recording, with the library file's bytes checked after each change.

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

#include "macros/DefaultMacroLibrary.h"
#include "macros/MacroCodec.h"
#include "macros/PcMacroLibrary.h"
#include "macros/ui/InputSource.h"
#include "macros/ui/MacroPage.h"
#include "support/FakeShell.h"
#include "support/ScriptedSource.h"

using namespace kqm;
using macros::EventList;

namespace {

using testing::ScriptedSource;

/// Counts the key events that reach the widget it watches.
class KeyCounter final : public QObject {
public:
    int keys = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) ++keys;
        return false;
    }
};

QString english(const char* key) { return QString::fromStdString(skin::LanguageTables::builtIn().langText(3, key)); }

}  // namespace

class MacroPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<testing::FakeShell> shell_;
    std::unique_ptr<macros::PcMacroLibrary> library_;
    macros::ui::MacroPage* page_ = nullptr;
    ScriptedSource* source_ = nullptr;

    template <typename T = QWidget>
    [[nodiscard]] T* child(const QString& name) const {
        return shell_->findChild<T*>(name);
    }
    QListWidget* list(const char* name) const { return child<QListWidget>(QLatin1String(name)); }
    QStringList rows(const char* name) const {
        QStringList out;
        for (int i = 0; i < list(name)->count(); ++i) out << list(name)->item(i)->text();
        return out;
    }
    [[nodiscard]] QByteArray fileBytes() const {
        QFile file(QString::fromStdString(library_->filePath().string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The 224 content bytes of entry `i` as the file holds them.
    [[nodiscard]] QByteArray storedContent(int i) const { return fileBytes().mid(i * 256 + 32, 224); }
    static QByteArray encoded(const EventList& lines, macros::ReleaseMode release = macros::ReleaseMode::Continue) {
        macros::MacroContent content{};
        [&] { QVERIFY(macros::encodeEventList(lines, release, content).ok()); }();
        return {reinterpret_cast<const char*>(content.data()), static_cast<qsizetype>(content.size())};
    }
    void clickLabel(const QString& name, QWidget* parent = nullptr) {
        auto* label = (parent != nullptr ? parent : shell_.get())->findChild<QLabel*>(name);
        QVERIFY2(label != nullptr && label->isEnabled(), qPrintable(name));
        QTest::mouseClick(label, Qt::LeftButton);
    }
    void pressRow(const char* listName, int row, Qt::MouseButton button = Qt::LeftButton) {
        QListWidget* l = list(listName);
        const QPoint at = l->visualItemRect(l->item(row)).center();
        QTest::mousePress(l->viewport(), button, {}, at);
        QTest::mouseRelease(l->viewport(), button, {}, at);
    }
    /// A right click on an event row and a command of its menu.
    void eventCommand(int row, const char* command) {
        pressRow("LB_macro", row, Qt::RightButton);
        QVERIFY(child(QStringLiteral("Pnl_DevContent"))->isVisible());
        QTest::mouseClick(child<QPushButton>(QLatin1String(command)), Qt::LeftButton);
    }
    void libraryCommand(int row, const char* command) {
        if (row >= 0) pressRow("LB_PCMacroName", row, Qt::RightButton);
        auto* menu = child(QStringLiteral("Pnl_PCMacro"));
        if (row < 0) QMetaObject::invokeMethod(menu, "show");
        QTest::mouseClick(child<QPushButton>(QLatin1String(command)), Qt::LeftButton);
    }
    QDialog* openDialog(const char* name) const {
        for (auto* dialog : shell_->findChildren<QDialog*>(QLatin1String(name))) {
            if (dialog->isVisible()) return dialog;
        }
        return nullptr;
    }
    /// Types `text` into the open dialog's field and confirms.
    void answerDialog(const char* name, const QString& text) {
        QDialog* dialog = openDialog(name);
        QVERIFY2(dialog != nullptr, name);
        auto* field = dialog->findChild<QLineEdit*>();
        field->selectAll();
        // Typed where the test's key events can carry it, inserted like a paste otherwise.
        bool ascii = true;
        for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(field, text);
        } else {
            field->insert(text);
        }
        QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
        QApplication::processEvents();
    }
    /// Key presses on whatever holds the focus, as a person types them.
    static void press(std::initializer_list<QKeyCombination> keys) {
        for (const QKeyCombination key : keys) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(focused != nullptr, "nothing holds the focus");
            QTest::keyClick(focused, key.key(), key.keyboardModifiers());
        }
    }
    static QString focusedName() {
        return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
    }
    /// The window active and `listName` holding the focus, as Tab leaves it.
    void focusList(const char* listName) {
        shell_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shell_.get()));
        list(listName)->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusedName(), QString::fromLatin1(listName));
    }
    [[nodiscard]] QByteArray defaultEntry(int i) const {
        const auto& content = macros::defaultMacroLibrary().entry(i).content;
        return {reinterpret_cast<const char*>(content.data()), static_cast<qsizetype>(content.size())};
    }

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        shell_ = std::make_unique<testing::FakeShell>(3);
        library_ = std::make_unique<macros::PcMacroLibrary>(folder_->path().toStdString());
        QCOMPARE(library_->load().outcome, macros::LoadOutcome::Created);
        page_ = new macros::ui::MacroPage(*shell_, shell_->page(4), *library_);
        page_->setSourceFactory([this](QObject* parent) {
            auto source = std::make_unique<ScriptedSource>(parent);
            source_ = source.get();
            return source;
        });
        shell_->setPage(shell::ui::PageId::Macro);
        for (int n = 1; n <= 6; ++n) shell_->page(n)->setVisible(n == 4);  // as the window shows its pages
        shell_->show();
    }
    void cleanup() {
        QCursor::setPos(QPoint(0, 0));  // off the record button for the next test
        shell_.reset();
        library_.reset();
        folder_.reset();
        source_ = nullptr;
    }

    void showsTheLibraryAndAMacrosRows() {
        QCOMPARE(rows("LB_PCMacroName").size(), 26);
        QCOMPARE(rows("LB_PCMacroName").front(), QStringLiteral("CF_5连发"));
        pressRow("LB_PCMacroName", 0);
        // FD 04 A1 FE 06 21 FA 02 FC with release mode 0x01.
        QCOMPARE(page_->eventLines(),
                 (EventList{"10", "7 FD04", "1 LeftKey CODE:00A1", "0 48", "2 LeftKey CODE:0021", "5 FA02", "8 00FC"}));
        QVERIFY(child<QRadioButton>(QStringLiteral("rb_ReleaseStop"))->isChecked());
        QCOMPARE(list("LB_macro")->count(), 6);
        QCOMPARE(list("LB_macro")->currentRow(), 5);
        // A macro whose pauses are all equal shows the default-delay rule with that delay.
        pressRow("LB_PCMacroName", 21);  // "LOL_一键速点": pauses 24, 32, 16, 32 ... are not all equal
        QVERIFY(child<QRadioButton>(QStringLiteral("rb_RecDelay"))->isChecked());
    }

    void newRenameAndDeleteKeepTheFile() {
        QStringList messages;
        page_->Btn_NewClick();
        answerDialog("TForm3", QStringLiteral("m1"));
        QCOMPARE(rows("LB_PCMacroName").size(), 27);
        QCOMPARE(list("LB_PCMacroName")->currentRow(), 26);
        QCOMPARE(fileBytes().mid(26 * 256, 4), QByteArray("\0m\0001", 4));
        QCOMPARE(storedContent(26), QByteArray(224, '\0'));

        // A name the library has already, also the macro's own on a rename.
        const QByteArray before = fileBytes();
        page_->Btn_NewClick();
        answerDialog("TForm3", QStringLiteral("CF_瞬狙"));
        libraryCommand(26, "Btn_NewName");
        answerDialog("TForm3", QStringLiteral("m1"));
        QCOMPARE(shell_->messages, (QStringList{english("Str106"), english("Str106")}));
        QCOMPARE(fileBytes(), before);

        // Deleting entry 3 of 27 moves the later ones down, clears the last and selects row 2.
        libraryCommand(3, "Btn_DelPCMacro");
        const QByteArray after = fileBytes();
        QCOMPARE(after.size(), 25600);
        QCOMPARE(after.left(3 * 256), before.left(3 * 256));
        QCOMPARE(after.mid(3 * 256, 23 * 256), before.mid(4 * 256, 23 * 256));
        QCOMPARE(after.mid(26 * 256), QByteArray(74 * 256, '\0'));
        QCOMPARE(list("LB_PCMacroName")->currentRow(), 2);
        QCOMPARE(rows("LB_PCMacroName").size(), 26);
    }

    void exportAndImportOneMacro() {
        const QString exported = folder_->filePath(QStringLiteral("m1"));
        page_->setFileChooser([&](macros::ui::MacroPage::FileDialogKind) { return exported; });
        libraryCommand(4, "Btn_ExportOne");
        QFile file(exported + QStringLiteral(".bin"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray record = file.readAll();
        QCOMPARE(record, fileBytes().mid(4 * 256, 256));

        // Into a library that has that name already: nothing changes.
        const QByteArray before = fileBytes();
        page_->setFileChooser([&](macros::ui::MacroPage::FileDialogKind) { return file.fileName(); });
        libraryCommand(0, "Btn_ImportOne");
        QCOMPARE(shell_->messages, QStringList{english("Str106")});
        QCOMPARE(fileBytes(), before);
        // Without it, the macro comes back identical as the last entry.
        libraryCommand(4, "Btn_DelPCMacro");
        libraryCommand(0, "Btn_ImportOne");
        QCOMPARE(fileBytes().mid(25 * 256, 256), record);
        QCOMPARE(list("LB_PCMacroName")->currentRow(), 25);

        // A file without a macro says so and changes nothing.
        QFile empty(folder_->filePath(QStringLiteral("empty.bin")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        const QByteArray kept = fileBytes();
        page_->setFileChooser([&](macros::ui::MacroPage::FileDialogKind) { return empty.fileName(); });
        libraryCommand(0, "Btn_ImportOne");
        QCOMPARE(shell_->messages.last(), english("MacroFileNoMacro"));
        QCOMPARE(fileBytes(), kept);
    }

    void importAllReplacesTheListRows() {
        // A whole library file of two macros: the list shows exactly those.
        QByteArray two(25600, '\0');
        two[1] = 'a';
        two[256 + 1] = 'b';
        QFile file(folder_->filePath(QStringLiteral("two.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(two);
        file.close();
        page_->setFileChooser([&](macros::ui::MacroPage::FileDialogKind) { return file.fileName(); });
        libraryCommand(0, "Btn_Import");
        QCOMPARE(rows("LB_PCMacroName"), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(fileBytes(), two);

        // A short file replaces only the entries it holds.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\0c", 2));
        file.close();
        libraryCommand(0, "Btn_Import");
        QCOMPARE(rows("LB_PCMacroName"), (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
    }

    void editDeleteAndInsertEvents() {
        pressRow("LB_PCMacroName", 0);
        // Deleting the press deletes its release too; the row before is selected.
        eventCommand(1, "Btn_Del");
        QCOMPARE(page_->eventLines(), (EventList{"10", "7 FD04", "0 48", "5 FA02", "8 00FC"}));
        QCOMPARE(list("LB_macro")->currentRow(), 0);
        QCOMPARE(storedContent(0), encoded(page_->eventLines(), macros::ReleaseMode::Stop));

        // A pause edited to more than 2040 ms is 2040 ms: one FE FF pair.
        eventCommand(1, "Btn_Edit");
        answerDialog("TForm6", QStringLiteral("3000"));
        QCOMPARE(page_->eventLines()[2], std::string("0 2040"));
        QCOMPARE(storedContent(0).mid(2, 4), QByteArray("\xFD\x04\xFE\xFF", 4));

        // A move edited to -12.
        eventCommand(2, "Btn_Edit");
        answerDialog("TForm7", QStringLiteral("-12"));
        QCOMPARE(page_->eventLines()[3], std::string("6 FAF4"));
        QCOMPARE(list("LB_macro")->item(2)->text(), QStringLiteral("6 FAF4"));

        // Inserting an X move of 0 behind row 0, and a repeat start of 10 in front of it.
        eventCommand(0, "Btn_Insert");
        auto* panel = child(QStringLiteral("Gb_Insert"));
        QVERIFY(panel->isVisible());
        QVERIFY(!child(QStringLiteral("Gb_Delay"))->isVisible());
        child<QComboBox>(QStringLiteral("CB_Insert"))->setCurrentIndex(7);
        auto* x = child<QLineEdit>(QStringLiteral("edt_XAxisValue"));
        QVERIFY(x->isVisible());
        x->clear();
        QTest::keyClicks(x, QStringLiteral("0"));
        clickLabel(QStringLiteral("Btn_OK"));
        QCOMPARE(page_->eventLines()[2], std::string("3 FB00"));
        QVERIFY(!panel->isVisible());
        eventCommand(0, "Btn_Insert");
        child<QComboBox>(QStringLiteral("CB_Insert"))->setCurrentIndex(4);
        auto* repeat = child<QLineEdit>(QStringLiteral("edt_Repeat"));
        repeat->clear();
        QTest::keyClicks(repeat, QStringLiteral("10"));
        clickLabel(QStringLiteral("Btn_OK"));
        QCOMPARE(page_->eventLines()[1], std::string("7 FD09"));
        QCOMPARE(storedContent(0), encoded(page_->eventLines(), macros::ReleaseMode::Stop));
    }

    void cancelledInsertionThrowsRecordedKeysAway() {
        pressRow("LB_PCMacroName", 0);
        const EventList stored = page_->eventLines();
        const QByteArray before = fileBytes();
        eventCommand(2, "Btn_Insert");
        child<QComboBox>(QStringLiteral("CB_Insert"))->setCurrentIndex(3);
        clickLabel(QStringLiteral("Btn_InsertStart"));
        QVERIFY(page_->recording());
        for (std::uint8_t vk : {std::uint8_t{0x41}, std::uint8_t{0x42}, std::uint8_t{0x43}}) {
            source_->key(vk, true, 100U * vk);
            source_->key(vk, false, 100U * vk + 30);
        }
        QCOMPARE(page_->eventLines().size(), stored.size() + 6 + 5);
        clickLabel(QStringLiteral("Btn_InsertStart"));
        QVERIFY(!page_->recording());
        clickLabel(QStringLiteral("Btn_Cancel"));
        QCOMPARE(page_->eventLines(), stored);
        QCOMPARE(list("LB_macro")->currentRow(), 2);
        QCOMPARE(fileBytes(), before);
    }

    void recordingReplacesTheMacroAndSkipsTheStopClick_data() {
        QTest::addColumn<bool>("windowSawThePointer");
        QTest::newRow("the window saw the pointer arrive on Stop") << true;
        // A desktop source hears the click on Stop before the window handles the pointer's arrival there.
        QTest::newRow("the desktop reports the click on Stop first") << false;
    }
    void recordingReplacesTheMacroAndSkipsTheStopClick() {
        QFETCH(bool, windowSawThePointer);
        pressRow("LB_PCMacroName", 2);
        clickLabel(QStringLiteral("Btn_Start"));
        QVERIFY(page_->recording());
        QCOMPARE(child<QLabel>(QStringLiteral("Btn_Start"))->text(), english("Str401"));
        QVERIFY(!list("LB_PCMacroName")->isEnabled());
        // The desktop's keys count, wherever they are typed: the hint says only how to stop.
        QCOMPARE(child<QLabel>(QStringLiteral("lbl_RecordHint"))->text(), english("MacroStopHint"));
        // The desktop hears keys typed into the editor too; the window's controls must not act on them.
        KeyCounter seen;
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : shell_.get();
        target->installEventFilter(&seen);
        QTest::keyClick(shell_->windowHandle(), Qt::Key_Space);
        QCOMPARE(seen.keys, 0);
        source_->key(0x41, true, 1000);
        source_->key(0x41, false, 1120);
        source_->button(0x02, true, 1500);
        // The click on Stop: the pointer is over the button.
        QWidget* stop = child(QStringLiteral("Btn_Start"));
        QCursor::setPos(stop->mapToGlobal(stop->rect().center()));
        if (windowSawThePointer) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(stop, &enter);
        }
        source_->button(0x01, true, 1600);
        source_->button(0x01, false, 1650);
        clickLabel(QStringLiteral("Btn_Start"));
        QVERIFY(!page_->recording());
        QTest::keyClick(shell_->windowHandle(), Qt::Key_Space);
        QVERIFY(seen.keys > 0);  // the window has its keys back
        target->removeEventFilter(&seen);
        const EventList expected{"10", "1 A CODE:8204", "0 120", "2 A CODE:0204", "0 380", "1 RightKey CODE:00A2"};
        QCOMPARE(page_->eventLines(), expected);
        QCOMPARE(storedContent(2), encoded(expected));
        QCOMPARE(list("LB_macro")->item(1)->text(), QStringLiteral("0 120"));
        QVERIFY(list("LB_PCMacroName")->isEnabled());
    }

    void aRecordingEndsInsideTheReadThatFillsTheMacro() {
        pressRow("LB_PCMacroName", 2);
        clickLabel(QStringLiteral("Btn_Start"));
        // One read of the desktop brings more keys than the macro holds: the recording ends inside the
        // source's report, and the source must outlive it.
        std::vector<ScriptedSource::Transition> read;
        for (quint64 ms = 1000; read.size() < 200; ms += 50) read.push_back({true, 0x41, read.size() % 2 == 0, ms});
        const QPointer<ScriptedSource> source(source_);
        source_->play(read);
        QVERIFY(!page_->recording());
        const EventList& lines = page_->eventLines();
        QVERIFY(lines.size() > 40 && lines.size() < read.size());
        QCOMPARE(lines.back(), std::string("2 A CODE:0204"));  // the key ends released
        QCOMPARE(storedContent(2), encoded(lines));
        // Stopped at once, deleted once the event loop runs.
        QVERIFY(source != nullptr && !source->started);
        QTRY_VERIFY(source.isNull());
    }

    void recordingFromTheWindowTakesItsKeys() {
        page_->setSourceFactory(nullptr);  // the window's own events
        pressRow("LB_PCMacroName", 2);
        clickLabel(QStringLiteral("Btn_Start"));
        QVERIFY(page_->recording());
        QVERIFY(child(QStringLiteral("lbl_RecordHint"))->isVisible());
        QWindow* window = shell_->windowHandle();
        QTest::keyPress(window, Qt::Key_B);
        QTest::keyRelease(window, Qt::Key_B);
        clickLabel(QStringLiteral("Btn_Start"));
        QVERIFY(!page_->recording());
        const EventList& lines = page_->eventLines();
        QVERIFY(lines.size() >= 3);
        QCOMPARE(lines[1], std::string("1 B CODE:8205"));
        QCOMPARE(lines.back(), std::string("2 B CODE:0205"));
    }

    // Esc pressed in the editor's window ends a recording from either source, as a click on Stop does, and
    // is no key of the macro; the keyboard alone records a macro.
    void escapeInTheWindowEndsARecording_data() {
        QTest::addColumn<bool>("windowSource");
        QTest::newRow("the window's own events") << true;
        QTest::newRow("a desktop source") << false;
    }
    void escapeInTheWindowEndsARecording() {
        QFETCH(bool, windowSource);
        if (windowSource) page_->setSourceFactory(nullptr);
        focusList("LB_PCMacroName");
        press({Qt::Key_Home, Qt::Key_Down, Qt::Key_Down});
        QCOMPARE(page_->selectedEntry(), 2);
        QWidget* start = child(QStringLiteral("Btn_Start"));
        start->setFocus(Qt::TabFocusReason);  // as Tab leaves it
        QCOMPARE(focusedName(), QStringLiteral("Btn_Start"));
        press({Qt::Key_Return});
        QVERIFY(page_->recording());
        QVERIFY(child(QStringLiteral("lbl_RecordHint"))->isVisible());
        QVERIFY(child<QLabel>(QStringLiteral("lbl_RecordHint"))->text().contains(english("MacroStopHint")));
        QWindow* window = shell_->windowHandle();
        if (windowSource) {
            QTest::keyClick(window, Qt::Key_B);
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            // The desktop hears the keys typed into the window; the window's guard keeps them from its controls.
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY(page_->recording());
            source_->play(
                {{true, 0x42, true, 10}, {true, 0x42, false, 60}, {true, 0x1B, true, 90}, {true, 0x1B, false, 120}});
        }
        QVERIFY(!page_->recording());
        const EventList& lines = page_->eventLines();
        QVERIFY(lines.size() >= 3);
        QCOMPARE(lines[1], std::string("1 B CODE:8205"));
        QCOMPARE(lines.back(), std::string("2 B CODE:0205"));
        QCOMPARE(storedContent(2), encoded(lines));
    }

    void languageSwitchKeepsTheChosenMacro() {
        pressRow("LB_PCMacroName", 2);
        const EventList shown = page_->eventLines();
        shell_->setLanguage(1);
        shell_->setPage(shell::ui::PageId::Macro);
        QCOMPARE(page_->selectedEntry(), 2);
        QCOMPARE(list("LB_PCMacroName")->currentRow(), 2);
        QCOMPARE(page_->eventLines(), shown);
    }

    void aMacroThatCannotBeSavedIsShownAsStored() {
        pressRow("LB_PCMacroName", 0);
        const EventList stored = page_->eventLines();
        // The library file's place is taken by a folder: every save fails.
        const auto path = library_->filePath();
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        eventCommand(1, "Btn_Del");
        QCOMPARE(shell_->messages.size(), 1);
        QVERIFY(shell_->messages.front().startsWith(english("MacroLibraryNotSaved").section(QLatin1Char(':'), 0, 0)));
        QCOMPARE(page_->eventLines(), stored);
        QCOMPARE(library_->library().entry(0).content, macros::defaultMacroLibrary().entry(0).content);
    }

    // Arrows, Home and End choose a library row as a click on it does: the page shows that macro.
    void arrowKeysChooseALibraryRowAsAClickDoes() {
        focusList("LB_PCMacroName");
        press({Qt::Key_Home});
        QCOMPARE(page_->selectedEntry(), 0);
        QCOMPARE(page_->eventLines(),
                 (EventList{"10", "7 FD04", "1 LeftKey CODE:00A1", "0 48", "2 LeftKey CODE:0021", "5 FA02", "8 00FC"}));
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Up}) {
            press({key});
            const int row = page_->selectedEntry();
            const EventList byKey = page_->eventLines();
            pressRow("LB_PCMacroName", row);
            QCOMPARE(page_->selectedEntry(), row);
            QCOMPARE(byKey, page_->eventLines());
        }
        QCOMPARE(page_->selectedEntry(), list("LB_PCMacroName")->count() - 2);
    }

    // Row 1 renamed by keys alone: the menu opens on its first entry, Escape gives the list back.
    void renameALibraryMacroByKeyboard() {
        focusList("LB_PCMacroName");
        press({Qt::Key_Home, Qt::Key_Down, Qt::Key_Menu});
        auto* menu = child(QStringLiteral("Pnl_PCMacro"));
        QVERIFY(menu->isVisible());
        QCOMPARE(page_->selectedEntry(), 1);
        QCOMPARE(focusedName(), QStringLiteral("Btn_NewMacro"));
        press({Qt::Key_Escape});
        QVERIFY(!menu->isVisible());
        QCOMPARE(focusedName(), QStringLiteral("LB_PCMacroName"));

        press({Qt::Key_Menu, Qt::Key_Down});
        QCOMPARE(focusedName(), QStringLiteral("Btn_NewName"));
        press({Qt::Key_Return});
        QVERIFY(!menu->isVisible());
        QDialog* dialog = openDialog("TForm3");
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_COMPARE(focusedName(), QStringLiteral("Edt_MacroName"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("k1"));
        press({Qt::Key_Return});
        QApplication::processEvents();
        QCOMPARE(rows("LB_PCMacroName").at(1), QStringLiteral("k1"));
        QCOMPARE(fileBytes().mid(1 * 256, 6), QByteArray("\0k\0001\0\0", 6));
    }

    // A pause changed by keys alone: the menu's Edit, digits typed into its dialog, Enter.
    void editAPauseByKeyboard() {
        focusList("LB_PCMacroName");
        press({Qt::Key_Home});
        focusList("LB_macro");
        press({Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Menu});
        QCOMPARE(list("LB_macro")->currentRow(), 2);  // "0 48"
        QCOMPARE(focusedName(), QStringLiteral("Btn_Edit"));
        press({Qt::Key_Return});
        QDialog* dialog = openDialog("TForm6");
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        for (const char digit : {'1', '2', '0'}) QTest::keyClick(dialog->windowHandle(), digit);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(openDialog("TForm6") == nullptr);
        QCOMPARE(page_->eventLines(), (EventList{"10", "7 FD04", "1 LeftKey CODE:00A1", "0 120", "2 LeftKey CODE:0021",
                                                 "5 FA02", "8 00FC"}));
        QCOMPARE(storedContent(0), encoded(page_->eventLines(), macros::ReleaseMode::Stop));
    }

    // Keys inserted by recording, keys alone: the menu's Insert, the kind chosen with arrows, Record by
    // Enter, Esc to stop, Tab to OK.
    void insertRecordedKeysByKeyboard() {
        page_->setSourceFactory(nullptr);  // the window's own events
        focusList("LB_PCMacroName");
        press({Qt::Key_Home});
        focusList("LB_macro");
        press({Qt::Key_Home, Qt::Key_Menu, Qt::Key_Down, Qt::Key_Down});
        QCOMPARE(focusedName(), QStringLiteral("Btn_Insert"));
        press({Qt::Key_Return});
        QVERIFY(child(QStringLiteral("Gb_Insert"))->isVisible());
        const auto tabTo = [](const QString& name) {
            for (int n = 0; n < 60 && focusedName() != name; ++n) press({Qt::Key_Tab});
            return focusedName() == name;
        };
        QVERIFY(tabTo(QStringLiteral("CB_Insert")));
        auto* kind = child<QComboBox>(QStringLiteral("CB_Insert"));
        while (kind->currentIndex() < 3) press({Qt::Key_Down});  // "keys, behind"
        QCOMPARE(kind->currentIndex(), 3);
        QVERIFY(tabTo(QStringLiteral("Btn_InsertStart")));
        press({Qt::Key_Return});
        QVERIFY(page_->recording());
        QWindow* window = shell_->windowHandle();
        QTest::keyClick(window, Qt::Key_C);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!page_->recording());
        QVERIFY(tabTo(QStringLiteral("Btn_OK")));
        press({Qt::Key_Return});
        QVERIFY(!child(QStringLiteral("Gb_Insert"))->isVisible());
        const EventList& lines = page_->eventLines();
        QCOMPARE(lines[1], std::string("7 FD04"));
        const auto has = [&lines](const char* line) {
            return std::ranges::find(lines, std::string(line)) != lines.end();
        };
        QVERIFY(has("1 C CODE:8206"));
        QVERIFY(has("2 C CODE:0206"));
        QVERIFY(!has("1 Esc CODE:8229"));
        QCOMPARE(storedContent(0), encoded(lines, macros::ReleaseMode::Stop));
    }

    // An event deleted by keys alone, the menu opened by Shift+F10; the focus comes back to the list.
    void deleteAnEventByKeyboard() {
        focusList("LB_PCMacroName");
        press({Qt::Key_Home});
        focusList("LB_macro");
        press({Qt::Key_Home, Qt::Key_Down, QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)});
        QVERIFY(child(QStringLiteral("Pnl_DevContent"))->isVisible());
        QCOMPARE(list("LB_macro")->currentRow(), 1);
        QCOMPARE(focusedName(), QStringLiteral("Btn_Edit"));
        press({Qt::Key_Down, Qt::Key_Space});
        QCOMPARE(page_->eventLines(), (EventList{"10", "7 FD04", "0 48", "5 FA02", "8 00FC"}));
        QCOMPARE(storedContent(0), encoded(page_->eventLines(), macros::ReleaseMode::Stop));
        QVERIFY(!child(QStringLiteral("Pnl_DevContent"))->isVisible());
        QCOMPARE(focusedName(), QStringLiteral("LB_macro"));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MacroPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MacroPageTest.moc"
