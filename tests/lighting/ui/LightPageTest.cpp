// The Light page on a stand-in window: what its switches, modes and rows show of an image, what their
// clicks change in the parameter values the engineer page's lighting controls show, and what Apply makes
// of them in the image.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "lighting/ui/LightingPages.h"
#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"
#include "skin/ui/StepBar.h"
#include "support/StepBarText.h"

using namespace kqm;

// Each slot builds its own window through start, and cleanup drops it, so no click or language
// choice carries over from one slot to the next.
class LightPageTest : public QObject {
    Q_OBJECT

private:
    // Owns the window and its pages; it is empty between slots.
    std::unique_ptr<testing::LightingPages> fixture_;

    // Must be the first call of each slot, because every helper below dereferences fixture_.
    void start(const config::DeviceImage& image) {
        fixture_ = std::make_unique<testing::LightingPages>(image, shell::ui::PageId::Light);
        QVERIFY(!fixture_->repairs.any());  // the image is taken whole, as a read of the mouse
    }
    [[nodiscard]] testing::FakeShell& window() const { return fixture_->shell; }
    [[nodiscard]] lighting::ui::LightPage& page() const { return *fixture_->light; }
    // Fetched anew on each call. A copy keeps the same edit and combo pointers, and
    // keyModeColourComesFromTheDialog relies on that after its second click.
    [[nodiscard]] config::ui::LightControls light() const { return fixture_->engineer->lightControls(); }
    // Searches the whole window by object name. qFatal ends the run instead of failing one check,
    // so a renamed control cannot slip by as a null pointer.
    [[nodiscard]] QWidget* child(const QString& name) const {
        auto* found = window().findChild<QWidget*>(name);
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }
    // The control must be a QLabel; for any other widget qobject_cast yields null.
    [[nodiscard]] QString picture(const QString& name) const {
        return skin::SkinPictures::shownName(qobject_cast<QLabel*>(child(name)));
    }
    // Clicks at (3, 3) from the control's top-left corner, where QTest would otherwise click the
    // centre.
    void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton, {}, QPoint(3, 3)); }
    // p counts from 1, as in step(1) of theNormalLampHidesTheMcuControls.
    void clickStep(skin::StepBar& row, int p) { QTest::mouseClick(row.step(p), Qt::LeftButton, {}, QPoint(3, 3)); }

