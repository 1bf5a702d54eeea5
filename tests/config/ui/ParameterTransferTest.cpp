/*
 * Drives ParameterTransfer against a FakeShell's engineer page with real Qt widgets. show loads an
 * image into the shell state, rebuilds the key code lists and refreshes the controls. Tests then
 * change controls by object name and call Apply to fold them into the state's DataBuf. The cases
 * check byte-exact round trips, value tracking and its signal, the bytes each control writes, kept
 * LED count codes and the AIM level in key codes. init builds a fresh shell, page and transfer per
 * test.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "config/FactoryImages.h"
#include "config/ui/ParameterTransfer.h"
#include "shell/ui/EngineerPage.h"
#include "support/FakeShell.h"

using namespace kqm;
using config::LedType;
using config::ui::ParameterTransfer;

namespace {

// Only the parsed code is kept; the other result fields from fromText are dropped.
keys::KeyCode code(const char* text) { return keys::KeyCode::fromText(text).code; }

// Offsets print in decimal and bytes as two hex digits with a leading zero.
QString hexDiff(const config::DataBuf& before, const config::DataBuf& after) {
    QString diff;
    for (std::size_t i = 0; i < config::kDataBufSize; ++i) {
        if (before.bytes()[i] != after.bytes()[i]) {
            diff += QStringLiteral("[DataBuf %1: %2 -> %3] ")
                        .arg(i)
                        .arg(before.bytes()[i], 2, 16, QLatin1Char('0'))
                        .arg(after.bytes()[i], 2, 16, QLatin1Char('0'));
        }
    }
    return diff;
}

}  // namespace

class ParameterTransferTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::FakeShell> shell_;
    shell::ui::EngineerPage* page_ = nullptr;
    std::unique_ptr<ParameterTransfer> transfer_;

    template <class W>
    W* widget(const char* name) const {
        W* found = shell_->findChild<W*>(QLatin1String(name));
        if (found == nullptr) qFatal("no control %s", name);
        return found;
    }
    config::DataBuf& buf() { return shell_->state().dataBuf; }
    void show(const config::DeviceImage& image) {
        (void)editor::takeImage(shell_->state(), image);
        editor::codeListsFromDataBuf(shell_->state());
        transfer_->RefreshUI();
    }

private slots:
    void init() {
        shell_ = std::make_unique<testing::FakeShell>(3);
        page_ = new shell::ui::EngineerPage(*shell_, shell_->page(6), nullptr, shell::CaptionLanguage::English);
        transfer_ = std::make_unique<ParameterTransfer>(shell_->state(), *page_);
    }
    void cleanup() {
        // The transfer goes first, as it was built from the shell's state and page.
        transfer_.reset();
        shell_.reset();
    }

    // Showing an image and folding the controls back gives the same bytes, whatever was shown before.
    void roundTripKeepsEveryByte() {
        const config::DeviceImage defaults = config::withBuiltInDefaults(config::factoryImage(1));
        struct Case {
            const char* name;
            config::DeviceImage image;
            LedType kind;
        };
        const std::vector<Case> cases{{"factory 1", config::factoryImage(1), LedType::Mcu},
                                      {"built-in defaults", defaults, LedType::Normal},
                                      {"factory 2", config::factoryImage(2), LedType::Mcu},
                                      {"factory 3", config::factoryImage(3), LedType::Mcu},
                                      {"factory 1 again", config::factoryImage(1), LedType::Mcu}};
        // One controlsRefreshed per show is expected, counted across all cases; factory 1 comes
        // again last to prove earlier shows leave nothing behind.
        QSignalSpy refreshed(transfer_.get(), &ParameterTransfer::controlsRefreshed);
        for (const auto& c : cases) {
            show(c.image);
            QCOMPARE(transfer_->ledType(), std::optional<LedType>(c.kind));
            config::DataBuf expected = buf();
            if (c.kind == LedType::Normal) {
                // The normal lamp's only mode, "CPI Breath", is always chosen: mode 0 is written as mode 1.
                QCOMPARE(expected.at(0x032), std::uint8_t{0x00});
                expected.at(0x032) = 0x01;
                expected.at(0x033) = 0xFE;
            }
            // Kept only for the failure message, which compares the shown buffer with what Apply
            // left.
            const config::DataBuf shown = buf();
            transfer_->Apply();
            QVERIFY2(buf() == expected,
                     qPrintable(QLatin1String(c.name) + QLatin1String(": ") + hexDiff(shown, buf())));
        }
        QCOMPARE(refreshed.count(), static_cast<int>(cases.size()));
    }

    // The parameter values follow every change of a control and say so; showing a read is one change.
    void valuesFollowTheControls() {
        show(config::factoryImage(1));
        const auto shown = transfer_->values().levelValueItems[1];
        QSignalSpy changed(transfer_.get(), &ParameterTransfer::valuesChanged);
        // Index 9 of the second level's list; the change must reach values() at once and raise
        // valuesChanged exactly once.
        widget<QComboBox>("cb_CPI2")->setCurrentIndex(9);
        QCOMPARE(transfer_->values().levelValueItems[1], std::optional<int>(9));
        QCOMPARE(changed.count(), 1);
        // The refresh re-reads the DataBuf, which never received the change, so the values return
        // to the shown item and the signal fires a second time.
        transfer_->RefreshUI();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(shell_->state().parameters.levelValueItems[1], shown);
    }

    void refreshShowsTheImage() {
        show(config::factoryImage(2));
        // Image 2 has six levels, so the current-level list has six entries and levels from 7 up
        // are hidden.
        QCOMPARE(widget<QComboBox>("cb_CPIStep")->currentText(), QStringLiteral("6"));
        QCOMPARE(widget<QComboBox>("cb_CurrentCPI")->count(), 6);
        QCOMPARE(widget<QComboBox>("cb_CurrentCPI")->currentIndex(), 1);
        QCOMPARE(widget<QComboBox>("cb_CPI3")->currentText(), QStringLiteral("2400"));
        QCOMPARE(widget<QComboBox>("cb_SensorOri")->currentText(), QStringLiteral("180°"));
        QCOMPARE(widget<QLineEdit>("edt_MCULEDNum")->text(), QStringLiteral("10"));
        QCOMPARE(widget<QComboBox>("cb_MCULEDCurrentMode")->currentIndex(), 1);
        QCOMPARE(widget<QLineEdit>("edt_MCULEDCrtStep")->text(), QStringLiteral("1"));
        QVERIFY(widget<QRadioButton>("rb_MCULED")->isChecked());
        QVERIFY(widget<QRadioButton>("rb_LEDOn")->isChecked());
        QCOMPARE(widget<QComboBox>("cb_KeyMode")->currentIndex(), 1);
        QCOMPARE(widget<QComboBox>("cb_FireCount")->currentText(), QStringLiteral("3"));
        QCOMPARE(widget<QLineEdit>("edt_KeyMode1B")->text(), QStringLiteral("127"));
        QCOMPARE(widget<QLineEdit>("edt_FireMacroColor7G")->text(), QStringLiteral("128"));
        // The MCU lamp's groups replace the normal lamp's.
        QVERIFY(widget<QWidget>("gbMCULEDCurrent")->isVisibleTo(page_));
        QVERIFY(!widget<QWidget>("gbNorLEDSetting")->isVisibleTo(page_));
        QVERIFY(!widget<QWidget>("edt_KeyMode1R")->isVisibleTo(page_));
        QVERIFY(!widget<QWidget>("cb_CPI7")->isVisibleTo(page_));
        QVERIFY(widget<QWidget>("cb_CPI6")->isVisibleTo(page_));

        // A Y correction byte 0xFE shows as -2.
        buf().at(0x0B2) = 0xFE;
        // The second byte is the complement, 0x01, so the pair reads as valid.
        buf().at(0x0B3) = 0x01;
        transfer_->RefreshUI();
        QCOMPARE(widget<QLineEdit>("edt_YOffset2")->text(), QStringLiteral("-2"));
    }

    // The level count's handler runs on every refresh, also when the count did not change.
    void levelCountHandlerRunsEveryTime() {
        show(config::factoryImage(1));
        auto* current = widget<QComboBox>("cb_CurrentCPI");
        // An empty list shows whether the refresh ran the level count's handler, which refills it.
        current->clear();
        transfer_->RefreshUI();
        QCOMPARE(current->count(), 6);
        QCOMPARE(current->currentIndex(), 1);
    }

    void writeRules_data() {
        QTest::addColumn<int>("image");  // factory image n, 0 = built-in defaults
        QTest::addColumn<std::function<void(QWidget&)>>("change");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QList<int>>("bytes");

        // Each helper returns a change that finds its control by name when run, not when the row
        // is built.
        auto edit = [](const char* name, const char* text) {
            return [=](QWidget& w) { w.findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(text)); };
        };
        auto item = [](const char* name, int index) {
            return [=](QWidget& w) { w.findChild<QComboBox*>(QLatin1String(name))->setCurrentIndex(index); };
        };
        auto check = [](const char* name, bool on) {
            return [=](QWidget& w) {
                auto* button = w.findChild<QAbstractButton*>(QLatin1String(name));
                // The exclusivity is restored afterwards, so the button behaves as before for the
                // rest of the test.
                const bool exclusive = button->autoExclusive();
                button->setAutoExclusive(exclusive && on);  // a radio button can only be unchecked this way
                button->setChecked(on);
                button->setAutoExclusive(exclusive);
            };
        };
        using Change = std::function<void(QWidget&)>;
        // Runs two changes in order on the same widget tree.
        auto both = [](const Change& a, const Change& b) {
            return Change([=](QWidget& w) {
                a(w);
                b(w);
            });
        };

        // Each row gives the image, the change, the offsets that may change and their values.
        QTest::newRow("Y offset -5") << 1 << Change(edit("edt_YOffset1", "-5")) << QList<int>{0x0B0, 0x0B1}
                                     << QList<int>{0xFB, 0x04};
        QTest::newRow("Y offset -128") << 1 << Change(edit("edt_YOffset10", "-128")) << QList<int>{0x0C2, 0x0C3}
                                       << QList<int>{0x80, 0x7F};
        // A lone minus is not a number, so the pair keeps 0x00/0xFF.
        QTest::newRow("Y offset lone minus keeps the pair")
            << 1 << Change(edit("edt_YOffset3", "-")) << QList<int>{0x0B4, 0x0B5} << QList<int>{0x00, 0xFF};
        QTest::newRow("key mode 2") << 1 << Change(item("cb_KeyMode", 1)) << QList<int>{0x034, 0x035}
                                    << QList<int>{0x80, 0x7F};
        QTest::newRow("key mode 1") << 2 << Change(item("cb_KeyMode", 0)) << QList<int>{0x034, 0x035}
                                    << QList<int>{0x00, 0xFF};
        // With both radio buttons unchecked, the bit stays as image 1 has it: 0x45 keeps bit 0 set
        // and bit 1 clear.
        QTest::newRow("M+CPI pair with neither checked keeps bit 0 set")
            << 1 << both(check("rb_MCPIOn", false), check("rb_MCPIOff", false)) << QList<int>{0x000}
            << QList<int>{0x45};
        QTest::newRow("fire pair with neither checked keeps bit 1 clear")
            << 1 << both(check("rb_FireFnOn", false), check("rb_FireFnOff", false)) << QList<int>{0x000}
            << QList<int>{0x45};
        QTest::newRow("fire on left button with Fn")
            << 1 << Change(check("rb_FireFnOn", true)) << QList<int>{0x000} << QList<int>{0x47};
        QTest::newRow("no sensor selection keeps bits 4..6")
            << 1 << Change(item("cb_SensorOri", -1)) << QList<int>{0x000} << QList<int>{0x45};
        // Image 1's bits 4 to 6 hold 100; the chosen item replaces them, so item 1 gives 0x25.
        QTest::newRow("sensor 90 degrees")
            << 1 << Change(item("cb_SensorOri", 1)) << QList<int>{0x000} << QList<int>{0x25};
        QTest::newRow("sensor X mirrored")
            << 1 << Change(item("cb_SensorOri", 4)) << QList<int>{0x000} << QList<int>{0x65};
        QTest::newRow("sensor Y mirrored")
            << 1 << Change(item("cb_SensorOri", 5)) << QList<int>{0x000} << QList<int>{0x55};
        QTest::newRow("sensor XY swapped not reversed")
            << 1 << Change(item("cb_SensorOri", 7)) << QList<int>{0x000} << QList<int>{0x35};
        QTest::newRow("normal lamp sets bit 7 and all modes")
            << 1 << Change(check("rb_NorLED", true)) << QList<int>{0x000, 0x004, 0x032, 0x033}
            << QList<int>{0xC5, 0xFF, 0x01, 0xFE};
        // On the defaults image, 0x000 must read 0x7F and 0x004 0xFB afterwards.
        QTest::newRow("MCU lamp modes from the boxes") << 0 << both(check("rb_MCULED", true), check("cb_Mode2", false))
                                                       << QList<int>{0x000, 0x004} << QList<int>{0x7F, 0xFB};
        // The count code sits in the high nibble of 0x003 while the low nibble 8 stays, so 8 LEDs
        // turn 0x38 into 0x58.
        QTest::newRow("LED count 8") << 1 << Change(edit("edt_MCULEDNum", "8")) << QList<int>{0x003}
                                     << QList<int>{0x58};
        // A count of 1 leaves the code 0x38 untouched.
        QTest::newRow("LED count 1 (being typed) keeps the code")
            << 1 << Change(edit("edt_MCULEDNum", "1")) << QList<int>{0x003} << QList<int>{0x38};
        // A 6-line scan clears bit 3: 0x38 becomes 0x30.
        QTest::newRow("6-line scan") << 1 << Change(check("rb_MCULED6Control", true)) << QList<int>{0x003}
                                     << QList<int>{0x30};
        // Mode 3, step 5 and lamp off give 0xAC, and 0x033 is its complement 0x53.
        QTest::newRow("MCU LED state rebuilt")
            << 1
            << both(both(item("cb_MCULEDCurrentMode", 3), edit("edt_MCULEDCrtStep", "5")), check("rb_LEDOff", true))
            << QList<int>{0x032, 0x033} << QList<int>{0xAC, 0x53};
        // With no mode selected, the pair reads 0x20 with complement 0xDF.
        QTest::newRow("no current MCU mode writes mode 0")
            << 1 << Change(item("cb_MCULEDCurrentMode", -1)) << QList<int>{0x032, 0x033} << QList<int>{0x20, 0xDF};
        QTest::newRow("current level and its complement")
            << 1 << Change(item("cb_CurrentCPI", 4)) << QList<int>{0x030, 0x031} << QList<int>{0x04, 0xFB};
        QTest::newRow("no current level keeps the pair")
            << 1 << Change(item("cb_CurrentCPI", -1)) << QList<int>{0x030, 0x031} << QList<int>{0x01, 0xFE};
        // A new level count makes the highest level the current one.
        QTest::newRow("level count") << 1 << Change(item("cb_CPIStep", 1)) << QList<int>{0x002, 0x030, 0x031}
                                     << QList<int>{0x03, 0x02, 0xFD};
        // 0xFF in a level's value byte marks the level unused.
        QTest::newRow("level value without selection writes FF")
            << 1 << Change(item("cb_CPI2", -1)) << QList<int>{0x007} << QList<int>{0xFF};
        QTest::newRow("level colour") << 1 << Change(item("cb_CPI7Color", 2)) << QList<int>{0x013} << QList<int>{0x02};
        QTest::newRow("MCU colour of level 7")
            << 1 << Change(edit("edt_CPI7B", "200")) << QList<int>{0x02E} << QList<int>{200};
        QTest::newRow("switch by CPI key")
            << 1 << Change(check("cb_CPIPress", false)) << QList<int>{0x001} << QList<int>{0xFC};
        // The decimal texts 18 and 52 land as the bytes 0x12 and 0x34.
        QTest::newRow("stored ids") << 1 << both(edit("edt_VendorID", "18"), edit("edt_ProductID", "52"))
                                    << QList<int>{0x036, 0x037} << QList<int>{0x12, 0x34};
        QTest::newRow("fire macro colour")
            << 1 << Change(edit("edt_FireMacroColor4G", "7")) << QList<int>{0x0DA} << QList<int>{0x07};
        // Fire count item 0 stores 0x01 at 0x0F2.
        QTest::newRow("fire count 2 and interval") << 1 << both(item("cb_FireCount", 0), edit("edt_FireTime", "9"))
                                                   << QList<int>{0x0F2, 0x0F8} << QList<int>{0x01, 0x09};
        QTest::newRow("breathing step") << 0 << Change(edit("edt_NorLEDStep", "40")) << QList<int>{0x005}
                                        << QList<int>{40};
    }

    void writeRules() {
        QFETCH(int, image);
        QFETCH(std::function<void(QWidget&)>, change);
        QFETCH(QList<int>, offsets);
        QFETCH(QList<int>, bytes);
        show(image == 0 ? config::withBuiltInDefaults(config::factoryImage(1)) : config::factoryImage(image));
        const config::DataBuf before = buf();
        // Changes run on the whole shell, the parent under which the controls are found.
        change(*shell_);
        transfer_->Apply();
        for (qsizetype i = 0; i < offsets.size(); ++i) {
            const auto offset = static_cast<std::size_t>(offsets[i]);
            QVERIFY2(
                buf().at(offset) == bytes[i],
                qPrintable(
                    QStringLiteral("0x%1 is %2").arg(offset, 3, 16, QLatin1Char('0')).arg(buf().at(offset), 2, 16)));
        }
        // Nothing outside the written bytes moved.
        config::DataBuf rest = buf();
        for (const int offset : offsets)
            rest.at(static_cast<std::size_t>(offset)) = before.at(static_cast<std::size_t>(offset));
        // The defaults image stores the normal lamp's mode 0, which Apply writes as mode 1, so the
        // lamp state pair is excused.
        if (image == 0) {
            rest.at(0x032) = before.at(0x032);
            rest.at(0x033) = before.at(0x033);
        }
        // The checksums follow the bytes they cover.
        for (const auto& section : config::kSections) {
            if (!section.hasChecksum) continue;
            // The checksum is the last byte of its section in image offsets; ParameterA, at offset
            // 0 with size 48, gives 0x02F.
            const std::size_t checksum = section.imageOffset + section.size - 1;
            rest.at(checksum) = before.at(checksum);
        }
        QVERIFY2(rest == before, qPrintable(hexDiff(before, rest)));
    }

    // An LED count code without a number (10..15) is shown as nothing new and written back as it was,
    // until the edit is changed.
    void ledCountCodeWithoutNumberIsKept() {
        show(config::factoryImage(1));
        // Count code 12 in the high nibble, which the edit cannot show as a number.
        buf().at(0x003) = 0xC8;
        transfer_->RefreshUI();
        // The edit keeps the count image 1 showed, 10.
        QCOMPARE(widget<QLineEdit>("edt_MCULEDNum")->text(), QStringLiteral("10"));
        transfer_->Apply();
        // Apply leaves the code alone while the edit has not changed.
        QCOMPARE(buf().at(0x003), std::uint8_t{0xC8});
        widget<QLineEdit>("edt_MCULEDNum")->setText(QStringLiteral("12"));
        transfer_->Apply();
        // A typed count replaces the code: 12 LEDs give 0x18, with the low nibble 8 kept.
        QCOMPARE(buf().at(0x003), std::uint8_t{0x18});
    }

    // A count a page chooses is written, also when it reads as the text the edit kept for a count code
    // without a number, and the values are then taken from the controls again.
    void ledCountChosenByAPageIsWritten() {
        show(config::factoryImage(1));
        buf().at(0x003) = 0xC8;
        transfer_->RefreshUI();
        QCOMPARE(widget<QLineEdit>("edt_MCULEDNum")->text(), QStringLiteral("10"));
        // The page's value is 10, the same text the edit already shows, and it must still be
        // written.
        transfer_->change([](config::ParameterEdits& values) { values.ledCount = 10; });
        // A change of another control makes the values follow the controls again, and the edit
        // holds 10 too.
        widget<QLineEdit>("edt_NorLEDStep")->setText(QStringLiteral("3"));
        transfer_->Apply();
        // 0x38 is the byte image 1 stores for ten LEDs.
        QCOMPARE(buf().at(0x003), std::uint8_t{0x38});
    }

    void aimKey() {
        auto& state = shell_->state();
        show(config::factoryImage(1));
        // Game button 4 and office button 2 receive AIM codes, which start with 0x0A.
        QVERIFY(state.assignCode(2, 4, code("0A0500")));
        QVERIFY(state.assignCode(1, 2, code("0A0700")));
        state.aimLevel = 3;
        shell_->setLanguage(1);  // an AIM key code is found in every language
        transfer_->Apply();
        // Game button 4's code sits at 0x064: game codes start 27 bytes after the office codes at
        // 0x040, so at 0x05B, plus 3 × 3 for the fourth button.
        QCOMPARE(buf().at(0x064), std::uint8_t{0x0A});
        QCOMPARE(buf().at(0x065), std::uint8_t{0x03});
        QCOMPARE(buf().at(0x066), std::uint8_t{0x00});
        // The state's code lists take the new level too, office and game alike.
        QCOMPARE(state.gameCodes[3].text(), std::string("0A0300"));
        QCOMPARE(state.officeCodes[1].text(), std::string("0A0300"));
        QCOMPARE(state.officeCodes[0].text(), std::string("010100"));  // others untouched
        QCOMPARE(state.gameCodes[4].text(), std::string("0C0101"));

        // Showing: office button 4 level 3, game button 2 level 5 -> the game code is read last.
        QVERIFY(state.assignCode(1, 2, code("010400")));
        QVERIFY(state.assignCode(1, 4, code("0A0300")));
        QVERIFY(state.assignCode(2, 2, code("0A0500")));
        QVERIFY(state.assignCode(2, 4, code("0D0000")));
        state.aimLevel = 0;
        transfer_->RefreshUI();
        QCOMPARE(state.aimLevel, 5);
        QCOMPARE(widget<QComboBox>("cb_AIMKeyValue")->currentText(), QStringLiteral("2000"));
        // The level is the code's middle byte as it stands, also outside the list.
        QVERIFY(state.assignCode(2, 2, code("0A0C00")));
        transfer_->RefreshUI();
        QCOMPARE(state.aimLevel, 12);
    }

    // Only AIM key codes take the AIM level: a base macro keeps its code.
    void aimKeyLeavesOtherCodes() {
        auto& state = shell_->state();
        show(config::factoryImage(1));
        // A code starting with 0x0E; its middle byte 0x01 must not be replaced by the AIM level.
        QVERIFY(state.assignCode(1, 5, code("0E0121")));
        state.aimLevel = 2;
        transfer_->Apply();
        QCOMPARE(state.officeCodes[4].text(), std::string("0E0121"));
    }
};

int main(int argc, char** argv) {
    // Widgets need a QApplication to exist before any test slot runs.
    QApplication app(argc, argv);
    ParameterTransferTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ParameterTransferTest.moc"
