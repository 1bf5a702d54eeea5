// The Advanced page in the window: what its level rows, AIM bar and rapid-fire fields show of an image,
// what their clicks change in the engineer page's controls, and what reaches the mouse with Apply.

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "app/EngineerPage.h"
#include "app/TForm1.h"
#include "config/DataBuf.h"
#include "config/FactoryImages.h"
#include "config/ParameterLayout.h"
#include "device/Sleeper.h"
#include "device/VirtualTransport.h"
#include "fire/ui/RapidFireFields.h"
#include "lighting/ui/AdvancedPage.h"
#include "lighting/ui/TForm4.h"
#include "skin/LanguageTables.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"
#include "skin/ui/StepBar.h"

using namespace kqm;

namespace {

/// Factory image 1 with DataBuf changed by `change` (its checksums kept sound).
config::DeviceImage imageWith(const std::function<void(config::DataBuf&)>& change) {
    config::DeviceImage image = config::factoryImage(1);
    config::DataBuf buf;
    (void)buf.loadFromImage(image);
    change(buf);
    buf.storeToImage(image);
    return image;
}

QString lit(const skin::StepBar& bar) {
    QString steps;
    for (int k = 1; k <= bar.steps(); ++k) {
        steps += skin::SkinPictures::shownName(bar.step(k)) == QStringLiteral("Bar2_E") ? QLatin1Char('#')
                                                                                        : QLatin1Char('.');
    }
    return steps;
}

}  // namespace

class AdvancedPageTest : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<device::VirtualMouse> mouse_;
    std::unique_ptr<device::VirtualTransport> transport_;
    device::CountingSleeper sleeper_;
    std::unique_ptr<app::TForm1> window_;
    QStringList messages_;

    void start(const config::DeviceImage& image) {
        mouse_ = std::make_shared<device::VirtualMouse>(image);
        transport_ = std::make_unique<device::VirtualTransport>();
        transport_->addMouse(mouse_);
        messages_.clear();
        window_ = std::make_unique<app::TForm1>(*transport_, sleeper_);
        window_->setMessageHandler([this](const QString& text) { messages_ << text; });
        window_->DevTimer().stop();
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        window_->languageButtonClicked(3);
        window_->DevTimerTimer();
        QVERIFY(!window_->noDeviceView());
        window_->switchPage(skin::PageId::Advanced);
    }
    [[nodiscard]] lighting::ui::AdvancedPage& page() const { return window_->advancedPage(); }
    [[nodiscard]] config::ui::CpiControls cpi() const { return window_->engineerPage().cpiControls(); }
    template <class W = QLabel>
    [[nodiscard]] W* child(const QString& name) const {
        W* found = window_->findChild<W*>(name);
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }
    void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton, {}, QPoint(3, 3)); }
    [[nodiscard]] int levels() const { return cpi().levelCount->currentIndex() + 2; }
    [[nodiscard]] int current() const { return cpi().currentLevel->currentIndex() + 1; }
    void setLevels(int count) { cpi().levelCount->setCurrentIndex(count - 2); }

