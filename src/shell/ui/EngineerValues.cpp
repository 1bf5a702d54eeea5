/*
 * Moves parameter values between config::ParameterEdits and the engineer page's controls, in both
 * directions. showValues writes each optional field into its control and skips absent ones, using
 * small helpers for lists, number edits and radio pairs. valuesShown reads every control back. A
 * list without a choice gives -1, and an edit without a number or a radio pair with neither button
 * checked gives no value. Both functions walk the same groups of controls. Flat arrays hold three
 * parts per level or fire macro, indexed by 3 * i + part.
 */
#include "shell/ui/EngineerValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

#include "text/NumberRules.h"

namespace kqm::shell::ui {
namespace {

/// Selects an item; a value outside the list leaves the list without a choice.
void selectItem(QComboBox* box, int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); }

/// Selects an item and lets the list's change handlers run even when the item was chosen already.
void selectItemAndRun(QComboBox* box, int index) {
    // Unlike selectItem, an index outside the list is ignored here instead of clearing the choice.
    if (index < 0 || index >= box->count()) return;
    if (box->currentIndex() == index) {
        // setCurrentIndex on the item already current emits nothing, so the signal is emitted by
        // hand to run the handlers anyway.
        emit box->currentIndexChanged(index);
    } else {
        box->setCurrentIndex(index);
    }
}

void showNumber(QLineEdit* edit, int value) { edit->setText(QString::number(value)); }

// The text is converted to std::string, and text::numberValue decides which texts count as
// numbers.
std::optional<int> numberOf(const QLineEdit* edit) { return text::numberValue(edit->text().toStdString()); }

// True checks the pair's set button and false checks its clear button.
void showBit(const RadioPair& pair, bool set) { (set ? pair.set : pair.clear)->setChecked(true); }

// The optional overloads turn an absent value into a no-op, so showValues can pass every field
// straight through.
void showBit(const RadioPair& pair, const std::optional<bool>& set) {
    if (set) showBit(pair, *set);
}
void showNumber(QLineEdit* edit, const std::optional<int>& value) {
    if (value) showNumber(edit, *value);
}
void selectItem(QComboBox* box, const std::optional<int>& index) {
    if (index) selectItem(box, *index);
}

/// The bit a radio pair holds: none when neither button is checked.
std::optional<bool> bitOf(const RadioPair& pair) {
    // The set button is tested first, so if both buttons were checked the bit would read as true.
    if (pair.set->isChecked()) return true;
    if (pair.clear->isChecked()) return false;
    return std::nullopt;
}

}  // namespace

void showValues(const EngineerControls& c, const config::ParameterEdits& v) {
    // Each std::pair holds a pointer to a radio pair and a copy of its optional bit, so the four
    // plain flags share one loop.
    for (const auto& [pair, set] : {std::pair{&c.mCpi, v.ledSwitchByMCpi}, std::pair{&c.fireFn, v.fireFnWithFn},
                                    std::pair{&c.lCpi, v.ledModeByLCpi}, std::pair{&c.noSave, v.keyModeNotSaved}}) {
        showBit(*pair, set);
    }
    selectItem(c.sensor, v.sensorItem);
    // The set button of this pair stands for Normal; any other type checks the clear button.
    if (v.ledType) showBit(c.ledType, *v.ledType == config::LedType::Normal);
    // The values' switchMethods is indexed by the controls' count, so it needs at least as many
    // entries.
    for (std::size_t i = 0; i < c.switchMethods.size(); ++i) {
        if (v.switchMethods[i]) c.switchMethods[i]->setChecked(*v.switchMethods[i]);
    }
    // The count's handler refills the current level's list, also when the count is the one shown.
    if (v.levelCountItem) selectItemAndRun(c.levelCount, *v.levelCountItem);

    showBit(c.scan, v.threeLineScan);
    showNumber(c.ledCount, v.ledCount);  // none: the edit keeps its text
    for (std::size_t i = 0; i < c.mcuModes.size(); ++i) {
        if (v.mcuModes[i]) c.mcuModes[i]->setChecked(*v.mcuModes[i]);
    }
    showNumber(c.breathStep, v.breathStep);
    // levelRgb is flat: level i's three parts sit at 3 * i .. 3 * i + 2, so level 2 uses 6, 7 and
    // 8.
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
        selectItem(c.levels[i].value, v.levelValueItems[i]);
        selectItem(c.levels[i].colour, v.levelColourItems[i]);
        for (std::size_t part = 0; part < 3; ++part) showNumber(c.levels[i].rgb[part], v.levelRgb[3 * i + part]);
    }
    for (std::size_t i = 0; i < c.keyModeRgb.size(); ++i) showNumber(c.keyModeRgb[i], v.keyModeRgb[i]);
    // This runs after the level count, so the current level lands in the list that the count's
    // handler has just refilled.
    selectItem(c.currentLevel, v.currentLevel);

    // Only exactly true checks the box; false or absent leaves it as it is, so showValues never
    // unchecks it.
    if (v.norLedCpiBreath == true) c.norLedCpi->setChecked(true);
    selectItem(c.mcuCurrentMode, v.mcuModeItem);
    showNumber(c.mcuStep, v.mcuStep);
    showBit(c.ledOff, v.ledOff);
    selectItem(c.keyMode, v.keyModeItem);
    showNumber(c.vendorId, v.storedVendorId);
    showNumber(c.productId, v.storedProductId);

    for (std::size_t k = 0; k < c.fireMacros.size(); ++k) {
        // fireColours is flat like levelRgb: macro k's three parts sit at 3 * k .. 3 * k + 2.
        showNumber(c.fireMacros[k].yOffset, v.yOffsets[k]);
        for (std::size_t part = 0; part < 3; ++part)
            showNumber(c.fireMacros[k].colour[part], v.fireColours[3 * k + part]);
    }
    selectItem(c.fireCount, v.fireCountItem);
    showNumber(c.fireTime, v.fireTime);
}

