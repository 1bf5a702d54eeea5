// The Advanced page in the whole window: its level changes reach the mouse with Apply and come back with
// a read.

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <memory>
#include <optional>

#include "app/TForm1.h"
#include "config/FactoryImages.h"
#include "lighting/ui/AdvancedPage.h"
#include "shell/ui/EngineerPage.h"
#include "skin/ui/StepBar.h"
#include "support/WindowOnVirtualMouse.h"

using namespace kqm;

// Clicks through the Advanced page in the whole window, applies, reads back, and checks both the
// virtual mouse's bytes and the controls.
class AdvancedPageWindowTest : public QObject {
    Q_OBJECT

private:
    // Made by start() and dropped after each test in cleanup().
    std::unique_ptr<testing::WindowOnVirtualMouse> fixture_;

    void start(const config::DeviceImage& image) {
        fixture_ = std::make_unique<testing::WindowOnVirtualMouse>();
        QVERIFY(fixture_->open(image));
        fixture_->window->switchPage(shell::ui::PageId::Advanced);
    }
    [[nodiscard]] app::TForm1* window() const { return fixture_->window.get(); }
    [[nodiscard]] lighting::ui::AdvancedPage& page() const { return window()->advancedPage(); }
    [[nodiscard]] config::ui::CpiControls cpi() const { return window()->engineerPage().cpiControls(); }
    [[nodiscard]] QLabel* child(const QString& name) const {
        auto* found = window()->findChild<QLabel*>(name);
        // qFatal ends the whole run, not only the current test.
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }
    void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton, {}, QPoint(3, 3)); }
    // Index 0 stands for two levels, so index 5 reads as 7.
    [[nodiscard]] int levels() const { return cpi().levelCount->currentIndex() + 2; }
    // Index 2 reads as level 3.
    [[nodiscard]] int current() const { return cpi().currentLevel->currentIndex() + 1; }

private slots:
    void cleanup() { fixture_.reset(); }

    void levelChangesReachTheMouse() {
        start(config::factoryImage(1));
        // This is a copy, because const auto drops the reference, so the untouched bytes can be
        // compared later.
        const auto before = fixture_->mouse->memory();
        click(QStringLiteral("lbl_DPI7"));                                                 // seven levels
        QTest::mouseClick(page().valueBar(7).step(11), Qt::LeftButton, {}, QPoint(3, 3));  // 6400
        click(QStringLiteral("Img_DPI3"));
        // Stubs the colour dialog, so the colour click gets orange without any dialog to answer.
        page().setColourChooser([](const QColor&) { return std::optional<QColor>(QColor(255, 128, 0)); });
        click(QStringLiteral("lbl_DPI4Col"));  // the factory images carry the MCU lamp
        click(QStringLiteral("Btn_Apply_2"));
        QVERIFY(fixture_->messages.isEmpty());
        window()->DevTimerTimer();
        window()->Btn_Read_0Click();
        const auto& memory = fixture_->mouse->memory();
        // Level 7's value sits at 0x006 plus its zero-based index 6, and clicking step 11 stored
        // 10 there.
        QCOMPARE(memory[0x002], std::uint8_t{7});
        QCOMPARE(memory[0x006 + 6], std::uint8_t{10});
        QCOMPARE(memory[0x030], std::uint8_t{2});
        QCOMPARE(memory[0x031], std::uint8_t{0xFD});
        const std::array<std::uint8_t, 3> orange{255, 128, 0};
        // Each level has three colour bytes starting at 0x01A, which puts level 4 at 0x01A + 9.
        QVERIFY(std::equal(orange.begin(), orange.end(), memory.begin() + 0x01A + 3 * 3));
        // Nothing else of the first section changed but its checksum.
        for (std::size_t at = 0; at < 0x02F; ++at) {
            // Only the bytes asserted above may differ, and 0x030 and 0x031 lie past the loop's
            // range.
            const bool changed = at == 0x002 || at == 0x006 + 6 || (at >= 0x01A + 9 && at < 0x01A + 12);
            if (!changed) QCOMPARE(memory[at], before[at]);
        }
        // These are checked after the read, so the controls show what came back from the mouse.
        QCOMPARE(current(), 3);
        QCOMPARE(levels(), 7);
    }
};

QTEST_MAIN(AdvancedPageWindowTest)
#include "AdvancedPageWindowTest.moc"