private slots:
    void cleanup() { window_.reset(); }

    void factoryLevelsAreDrawn() {
        start(config::factoryImage(1));
        QCOMPARE(levels(), 6);
        QCOMPARE(current(), 2);
        QCOMPARE(skin::SkinPictures::shownName(child(QStringLiteral("Img_DPI2"))), QStringLiteral("CbS_E"));
        QCOMPARE(skin::SkinPictures::shownName(child(QStringLiteral("Img_DPI1"))), QStringLiteral("CbS_D"));
        QCOMPARE(child(QStringLiteral("lbl_DPI5Value"))->text(), QStringLiteral("4800"));
        QCOMPARE(lit(page().valueBar(5)), QStringLiteral(".........#."));  // single-step style
        QVERIFY(page().levelEnabled(6));
        QVERIFY(!page().levelEnabled(7));
    }

    void levelLabelsAddAndRemoveLevels() {
        start(config::factoryImage(1));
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
        click(QStringLiteral("Img_DPI3"));
        QCOMPARE(current(), 3);
        page().CurrentDPI_OnClick(6);
        QCOMPARE(current(), 3);
        const int before = cpi().levels[5].value->currentIndex();
        page().DPIValue_OnClick(6, 1);
        QCOMPARE(cpi().levels[5].value->currentIndex(), before);
        // Two levels hide the engineer controls of levels 3 .. 7 and keep their values.
        setLevels(2);
        QVERIFY(!cpi().levels[2].value->isVisibleTo(&window_->engineerPage()));
        QCOMPARE(cpi().levels[5].value->currentIndex(), before);
        setLevels(7);
        QCOMPARE(current(), 7);
    }

    void barStylesLightOneOrAllSteps() {
        start(config::factoryImage(1));
        QTest::mouseClick(page().valueBar(3).step(5), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(cpi().levels[2].value->currentIndex(), 4);
        QCOMPARE(child(QStringLiteral("lbl_DPI3Value"))->text(), QStringLiteral("1600"));
        QCOMPARE(lit(page().valueBar(3)), QStringLiteral("....#......"));
        window_->generalConfig().dpiLedStatus = 0;
        page().redraw();
        QCOMPARE(lit(page().valueBar(3)), QStringLiteral("#####......"));
    }

    void aimLevelComesFromTheLastAimKeyButton() {
        start(imageWith([](config::DataBuf& buf) {
            const std::array<std::uint8_t, 3> office{0x0A, 0x03, 0x00}, game{0x0A, 0x05, 0x00};
            std::copy(office.begin(), office.end(), &buf.at(0x040 + 3 * 3));
            std::copy(game.begin(), game.end(), &buf.at(0x05B + 3 * 1));
        }));
        QCOMPARE(window_->state().aimLevel, 5);
        QCOMPARE(child(QStringLiteral("lbl_AIMKeyValue"))->text(), QStringLiteral("2000"));
        QCOMPARE(lit(page().aimBar()), QStringLiteral(".....#....."));
        // A click on step 3: 1000 reaches both AIM key buttons with Apply.
        QTest::mouseClick(page().aimBar().step(3), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(cpi().aimKeyValue->currentIndex(), 2);
        click(QStringLiteral("Btn_Apply_2"));
        QVERIFY(messages_.isEmpty());
        QCOMPARE(mouse_->memory()[0x040 + 3 * 3 + 1], std::uint8_t{0x02});
        QCOMPARE(mouse_->memory()[0x05B + 3 * 1 + 1], std::uint8_t{0x02});
    }

    void aimLevelWithoutAnAimKeySaysSo() {
        start(config::factoryImage(1));
        QTest::mouseClick(page().aimBar().step(4), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(messages_, QStringList{QStringLiteral("Please select a AIM Key in Profile!")});
        QCOMPARE(window_->state().aimLevel, 0);
        QCOMPARE(cpi().aimKeyValue->currentIndex(), 0);
        QCOMPARE(lit(page().aimBar()), QStringLiteral("#.........."));
    }

    void colourOfTheMcuLampComesFromTheDialog() {
        start(imageWith([](config::DataBuf& buf) { buf.at(0x000) &= 0x7F; }));  // the MCU lamp
        page().setColourChooser([](const QColor&) { return std::optional<QColor>(QColor(255, 128, 0)); });
        click(QStringLiteral("lbl_DPI2Col"));
        const auto controls = cpi();
        const auto& rgb = controls.levels[1].rgb;
        QCOMPARE(rgb[0]->text(), QStringLiteral("255"));
        QCOMPARE(rgb[1]->text(), QStringLiteral("128"));
        QCOMPARE(rgb[2]->text(), QStringLiteral("0"));
        QVERIFY(child(QStringLiteral("cs_DPI2Col"))->styleSheet().contains(QStringLiteral("#ff8000")));
    }

    void paletteOfTheNormalLampComesFromThePicker() {
        start(imageWith([](config::DataBuf& buf) { buf.at(0x000) |= 0x80; }));  // the normal lamp
        const int before = cpi().levels[0].colour->currentIndex();
        click(QStringLiteral("lbl_DPI1Col"));
        auto* picker = window_->findChild<lighting::ui::TForm4*>(QStringLiteral("TForm4"));
        QVERIFY(picker != nullptr);
        QVERIFY(!picker->isModal());
        QTest::mouseClick(picker->findChild<skin::SkinLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
        QCOMPARE(cpi().levels[0].colour->currentIndex(), before);  // nothing picked, nothing changed
        click(QStringLiteral("lbl_DPI1Col"));
        picker = window_->findChild<lighting::ui::TForm4*>(QStringLiteral("TForm4"));
        QVERIFY(picker != nullptr);
        QTest::mouseClick(picker->findChild<skin::SkinLabel*>(QStringLiteral("lbl_DPI4Col")), Qt::LeftButton);
        QCOMPARE(picker->pickedPaletteIndex(), 3);
        QTest::mouseClick(picker->findChild<skin::SkinLabel*>(QStringLiteral("Btn_Confirm")), Qt::LeftButton);
        QCOMPARE(cpi().levels[0].colour->currentIndex(), 3);
        QVERIFY(child(QStringLiteral("cs_DPI1Col"))->styleSheet().contains(QStringLiteral("#0000ff")));
    }

    void levelChangesReachTheMouse() {
        start(config::factoryImage(1));
        const auto before = mouse_->memory();
        click(QStringLiteral("lbl_DPI7"));                                                 // seven levels
        QTest::mouseClick(page().valueBar(7).step(11), Qt::LeftButton, {}, QPoint(3, 3));  // 6400
        click(QStringLiteral("Img_DPI3"));
        click(QStringLiteral("Btn_Apply_2"));
        QVERIFY(messages_.isEmpty());
        window_->DevTimerTimer();
        window_->Btn_Read_0Click();
        const auto& memory = mouse_->memory();
        QCOMPARE(memory[0x002], std::uint8_t{7});
        QCOMPARE(memory[0x006 + 6], std::uint8_t{10});
        QCOMPARE(memory[0x030], std::uint8_t{2});
        QCOMPARE(memory[0x031], std::uint8_t{0xFD});
        // Nothing else of the first section changed but its checksum.
        for (std::size_t at = 0; at < 0x02F; ++at) {
            if (at != 0x002 && at != 0x006 + 6) QCOMPARE(memory[at], before[at]);
        }
        QCOMPARE(current(), 3);
        QCOMPARE(levels(), 7);
    }

    void rapidFireFieldsFollowTheEngineerControls() {
        start(imageWith([](config::DataBuf& buf) { buf.at(0x0F2) = 0x00; }));
        auto* count = child<QLineEdit>(QStringLiteral("Edt_Repeat1"));
        auto* interval = child<QLineEdit>(QStringLiteral("Edt_DelayTime1"));
        const auto& engineer = window_->engineerPage().controls();
        QCOMPARE(count->text(), QStringLiteral("1"));  // as the mouse holds it
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(count, &leaving);
        QCOMPARE(count->text(), QStringLiteral("2"));
        QCOMPARE(engineer.fireCount->currentIndex(), 0);
        count->setFocus();
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("200"));
        QCOMPARE(count->text(), QStringLiteral("127"));
        QCOMPARE(engineer.fireCount->currentText(), QStringLiteral("127"));
        interval->setFocus();
        interval->selectAll();
        QTest::keyClicks(interval, QStringLiteral("300"));
        QCOMPARE(interval->text(), QStringLiteral("255"));
        QCOMPARE(engineer.fireTime->text(), QStringLiteral("255"));
        engineer.fireCount->setCurrentIndex(3);
        QCOMPARE(count->text(), QStringLiteral("5"));
        click(QStringLiteral("Btn_Apply_2"));
        QCOMPARE(mouse_->memory()[0x0F2], std::uint8_t{4});
        QCOMPARE(mouse_->memory()[0x0F8], std::uint8_t{255});
    }
};

QTEST_MAIN(AdvancedPageTest)
#include "AdvancedPageTest.moc"