private slots:
    // QtTest calls this after each slot, pass or fail, so a failed slot still destroys its window.
    void cleanup() { fixture_.reset(); }

    // With the factory image the MCU lamp layout is active: all seven modes are offered and mode 2
    // is the chosen one.
    void factoryImageShowsTheMcuLamp() {
        start(config::factoryImage(1));
        QVERIFY(page().mcuLayout());
        QVERIFY(child(QStringLiteral("lbl_LCPIOn"))->isVisible());
        for (int n = 1; n <= 7; ++n) QVERIFY(child(QStringLiteral("lbl_MCULEDMode%1").arg(n))->isVisible());
        QCOMPARE(picture(QStringLiteral("Img_MCULEDMode2")), QStringLiteral("RdS_E"));
        QCOMPARE(picture(QStringLiteral("Img_MCULEDMode1")), QStringLiteral("RdS_D"));
        QCOMPARE(picture(QStringLiteral("Img_LEDOn")), QStringLiteral("RdS_E"));
        QCOMPARE(picture(QStringLiteral("Img_SaveKeyMode")), QStringLiteral("RdS_E"));
        // One character per step, '#' lit and '.' dark. The step row has 8 steps and the count row
        // 10, and here only step 2 and step 7 are lit.
        QCOMPARE(testing::litSteps(page().stepRow()), QStringLiteral(".#......"));
        QCOMPARE(testing::litSteps(page().countRow()), QStringLiteral("......#..."));
        // Clearing dpiLedStatus and redrawing turns the single lit step into a bar lit up to it:
        // ".#......" becomes "##......", and step 7 of the count row becomes "#######...".
        window().generalConfig().dpiLedStatus = 0;
        page().redraw();
        QCOMPARE(testing::litSteps(page().stepRow()), QStringLiteral("##......"));
        QCOMPARE(testing::litSteps(page().countRow()), QStringLiteral("#######..."));
    }

    void rowsSetTheEngineerEdits() {
        start(config::factoryImage(1));
        // Position 5 of the count row stands for 8 LEDs, which the check of byte 0x003 confirms as
        // 13 - 8 = 5.
        clickStep(page().countRow(), 5);
        QCOMPARE(light().ledCount->text(), QStringLiteral("8"));
        // Position 1 of the step row is step 0, and the row then lights that position alone.
        clickStep(page().stepRow(), 1);
        QCOMPARE(light().mcuStep->text(), QStringLiteral("0"));
        QCOMPARE(testing::litSteps(page().stepRow()), QStringLiteral("#......."));
        // The label's number counts from 1 and the combo index from 0, so mode 5 is index 4. The
        // chosen picture moves from mode 2 to mode 5.
        click(QStringLiteral("lbl_MCULEDMode5"));
        QCOMPARE(light().mcuCurrentMode->currentIndex(), 4);
        QCOMPARE(picture(QStringLiteral("Img_MCULEDMode5")), QStringLiteral("RdS_E"));
        QCOMPARE(picture(QStringLiteral("Img_MCULEDMode2")), QStringLiteral("RdS_D"));
        // Apply writes the engineer controls back into the shell's image, and the reference stays
        // tied to that image.
        const auto& memory = fixture_->apply();
        // An empty message list means Apply raised no warning for these values.
        QVERIFY(window().messages.isEmpty());
        QCOMPARE(memory[0x003] >> 4, 5);              // 13 - 8 LEDs
        QCOMPARE(memory[0x003] & 0x0F, 0x08);         // the scan bit and bits 0..2 kept
        QCOMPARE(memory[0x032], std::uint8_t{0x05});  // mode 5, step 0, lamp on
        QCOMPARE(memory[0x033], std::uint8_t{0xFA});
    }

    void switchesCheckTheEngineerRadios() {
        start(config::factoryImage(1));
        // The key mode combo is usable only while the key mode is saved.
        auto* keyMode = window().findChild<QComboBox*>(QStringLiteral("cb_KeyMode"));
        QVERIFY(keyMode->isEnabled());
        // NoSave checks the engineer radio, resets the combo to its first entry and disables it,
        // and the pictures swap from Save to NoSave.
        click(QStringLiteral("lbl_NoSaveKeyMode"));
        QVERIFY(light().noSave.set->isChecked());
        QCOMPARE(keyMode->currentIndex(), 0);
        QVERIFY(!keyMode->isEnabled());
        QCOMPARE(picture(QStringLiteral("Img_NoSaveKeyMode")), QStringLiteral("RdS_E"));
        QCOMPARE(picture(QStringLiteral("Img_SaveKeyMode")), QStringLiteral("RdS_D"));
        // Save enables the combo again and leaves it at index 0.
        click(QStringLiteral("lbl_SaveKeyMode"));
        QVERIFY(keyMode->isEnabled());
        QCOMPARE(keyMode->currentIndex(), 0);
        // Three switches go off in one go; their bits in byte 0x000 and the lamp bit in 0x032 are
        // checked after Apply.
        click(QStringLiteral("lbl_LEDOff"));
        click(QStringLiteral("lbl_MCPIOff"));
        click(QStringLiteral("lbl_LCPIOff"));
        QVERIFY(light().ledOff.set->isChecked());
        const auto& memory = fixture_->apply();
        QCOMPARE(memory[0x000] & 0x0D, 0x00);  // M+CPI, L+CPI off, key mode saved
        QCOMPARE(memory[0x032] & 0x08, 0x08);  // lamp off
    }

    // A mouse in the game mode whose key mode is not to be kept any more starts in the office mode.
    void noSaveWritesTheOfficeMode() {
        start(testing::imageWith([](config::DataBuf& buf) {
            buf.at(0x000) &= static_cast<std::uint8_t>(~0x08);  // the key mode is kept
            buf.at(0x034) = 0x80;                               // game mode
            buf.at(0x035) = 0x7F;
        }));
        // NoSave on this image must clear the game mode on Apply: bit 0x08 of byte 0x000 is set
        // again, 0x034 goes from 0x80 to 0x00, and 0x035 goes from 0x7F to 0xFF.
        click(QStringLiteral("lbl_NoSaveKeyMode"));
        const auto& memory = fixture_->apply();
        QCOMPARE(memory[0x000] & 0x08, 0x08);
        QCOMPARE(memory[0x034], std::uint8_t{0x00});
        QCOMPARE(memory[0x035], std::uint8_t{0xFF});
    }

    // With 0x85 in byte 0x004, exactly modes 2 and 7 must be visible and the other five hidden.
    void onlyTheEnabledModesShow() {
        start(testing::imageWith([](config::DataBuf& buf) { buf.at(0x004) = 0x85; }));
        for (int n = 1; n <= 7; ++n) {
            QCOMPARE(child(QStringLiteral("lbl_MCULEDMode%1").arg(n))->isVisible(), n == 2 || n == 7);
        }
        // Mode 1 is not enabled, so its combo entry shows dashes, while entry 6, which is mode 7,
        // carries caption 56 of the engineer page.
        QCOMPARE(light().mcuCurrentMode->itemText(0), QStringLiteral("------"));
        QCOMPARE(light().mcuCurrentMode->itemText(6), fixture_->engineer->caption(56));
    }

    void theNormalLampHidesTheMcuControls() {
        // Bit 0x80 of byte 0x000 selects the normal lamp: the MCU labels, the step rows and the
        // mode list hide, and the mode colour buttons show instead.
        start(testing::imageWith([](config::DataBuf& buf) { buf.at(0x000) |= 0x80; }));
        QVERIFY(!page().mcuLayout());
        QVERIFY(!child(QStringLiteral("lbl_LCPIOn"))->isVisible());
        QVERIFY(!child(QStringLiteral("lbl_MCULEDMode2"))->isVisible());
        QVERIFY(!page().countRow().step(1)->isVisible());
        QVERIFY(child(QStringLiteral("IB_Mode1Color"))->isVisible());
        const auto& memory = fixture_->apply();
        QCOMPARE(memory[0x004], std::uint8_t{0xFF});
        QCOMPARE(memory[0x032] & 0xF7, 0x01);  // mode 1, step 0
    }

    void keyModeColourComesFromTheDialog() {
        start(testing::imageWith([](config::DataBuf& buf) { buf.at(0x000) |= 0x80; }));
        // The chooser stands in for the colour dialog. It gets the current colour and returns the
        // picked one, or an empty optional when cancelled.
        page().setColourChooser([](const QColor&) { return std::optional<QColor>(QColor(255, 0, 127)); });
        click(QStringLiteral("IB_Mode1Color"));
        // One copy of the controls serves both clicks, since the pointers inside it do not change.
        const auto controls = light();
        // keyModeRgb holds mode 1's red, green and blue at indexes 0 to 2, and mode 2's edits
        // follow them.
        QCOMPARE(controls.keyModeRgb[0]->text(), QStringLiteral("255"));
        QCOMPARE(controls.keyModeRgb[1]->text(), QStringLiteral("0"));
        QCOMPARE(controls.keyModeRgb[2]->text(), QStringLiteral("127"));
        // The swatch shows the same colour in hex: 255, 0 and 127 give ff, 00 and 7f.
        QVERIFY(child(QStringLiteral("cs_Mode1Color"))->styleSheet().contains(QStringLiteral("#ff007f")));
        // An empty optional plays the part of a cancelled dialog.
        page().setColourChooser([](const QColor&) { return std::optional<QColor>{}; });
        click(QStringLiteral("IB_Mode2Color"));
        QCOMPARE(controls.keyModeRgb[3]->text(), QStringLiteral("255"));  // cancelled: as read
    }

    // Each clickable area without visible text must meet four rules in each of the three
    // languages. It needs a non-blank accessible name and must carry its number where it has one.
    // The name must differ from its own name in every language shown before, and from every other
    // area's name in the same language.
    void everyOptionIsNamedInTheWindowLanguage() {
        start(config::factoryImage(1));
        // The page's clickable areas without text, each with the number its name must say (the mode's, or
        // the one printed under a step), if any.
        struct Area {
            QString name;
            // Empty when the area has no number to check.
            QString number;
        };
        std::vector<Area> areas;
        // The eight on/off switches, which have no number.
        for (const char* stem :
             {"LEDOn", "LEDOff", "MCPIOn", "MCPIOff", "LCPIOn", "LCPIOff", "SaveKeyMode", "NoSaveKeyMode"}) {
            areas.push_back({QStringLiteral("lbl_") + QLatin1String(stem), {}});
        }
        // The seven mode labels, numbered 1 to 7.
        for (int n = 1; n <= 7; ++n) areas.push_back({QStringLiteral("lbl_MCULEDMode%1").arg(n), QString::number(n)});
        for (int m = 1; m <= 2; ++m) areas.push_back({QStringLiteral("IB_Mode%1Color").arg(m), {}});
        // Step images take their number from the label of the same stem, so Img_MCULEDNum_3 must
        // say what lbl_MCULEDNum_3 prints.
        for (auto [stem, steps] : {std::pair{"MCULEDStep_", 8}, std::pair{"MCULEDNum_", 10}}) {
            for (int p = 1; p <= steps; ++p) {
                const QString number =
                    qobject_cast<QLabel*>(child(QStringLiteral("lbl_%1%2").arg(stem).arg(p)))->text();
                areas.push_back({QStringLiteral("Img_%1%2").arg(stem).arg(p), number});
            }
        }
        std::vector<QStringList> earlier;  // the names in the languages shown before
        // Language 3 comes first, so languages 1 and 2 are each checked against all the lists
        // before them.
        for (int language : {3, 1, 2}) {
            window().setLanguage(language);
            QStringList names;
            for (const auto& [name, number] : areas) {
                const QString said = child(name)->accessibleName();
                QVERIFY2(!said.trimmed().isEmpty(), qPrintable(name));
                // Only the digits count, in order. "Mode 5" yields "5", while a name holding a
                // further digit, such as "5 of 7", yields "57" and fails.
                if (!number.isEmpty()) {
                    QString digits;
                    for (QChar c : said) {
                        if (c.isDigit()) digits += c;
                    }
                    QCOMPARE(digits, number);
                }
                // names.size() is this area's index, since names grows in step with areas. Each
                // earlier list is compared at the same area, so a name left untranslated fails.
                for (const QStringList& before : earlier) QVERIFY2(before[names.size()] != said, qPrintable(said));
                names << said;
            }
            // Two areas with the same name in one language would make the set smaller than the
            // list.
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());  // no two options alike
            earlier.push_back(names);
        }
    }
};

QTEST_MAIN(LightPageTest)
#include "LightPageTest.moc"
