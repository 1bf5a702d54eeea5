// The Advanced page on a stand-in window: what its level rows, AIM bar and rapid-fire fields show of an
// image, what their clicks change in the parameter values the engineer page shows, and what Apply makes of
// them in the image.

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "config/ParameterLayout.h"
#include "lighting/ui/LightingPages.h"
#include "lighting/ui/TForm4.h"
#include "skin/LanguageTables.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"
#include "skin/ui/StepBar.h"
#include "support/StepBarText.h"

using namespace kqm;

// Each slot builds a fresh fixture from an image with start, and cleanup drops it afterwards, so
// slots share no widgets or state.
class AdvancedPageTest : public QObject {
    Q_OBJECT

private:
    // Owns the pages and the shell for the current slot; it is null between slots.
    std::unique_ptr<testing::LightingPages> fixture_;

    // Opens the fixture on the Advanced page and fails the slot if loading the image needed any
    // repair.
    void start(const config::DeviceImage& image) {
        fixture_ = std::make_unique<testing::LightingPages>(image, shell::ui::PageId::Advanced);
        QVERIFY(!fixture_->repairs.any());  // the image is taken whole, as a read of the mouse
    }
    [[nodiscard]] testing::FakeShell* window() const { return &fixture_->shell; }
    [[nodiscard]] lighting::ui::AdvancedPage& page() const { return *fixture_->advanced; }
    [[nodiscard]] config::ui::CpiControls cpi() const { return fixture_->engineer->cpiControls(); }
    // Finds a control by object name anywhere under the shell. If the control is missing, the
    // whole run stops with qFatal instead of returning null.
    template <class W = QLabel>
    [[nodiscard]] W* child(const QString& name) const {
        W* found = window()->findChild<W*>(name);
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Clicks at (3, 3) in the control's own coordinates.
    void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton, {}, QPoint(3, 3)); }
    // The level count list starts at two levels, so index 0 means 2 levels and index 4 reads as 6.
    [[nodiscard]] int levels() const { return cpi().levelCount->currentIndex() + 2; }
    // The current level list is read as 1-based, so index 1 is level 2.
    [[nodiscard]] int current() const { return cpi().currentLevel->currentIndex() + 1; }
    void setLevels(int count) { cpi().levelCount->setCurrentIndex(count - 2); }

