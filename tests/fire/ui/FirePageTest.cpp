// The fire page against the window's state: what its rows show of the fire macro records and what the
// user's typing, clicks and colours write into the records, DataBuf's fire sections and the parameter
// values Apply writes.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "config/Sections.h"
#include "config/ui/ParameterTransfer.h"
#include "fire/ui/FirePage.h"
#include "skin/ui/SkinLabel.h"
#include "support/FakeShell.h"

using namespace kqm;
using config::SectionId;
using fire::ui::RowField;

namespace {

/// Controls that show nothing: the parameter values are all there is.
class NoControls final : public config::ui::ParameterControls {
public:
    void showValues(const config::ParameterEdits&) override {}
    void showAimLevel(int) override {}
    [[nodiscard]] config::ParameterEdits parameterEdits() const override { return {}; }
    // The callback is dropped, so no edit made through these controls ever reaches the parameter
    // transfer.
    void onEdited(std::function<void()>) override {}
};

}  // namespace

// QtTest runs init before and cleanup after every private slot, so each test starts from a new
// shell, parameter transfer and fire page.
class FirePageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::FakeShell> shell_;
    shell::EngineerUnlock unlock_;
    NoControls controls_;
    // Built in init on the shell's state and controls_; the tests read its values() to see what
    // Apply would write.
    std::unique_ptr<config::ui::ParameterTransfer> parameters_;
    fire::ui::FirePage* page_ = nullptr;

    // Looks a control up by object name anywhere under the shell and aborts the run with qFatal
    // when it is missing, so a renamed control fails loudly instead of crashing on a null pointer.
    template <class W = QWidget>
    [[nodiscard]] W* child(const QString& name) const {
        W* found = shell_->findChild<W*>(name);
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }
    // The stem's %1 becomes the row number: "Edt_FireCnt%1" with row 2 names "Edt_FireCnt2", and
    // "Edt_FireY%1Offset" with row 1 names "Edt_FireY1Offset".
    QLineEdit* field(const char* stem, int row) const { return child<QLineEdit>(QString::fromLatin1(stem).arg(row)); }
    void type(QLineEdit* edit, const QString& text) {
        // Focus and select-all come first so the keystrokes reach the edit and replace its text
        // rather than appending to it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);  // the first key replaces the whole text
    }
    void click(const QString& name) {
        auto* label = child<skin::SkinLabel>(name);
        // A left click at point (4, 4) inside the label.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, 4));
    }
    // Rows are 1-based here: record(1) is fireRecords[0].
    fire::FireMacroRecord& record(int r) { return shell_->state().fireRecords[std::size_t(r - 1)]; }
    std::uint8_t imageByte(std::size_t offset) { return shell_->state().dataBuf.at(offset); }