// Reads the controls back in the same groups as showValues. List and check box fields are always
// set, while radio bits, ledType and numbers from edits may be absent.
config::ParameterEdits valuesShown(const EngineerControls& c) {
    config::ParameterEdits e;
    e.ledSwitchByMCpi = bitOf(c.mCpi);
    e.fireFnWithFn = bitOf(c.fireFn);
    e.ledModeByLCpi = bitOf(c.lCpi);
    e.keyModeNotSaved = bitOf(c.noSave);
    e.sensorItem = c.sensor->currentIndex();
    // With neither ledType button checked the field stays absent; the set button gives Normal and
    // the clear button gives Mcu.
    if (const auto normal = bitOf(c.ledType)) e.ledType = *normal ? config::LedType::Normal : config::LedType::Mcu;
    for (std::size_t i = 0; i < c.switchMethods.size(); ++i) e.switchMethods[i] = c.switchMethods[i]->isChecked();
    e.levelCountItem = c.levelCount->currentIndex();

    e.threeLineScan = bitOf(c.scan);
    e.ledCount = numberOf(c.ledCount);
    for (std::size_t i = 0; i < c.mcuModes.size(); ++i) e.mcuModes[i] = c.mcuModes[i]->isChecked();
    e.breathStep = numberOf(c.breathStep);
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
        e.levelValueItems[i] = c.levels[i].value->currentIndex();
        e.levelColourItems[i] = c.levels[i].colour->currentIndex();
        for (std::size_t part = 0; part < 3; ++part) e.levelRgb[3 * i + part] = numberOf(c.levels[i].rgb[part]);
    }
    for (std::size_t i = 0; i < c.keyModeRgb.size(); ++i) e.keyModeRgb[i] = numberOf(c.keyModeRgb[i]);
    e.currentLevel = c.currentLevel->currentIndex();

    // Read as a plain bool, so an unchecked box gives false, although showValues only ever checks
    // it.
    e.norLedCpiBreath = c.norLedCpi->isChecked();
    e.mcuModeItem = c.mcuCurrentMode->currentIndex();
    e.mcuStep = numberOf(c.mcuStep);
    e.ledOff = bitOf(c.ledOff);
    e.keyModeItem = c.keyMode->currentIndex();
    e.storedVendorId = numberOf(c.vendorId);
    e.storedProductId = numberOf(c.productId);

    for (std::size_t k = 0; k < c.fireMacros.size(); ++k) {
        e.yOffsets[k] = numberOf(c.fireMacros[k].yOffset);
        for (std::size_t part = 0; part < 3; ++part)
            e.fireColours[3 * k + part] = numberOf(c.fireMacros[k].colour[part]);
    }
    e.fireCountItem = c.fireCount->currentIndex();
    e.fireTime = numberOf(c.fireTime);
    return e;
}

}  // namespace kqm::shell::ui