private slots:
    void cleanup() { fixture_.reset(); }

    void factoryLevelsAreDrawn() {
        start(config::factoryImage(1));
        QCOMPARE(levels(), 6);
        QCOMPARE(current(), 2);
        // The current level's mark shows CbS_E, and other enabled levels show CbS_D.
        QCOMPARE(skin::SkinPictures::shownName(child(QStringLiteral("Img_DPI2"))), QStringLiteral("CbS_E"));
        QCOMPARE(skin::SkinPictures::shownName(child(QStringLiteral("Img_DPI1"))), QStringLiteral("CbS_D"));
        QCOMPARE(child(QStringLiteral("lbl_DPI5Value"))->text(), QStringLiteral("4800"));
        // litSteps draws a bar's eleven steps as characters, with # for each lit step.
        QCOMPARE(testing::litSteps(page().valueBar(5)), QStringLiteral(".........#."));  // single-step style
        // With six levels enabled, level 6 is enabled and level 7 is not.
        QVERIFY(page().levelEnabled(6));
        QVERIFY(!page().levelEnabled(7));
    }

    void levelLabelsAddAndRemoveLevels() {
        start(config::factoryImage(1));
        // From the rows below: clicking the label just past the last enabled level adds it (4,
        // click 5, gives 5). Clicking the last enabled label removes it (4, click 4, gives 3), but
        // never below two (2, click 2, stays 2). Any other label leaves the count as it is (4,
        // click 6, stays 4).
        struct Case {
            int levelsBefore;
            int clicked;
            int levelsAfter;
        };
        const Case cases[] = {
            {4, 5, 5}, {4, 6, 4}, {4, 4, 3}, {4, 2, 4}, {2, 2, 2}, {2, 1, 2}, {7, 7, 6}, {6, 7, 7}, {3, 3, 2},
        };
        for (const Case& c : cases) {
            setLevels(c.levelsBefore);
            // The current level is reset to 1 before each click, so the check that follows proves
            // the page moved it to the new top level.
            cpi().currentLevel->setCurrentIndex(0);
            click(QStringLiteral("lbl_DPI%1").arg(c.clicked));
            QCOMPARE(levels(), c.levelsAfter);
            QCOMPARE(current(), c.levelsAfter);  // the highest enabled level is the current one
            QCOMPARE(skin::SkinPictures::shownName(child(QStringLiteral("Img_DPI%1").arg(c.levelsAfter))),
                     QStringLiteral("CbS_E"));
        }
    }

    void marksAndBarsOfDisabledLevelsDoNothing() {
        start(config::factoryImage(1));
        setLevels(4);
        // Clicking an enabled level's mark makes that level current. Level 6 lies beyond the four
        // enabled levels, so its mark and value calls change nothing.
        click(QStringLiteral("Img_DPI3"));
        QCOMPARE(current(), 3);
        page().CurrentDPI_OnClick(6);
        QCOMPARE(current(), 3);
        // levels is 0-based, so levels[5] is level 6.
        const int before = cpi().levels[5].value->currentIndex();
        page().DPIValue_OnClick(6, 1);
        QCOMPARE(cpi().levels[5].value->currentIndex(), before);
        // Two levels hide the engineer controls of levels 3 .. 7 and keep their values.
        setLevels(2);
        QVERIFY(!cpi().levels[2].value->isVisibleTo(fixture_->engineer));
        QCOMPARE(cpi().levels[5].value->currentIndex(), before);
        // Raising the count to seven makes level 7 current, because the highest enabled level is
        // the current one.
        setLevels(7);
        QCOMPARE(current(), 7);
    }

    void barStylesLightOneOrAllSteps() {
        start(config::factoryImage(1));
        // On level 3's bar, step 5 selects value index 4 and lights the fifth character, shown as
        // 1600.
        QTest::mouseClick(page().valueBar(3).step(5), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(cpi().levels[2].value->currentIndex(), 4);
        QCOMPARE(child(QStringLiteral("lbl_DPI3Value"))->text(), QStringLiteral("1600"));
        QCOMPARE(testing::litSteps(page().valueBar(3)), QStringLiteral("....#......"));
        // With dpiLedStatus at 0, a redraw lights every step up to the value instead of that step
        // alone.
        window()->generalConfig().dpiLedStatus = 0;
        page().redraw();
        QCOMPARE(testing::litSteps(page().valueBar(3)), QStringLiteral("#####......"));
    }

    void aimLevelComesFromTheLastAimKeyButton() {
        // Writes two three-byte codes with the same first byte but second bytes 3 and 5. The AIM
        // level read back is 5, taken from the later button.
        start(testing::imageWith([](config::DataBuf& buf) {
            const std::array<std::uint8_t, 3> office{0x0A, 0x03, 0x00}, game{0x0A, 0x05, 0x00};
            std::copy(office.begin(), office.end(), &buf.at(0x040 + 3 * 3));
            std::copy(game.begin(), game.end(), &buf.at(0x05B + 3 * 1));
        }));
        QCOMPARE(window()->state().aimLevel, 5);
        // Level 5 shows as 2000 and lights character 5 counting from 0, which is the sixth step.
        QCOMPARE(child(QStringLiteral("lbl_AIMKeyValue"))->text(), QStringLiteral("2000"));
        QCOMPARE(testing::litSteps(page().aimBar()), QStringLiteral(".....#....."));
        // A click on step 3: 1000 reaches both AIM key buttons with Apply.
        QTest::mouseClick(page().aimBar().step(3), Qt::LeftButton, {}, QPoint(3, 3));
        // Step 3 selects list index 2, and Apply writes it as the second byte of both AIM key
        // codes.
        QCOMPARE(cpi().aimKeyValue->currentIndex(), 2);
        const auto& image = fixture_->apply();
        QVERIFY(window()->messages.isEmpty());
        QCOMPARE(image[0x040 + 3 * 3 + 1], std::uint8_t{0x02});
        QCOMPARE(image[0x05B + 3 * 1 + 1], std::uint8_t{0x02});
        // A level chosen in the engineer page's AIM list is the AIM level as well, and the bar shows it.
        cpi().aimKeyValue->setCurrentIndex(6);
        emit cpi().aimKeyValue->activated(6);
        QCOMPARE(window()->state().aimLevel, 6);
        QCOMPARE(testing::litSteps(page().aimBar()), QStringLiteral("......#...."));
    }

    void aimLevelWithoutAnAimKeySaysSo() {
        start(config::factoryImage(1));
        // The factory image holds no AIM key code, so a bar click only shows the message. The
        // level and the list stay at 0, and the bar relights index 0.
        QTest::mouseClick(page().aimBar().step(4), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(window()->messages, QStringList{QStringLiteral("Please select a AIM Key in Profile!")});
        QCOMPARE(window()->state().aimLevel, 0);
        QCOMPARE(cpi().aimKeyValue->currentIndex(), 0);
        QCOMPARE(testing::litSteps(page().aimBar()), QStringLiteral("#.........."));
    }

    void colourOfTheMcuLampComesFromTheDialog() {
        // Clearing the top bit of the first byte selects the lamp that takes free colours. The
        // chooser set here answers 255, 128, 0 whatever the starting colour.
        start(testing::imageWith([](config::DataBuf& buf) { buf.at(0x000) &= 0x7F; }));  // the MCU lamp
        page().setColourChooser([](const QColor&) { return std::optional<QColor>(QColor(255, 128, 0)); });
        click(QStringLiteral("lbl_DPI2Col"));
        const auto controls = cpi();
        const auto& rgb = controls.levels[1].rgb;
        QCOMPARE(rgb[0]->text(), QStringLiteral("255"));
        QCOMPARE(rgb[1]->text(), QStringLiteral("128"));
        QCOMPARE(rgb[2]->text(), QStringLiteral("0"));
        // The swatch's style sheet carries the same colour in hex.
        QVERIFY(child(QStringLiteral("cs_DPI2Col"))->styleSheet().contains(QStringLiteral("#ff8000")));
    }

    void paletteOfTheNormalLampComesFromThePicker() {
        // Setting that bit instead makes a colour click open the non-modal TForm4 picker, which
        // picks a palette index.
        start(testing::imageWith([](config::DataBuf& buf) { buf.at(0x000) |= 0x80; }));  // the normal lamp
        const int before = cpi().levels[0].colour->currentIndex();
        click(QStringLiteral("lbl_DPI1Col"));
        auto* picker = window()->findChild<lighting::ui::TForm4*>(QStringLiteral("TForm4"));
        QVERIFY(picker != nullptr);
        QVERIFY(!picker->isModal());
        // Confirming without a pick leaves the index alone. The picker is looked up again after
        // the second click, so the check holds whether the page reuses it or makes a new one.
        QTest::mouseClick(picker->findChild<skin::SkinLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
        QCOMPARE(cpi().levels[0].colour->currentIndex(), before);  // nothing picked, nothing changed
        click(QStringLiteral("lbl_DPI1Col"));
        picker = window()->findChild<lighting::ui::TForm4*>(QStringLiteral("TForm4"));
        QVERIFY(picker != nullptr);
        // In the picker, lbl_DPI4Col is palette index 3, counted from 0; Confirm copies that index
        // into level 1's colour list.
        QTest::mouseClick(picker->findChild<skin::SkinLabel*>(QStringLiteral("lbl_DPI4Col")), Qt::LeftButton);
        QCOMPARE(picker->pickedPaletteIndex(), 3);
        QTest::mouseClick(picker->findChild<skin::SkinLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
        QCOMPARE(cpi().levels[0].colour->currentIndex(), 3);
        QVERIFY(child(QStringLiteral("cs_DPI1Col"))->styleSheet().contains(QStringLiteral("#0000ff")));
    }

    void rapidFireFieldsFollowTheEngineerControls() {
        // A zero count byte reads as 1 in the field, and leaving the field raises it to 2 while
        // the engineer list stays at index 0. Later, index 3 shows as 5 and Apply stores 4.
        start(testing::imageWith([](config::DataBuf& buf) { buf.at(0x0F2) = 0x00; }));
        auto* count = child<QLineEdit>(QStringLiteral("Edt_Repeat1"));
        auto* interval = child<QLineEdit>(QStringLiteral("Edt_DelayTime1"));
        const auto& engineer = fixture_->engineer->controls();
        QCOMPARE(count->text(), QStringLiteral("1"));  // as the mouse holds it
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(count, &leaving);
        QCOMPARE(count->text(), QStringLiteral("2"));
        QCOMPARE(engineer.fireCount->currentIndex(), 0);
        count->setFocus();
        count->selectAll();
        // Typed values above the range are clamped, 200 to 127 for the count and 300 to 255 for
        // the interval, and each reaches the engineer control at once.
        QTest::keyClicks(count, QStringLiteral("200"));
        QCOMPARE(count->text(), QStringLiteral("127"));
        QCOMPARE(engineer.fireCount->currentText(), QStringLiteral("127"));
        interval->setFocus();
        interval->selectAll();
        QTest::keyClicks(interval, QStringLiteral("300"));
        QCOMPARE(interval->text(), QStringLiteral("255"));
        QCOMPARE(engineer.fireTime->text(), QStringLiteral("255"));
        // A change in the engineer list updates the field in the other direction as well.
        engineer.fireCount->setCurrentIndex(3);
        QCOMPARE(count->text(), QStringLiteral("5"));
        const auto& image = fixture_->apply();
        QCOMPARE(image[0x0F2], std::uint8_t{4});
        QCOMPARE(image[0x0F8], std::uint8_t{255});
    }
};

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because this Q_OBJECT
// class is declared in the .cpp file.
QTEST_MAIN(AdvancedPageTest)
#include "AdvancedPageTest.moc"
