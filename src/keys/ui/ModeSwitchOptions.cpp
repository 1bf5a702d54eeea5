/*
 * Manages the three mode switch options, each one bit of the DataBuf byte at kSwitchMethods
 * (option n uses bit n - 1). The constructor makes an indicator picture and a clickable caption
 * per option on the page. A caption click either flips the bound check box, whose toggled signal
 * then writes the bit through setOption, or writes the bit directly when there is no box; every
 * write ends by redrawing the indicator from the bit. applyLayout places, styles and shows the
 * options from the layout section, and refresh redraws the indicators after DataBuf changes. The
 * third option is shown only on the game page, when the general config offers gun functions and
 * the layout enables it.
 */
#include "keys/ui/ModeSwitchOptions.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>

#include "config/ParameterLayout.h"
#include "editor/EditorState.h"
#include "skin/ComposedTexts.h"
#include "skin/LayoutReader.h"
#include "skin/ui/LayoutColors.h"
#include "skin/ui/SkinLabel.h"

namespace kqm::keys::ui {
namespace {

// Keeps the option table and the layout's bit count the same size.
static_assert(ModeSwitchOptions::kCount == config::layout::kSwitchMethodCount);

struct OptionSpec {
    const char* textKey;
    const char* layoutStem;
};
constexpr std::array<OptionSpec, ModeSwitchOptions::kCount> kOptions{{
    {"Str700", "ComboKey1"},
    {"Str701", "ComboKey2"},
    {"Str702", "ComboKey3"},
}};

// n is 1-based, e.g. option 3 reads kOptions[2].
const OptionSpec& spec(int n) { return kOptions[static_cast<std::size_t>(n - 1)]; }
std::size_t index(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

ModeSwitchOptions::ModeSwitchOptions(shell::ui::EditorShell& shell, QWidget* page)
    : QObject(page), shell_(shell), page_(page) {
    for (int n = 1; n <= kCount; ++n) {
        auto* indicator = new QLabel(page);
        indicator->setObjectName(QStringLiteral("Img_ComboKey%1").arg(n));
        // The indicator lets the mouse through; the caption, created later and laid over it, takes
        // the click.
        indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Every indicator starts as the disabled picture until refresh or a write redraws it.
        shell.pictures().show(indicator, QStringLiteral("CbS_D"));
        auto* caption = new skin::SkinLabel(page);
        caption->setObjectName(QStringLiteral("IB_ComboKey%1").arg(n));
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // n is captured by value, so each caption toggles its own option.
        connect(caption, &skin::SkinLabel::clicked, this, [this, n] { IB_ComboKeyClick(n); });
        indicators_[index(n)] = indicator;
        captions_[index(n)] = caption;
    }
}

void ModeSwitchOptions::bindCheckBoxes(const CheckBoxes& boxes) {
    boxes_ = boxes;
    for (int n = 1; n <= kCount; ++n)
        connect(checkBox(n), &QCheckBox::toggled, this, [this, n](bool checked) { setOption(n, checked); });
}

QCheckBox* ModeSwitchOptions::checkBox(int n) const { return boxes_[index(n)]; }

void ModeSwitchOptions::IB_ComboKeyClick(int n) {
    // Any open menu is hidden before the option changes.
    shell_.HideAllMenu();
    if (QCheckBox* box = checkBox(n)) {
        // The write happens in the box's toggled handler, not here.
        box->setChecked(!box->isChecked());
    } else {
        setOption(n, !optionOn(n));
    }
}

bool ModeSwitchOptions::optionOn(int n) const {
    // Option n reads bit n - 1, e.g. option 2 tests bit 1.
    return config::testBit(shell_.state().dataBuf.at(config::layout::kSwitchMethods), static_cast<unsigned>(n - 1));
}

void ModeSwitchOptions::setOption(int n, bool on) {
    // The option is in DataBuf at once; the next write takes it from the box again.
    std::uint8_t& methods = shell_.state().dataBuf.at(config::layout::kSwitchMethods);
    const auto bit = static_cast<unsigned>(n - 1);
    if (on) {
        config::setBit(methods, bit);
    } else {
        config::clearBit(methods, bit);
    }
    showIndicator(n);
}

void ModeSwitchOptions::showIndicator(int n) {
    shell_.pictures().show(indicators_[index(n)], optionOn(n) ? QStringLiteral("CbS_E") : QStringLiteral("CbS_D"));
}

void ModeSwitchOptions::refresh() {
    for (int n = 1; n <= kCount; ++n) showIndicator(n);
}

bool ModeSwitchOptions::gunOptionShown(shell::ui::PageId page) const {
    // The option is placed only when its layout enables it, so the page rule asks the layout too.
    skin::LayoutReader reader(shell_.layoutDocument(), shell_.layoutSection());
    // All three conditions must hold; on the office page the result is always false.
    return page == shell::ui::PageId::Game && shell_.generalConfig().offersGunFunctions() &&
           reader.enabled(spec(3).layoutStem);
}

void ModeSwitchOptions::showForPage(shell::ui::PageId page) {
    // On other pages the options keep their visibility.
    if (page != shell::ui::PageId::Office && page != shell::ui::PageId::Game) return;
    const bool shown = gunOptionShown(page);
    // Index 2 is option 3, the only option whose visibility depends on the page.
    indicators_[2]->setVisible(shown);
    captions_[2]->setVisible(shown);
}

void ModeSwitchOptions::applyLayout() {
    skin::LayoutReader reader(shell_.layoutDocument(), shell_.layoutSection());
    QFont font = shell_.languageFont();
    // One point below group C's size, at least 1: 9 gives 8, and 0 or 1 gives 1.
    font.setPointSize(std::max(reader.fontSize('C') - 1, 1));
    const auto c = reader.color("Color_C");
    const auto lookup = shell_.textLookup();
    for (int n = 1; n <= kCount; ++n) {
        QLabel* indicator = indicators_[index(n)];
        skin::SkinLabel* caption = captions_[index(n)];
        caption->setFont(font);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, skin::toQColor(c));
        caption->setPalette(palette);
        caption->setText(QString::fromStdString(skin::modeSwitchOptionText(lookup, spec(n).textKey)));
        // The leading blanks leave room for the indicator; a narrow font gets the rest as indent.
        const int blanks = QFontMetrics(font).horizontalAdvance(QStringLiteral("     "));
        // E.g. an indicator 16 wide with blanks 15 pixels wide gives indent 16 + 6 - 15 = 7;
        // blanks wider than the indicator plus 6 give 0.
        caption->setIndent(std::max(0, indicator->width() + 6 - blanks));
        // An option with no enabled position in the layout stays hidden and is not moved.
        const auto at = reader.enabledPosition(spec(n).layoutStem);
        bool shown = at.has_value();
        if (at) {
            indicator->move(at->x, at->y);
            caption->adjustSize();
            // The caption starts 2 pixels above the indicator and is at least 4 pixels taller,
            // e.g. 18 for a 14-pixel indicator.
            caption->setGeometry(at->x, at->y - 2, caption->width(),
                                 std::max(caption->height(), indicator->height() + 4));
        }
        // Option 3 also needs the gun rule for the page currently shown.
        if (n == 3) shown = shown && gunOptionShown(shell_.currentPage());
        indicator->setVisible(shown);
        caption->setVisible(shown);
    }
}

}  // namespace kqm::keys::ui