private slots:
    void init() {
        shell_ = std::make_unique<testing::FakeShell>(3);
        unlock_ = {};
        parameters_ = std::make_unique<config::ui::ParameterTransfer>(shell_->state(), controls_);
        // The parameter values' fire colours are seeded from DataBuf's FireColours section, index
        // by index, so both start equal and a later colour change can be seen in each.
        const auto colours = shell_->state().dataBuf.section(SectionId::FireColours);
        parameters_->change([&colours](config::ParameterEdits& values) {
            for (std::size_t i = 0; i < values.fireColours.size(); ++i) values.fireColours[i] = colours[i];
        });
        page_ = new fire::ui::FirePage(*shell_, shell_->page(5), unlock_, *parameters_);
        // Shown so that isVisible() reflects the page's own hiding of rows and images; hidden
        // parents would make every child report not visible.
        shell_->show();
        // Opens the page; the confirm test later finds the result in gameCodes[4], the entry for
        // the 5 passed here.
        page_->Key_FireMacroClick(2, 5);
    }
    void cleanup() {
        page_ = nullptr;
        shell_.reset();
        parameters_.reset();
    }

    void factoryRecordOneShowsItsShots() {
        QCOMPARE(page_->chosenGun(), 1);
        QVERIFY(child<QRadioButton>(QStringLiteral("rb_Fire1"))->isChecked());
        const std::pair<const char*, const char*> shown[] = {
            {"Edt_FireCnt%1", "256"}, {"Edt_FireX%1", "0"},       {"Edt_FireY%1", "4"},
            {"Edt_FireTime%1", "8"},  {"Edt_FireY%1Offset", "0"},
        };
        for (const auto& [stem, text] : shown) QCOMPARE(field(stem, 1)->text(), QString::fromLatin1(text));
        QVERIFY(page_->row(1).releaseStop());
        QCOMPARE(imageByte(0x080), std::uint8_t{0x0E});
        QCOMPARE(page_->row(1).colour(), QColor(255, 0, 0));
        // Gun 1 has a single row, so row 2's fields and the mode image stay hidden.
        QVERIFY(!field("Edt_FireCnt%1", 2)->isVisible());
        QVERIFY(!child(QStringLiteral("Img_GunMode1"))->isVisible());
    }

    // The expected bytes follow one pattern: the count is stored minus one (256 gives 0xFF, 1
    // gives 0x00); the time is clamped to 2040 and stored divided by 8 (2047 shows 2040 and stores
    // 0xFF, 12 stores 0x01); X and Y are signed bytes (-5 gives 0xFB, 200 clamps to 127 and gives
    // 0x7F).
    void typedValuesAreCorrectedAndStored() {
        struct Case {
            const char* stem;
            const char* typed;
            const char* shown;
            std::size_t position;  // in record 1
            std::uint8_t stored;
        };
        const Case cases[] = {
            {"Edt_FireCnt%1", "300", "256", 3, 0xFF},     {"Edt_FireCnt%1", "1", "1", 3, 0x00},
            {"Edt_FireTime%1", "2047", "2040", 11, 0xFF}, {"Edt_FireTime%1", "12", "12", 11, 0x01},
            {"Edt_FireX%1", "-5", "-5", 7, 0xFB},         {"Edt_FireY%1", "200", "127", 9, 0x7F},
        };
        for (const Case& c : cases) {
            type(field(c.stem, 1), QString::fromLatin1(c.typed));
            QCOMPARE(field(c.stem, 1)->text(), QString::fromLatin1(c.shown));
            QCOMPARE(record(1)[c.position], c.stored);
            // The checksum follows every stored byte: (sum of bytes 1 .. L) mod 256 XOR 0x5A.
            const auto length = record(1)[1];
            unsigned sum = 0;
            for (std::size_t k = 1; k <= length; ++k) sum += record(1)[k];
            QCOMPARE(record(1)[length + 1], static_cast<std::uint8_t>((sum & 0xFF) ^ 0x5A));
        }
        // A lone "-" is being typed: nothing is stored yet.
        const auto before = record(1);
        type(field("Edt_FireX%1", 1), QStringLiteral("-"));
        // The lone minus stays in the edit so the user can go on typing a negative number.
        QCOMPARE(field("Edt_FireX%1", 1)->text(), QStringLiteral("-"));
        QCOMPARE(record(1), before);
    }

    void yOfGunSixSecondRowResetsItsCorrection() {
        // The section is written in place: the page later shows the -2 set here in row 2's offset
        // field.
        auto offsets = shell_->state().dataBuf.section(SectionId::YOffsets);
        fire::setYCorrection(offsets, 7, -2);  // 0xFE, as the mouse's gun keys trim it
        click(QStringLiteral("Btn_Fire6"));
        QCOMPARE(page_->chosenGun(), 6);
        QVERIFY(field("Edt_FireCnt%1", 2)->isVisible());
        QVERIFY(!field("Edt_FireCnt%1", 3)->isVisible());
        QVERIFY(child(QStringLiteral("Img_GunMode1"))->isVisible());
        QVERIFY(child(QStringLiteral("Img_GunMode2"))->isVisible());
        QVERIFY(!child(QStringLiteral("Img_GunMode3"))->isVisible());
        QCOMPARE(field("Edt_FireY%1Offset", 2)->text(), QStringLiteral("-2"));
        // Gun 6's second row is record 7, so typing its Y stores byte 9 of that record and resets
        // the record's correction bytes in the YOffsets section.
        type(field("Edt_FireY%1", 2), QStringLiteral("10"));
        QCOMPARE(record(7)[9], std::uint8_t{0x0A});
        QCOMPARE(imageByte(0x0B0 + 12), std::uint8_t{0x00});
        QCOMPARE(imageByte(0x0B0 + 13), std::uint8_t{0xFF});
        QCOMPARE(field("Edt_FireY%1Offset", 2)->text(), QStringLiteral("0"));
        // Index 6 is record 7's entry, counted from zero.
        QCOMPARE(parameters_->values().yOffsets[6], std::optional<int>(0));  // Apply keeps the reset
    }

    void releaseCheckOfGunSevenThirdRow() {
        click(QStringLiteral("Btn_Fire7"));
        // Gun 7 has three rows, shown with mode images 3 to 5.
        for (int k = 3; k <= 5; ++k) QVERIFY(child(QStringLiteral("Img_GunMode%1").arg(k))->isVisible());
        const auto checksum = record(10)[13];
        // Gun 7's third row is record 10; each click toggles its byte 0 between 0x01 and 0x00
        // along with DataBuf byte 0x09B.
        click(QStringLiteral("lbl_FireRKFS3"));
        QCOMPARE(record(10)[0], std::uint8_t{0x00});
        QCOMPARE(imageByte(0x09B), std::uint8_t{0x0B});
        QCOMPARE(record(10)[13], checksum);  // byte 0 is outside the checksum
        QVERIFY(!page_->row(3).releaseStop());
        click(QStringLiteral("lbl_FireRKFS3"));
        QCOMPARE(record(10)[0], std::uint8_t{0x01});
        QCOMPARE(imageByte(0x09B), std::uint8_t{0x0E});
    }

    void aChosenColourReachesDataBufAndTheParameterValues() {
        click(QStringLiteral("Btn_Fire2"));
        QColor offered;
        // The chooser receives the row's current colour and returns the new one; an empty optional
        // means the dialog was cancelled.
        page_->setColourChooser([&offered](const QColor& current) -> std::optional<QColor> {
            offered = current;
            return QColor(12, 34, 56);
        });
        click(QStringLiteral("IB_FireColor1"));
        QCOMPARE(offered, QColor(0, 255, 0));  // record 2's factory green
        QCOMPARE(page_->row(1).colour(), QColor(12, 34, 56));
        // The chosen red, green and blue land in three consecutive DataBuf bytes from 0x0D3.
        QCOMPARE(imageByte(0x0D3), std::uint8_t{12});
        QCOMPARE(imageByte(0x0D4), std::uint8_t{34});
        QCOMPARE(imageByte(0x0D5), std::uint8_t{56});
        // Index 5 of the parameter values holds the blue byte, 56, so Apply writes the chosen
        // colour too.
        QCOMPARE(parameters_->values().fireColours[5], std::optional<int>(56));
        // A cancelled dialog changes nothing.
        page_->setColourChooser([](const QColor&) { return std::optional<QColor>{}; });
        click(QStringLiteral("IB_FireColor1"));
        QCOMPARE(imageByte(0x0D3), std::uint8_t{12});
    }

    void confirmAssignsTheGunToTheGameButton() {
        QSignalSpy confirmed(page_, &fire::ui::FirePage::confirmed);
        QSignalSpy closed(page_, &fire::ui::FirePage::closed);
        click(QStringLiteral("Btn_Fire7"));
        // Count 9 is stored as 8, which is why fireAreaCopy's byte 3 for record 8 (24 bytes per
        // record) must not read 0x08 yet.
        type(field("Edt_FireCnt%1", 1), QStringLiteral("9"));  // record 8
        QVERIFY(shell_->state().fireAreaCopy[7 * 24 + 3] != 0x08);
        click(QStringLiteral("Btn_FireConfirm"));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(confirmed.count(), 1);
        // The layout's Gun7_Num is 3: records 8 to 10.
        QCOMPARE(shell_->state().gameCodes[4].text(), std::string("0C080A"));
        QCOMPARE(imageByte(0x05B + 12), std::uint8_t{0x0C});
        QCOMPARE(imageByte(0x05B + 14), std::uint8_t{0x0A});
        // The area copy is only brought up to date by confirming.
        QCOMPARE(shell_->state().fireAreaCopy[7 * 24 + 3], std::uint8_t{0x08});
    }

    void exitAssignsNothingButKeepsTheEdits() {
        QSignalSpy confirmed(page_, &fire::ui::FirePage::confirmed);
        const auto code = shell_->state().gameCodes[4];
        const auto area = shell_->state().fireAreaCopy;
        type(field("Edt_FireCnt%1", 1), QStringLiteral("3"));
        click(QStringLiteral("Btn_FireExit"));
        QCOMPARE(confirmed.count(), 0);
        QCOMPARE(shell_->state().gameCodes[4], code);
        QCOMPARE(shell_->state().fireAreaCopy, area);
        // Exit leaves the record edited: count 3 is stored as 0x02.
        QCOMPARE(record(1)[3], std::uint8_t{0x02});
        // Opening again starts at gun 1 and shows the kept edit.
        page_->Key_FireMacroClick(2, 5);
        QCOMPARE(field("Edt_FireCnt%1", 1)->text(), QStringLiteral("3"));
    }

    void aGunNeverTakesTheLastLeftKey() {
        auto& state = shell_->state();
        // Only button 1 of the game mode holds the Left Key.
        const auto left = state.gameCodes[0];
        for (int b = 2; b <= 9; ++b) {
            // Every other button of mode 2 that holds the Left Key is moved to another code,
            // leaving button 1 as its only holder; the result of assignCode is discarded.
            if (state.gameCodes[std::size_t(b - 1)] == left)
                (void)state.assignCode(2, b, keys::KeyCode(0x01, 0x00, 0x02));
        }
        page_->Key_FireMacroClick(2, 1);
        // Confirming on button 1 would take that last Left Key, so the page must refuse: the code
        // stays and exactly one message, the Str108 text, is shown.
        click(QStringLiteral("Btn_FireConfirm"));
        QCOMPARE(state.gameCodes[0], left);
        QCOMPARE(shell_->messages.size(), 1);
        QCOMPARE(shell_->messages.front(), shell_->langText("Str108"));
    }
};

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(FirePageTest)
#include "FirePageTest.moc"
