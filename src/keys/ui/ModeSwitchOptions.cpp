#include "keys/ui/ModeSwitchOptions.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>

#include "config/DataBuf.h"
#include "skin/ComposedTexts.h"
#include "skin/LayoutReader.h"
#include "skin/ui/SkinLabel.h"

namespace kqm::keys::ui {
namespace {

constexpr std::size_t kModeSwitchByte = 0x001;

struct OptionSpec {
    const char* checkBox;
    unsigned bit;
    const char* textKey;
    const char* layoutStem;
};
constexpr std::array<OptionSpec, ModeSwitchOptions::kCount> kOptions{{
    {"cb_MidPress", 0, "Str700", "ComboKey1"},
    {"cb_CPIPress", 1, "Str701", "ComboKey2"},
    {"cb_GunPress", 2, "Str702", "ComboKey3"},
}};

const OptionSpec& spec(int n) { return kOptions[static_cast<std::size_t>(n - 1)]; }
std::size_t index(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

ModeSwitchOptions::ModeSwitchOptions(skin::EditorShell& shell, QWidget* page) : QObject(page), shell_(shell), page_(page) {
    for (int n = 1; n <= kCount; ++n) {
        auto* indicator = new QLabel(page);
        indicator->setObjectName(QStringLiteral("Img_ComboKey%1").arg(n));
        indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        shell.pictures().show(indicator, QStringLiteral("CbS_D"));
        auto* caption = new skin::SkinLabel(page);
        caption->setObjectName(QStringLiteral("IB_ComboKey%1").arg(n));
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(caption, &skin::SkinLabel::clicked, this, [this, n] { IB_ComboKeyClick(n); });
        indicators_[index(n)] = indicator;
        captions_[index(n)] = caption;
    }
}

QCheckBox* ModeSwitchOptions::checkBox(int n) {
    const QString name = QLatin1String(spec(n).checkBox);
    for (QCheckBox* box : shell_.findChildren<QCheckBox*>(name)) {
        if (box != standIns_[index(n)]) {
            if (watched_[index(n)] != box) {
                watched_[index(n)] = box;
                connect(box, &QCheckBox::toggled, this, [this, n](bool checked) { boxToggled(n, checked); });
            }
            return box;
        }
    }
    auto& standIn = standIns_[index(n)];
    if (!standIn) {
        standIn = new QCheckBox(page_);
        standIn->setObjectName(name);
        standIn->hide();
        connect(standIn, &QCheckBox::toggled, this, [this, n](bool checked) { boxToggled(n, checked); });
    }
    return standIn;
}

bool ModeSwitchOptions::usesStandIn(int n) { return checkBox(n) == standIns_[index(n)]; }

void ModeSwitchOptions::IB_ComboKeyClick(int n) {
    shell_.HideAllMenu();
    QCheckBox* box = checkBox(n);
    box->setChecked(!box->isChecked());
}

void ModeSwitchOptions::boxToggled(int n, bool checked) {
    std::uint8_t& methods = shell_.state().dataBuf.at(kModeSwitchByte);
    if (checked) {
        config::setBit(methods, spec(n).bit);
    } else {
        config::clearBit(methods, spec(n).bit);
    }
    showIndicator(n);
}

void ModeSwitchOptions::showIndicator(int n) {
    shell_.pictures().show(indicators_[index(n)], checkBox(n)->isChecked() ? QStringLiteral("CbS_E") : QStringLiteral("CbS_D"));
}

void ModeSwitchOptions::refresh() {
    const std::uint8_t methods = shell_.state().dataBuf.at(kModeSwitchByte);
    for (int n = 1; n <= kCount; ++n) {
        QCheckBox* box = checkBox(n);
        if (box == standIns_[index(n)]) {
            const QSignalBlocker blocker(box);
            box->setChecked(config::testBit(methods, spec(n).bit));
        }
        showIndicator(n);
    }
}

bool ModeSwitchOptions::gunOptionShown(skin::PageId page) {
    // The option is placed only when its layout enables it, so the page rule asks the layout too.
    skin::LayoutReader reader(shell_.layoutDocument(), shell_.layoutSection());
    return page == skin::PageId::Game && shell_.state().general.offersGunFunctions() && reader.enabled(spec(3).layoutStem);
}

void ModeSwitchOptions::showForPage(skin::PageId page) {
    if (page != skin::PageId::Office && page != skin::PageId::Game) return;
    const bool shown = gunOptionShown(page);
    indicators_[2]->setVisible(shown);
    captions_[2]->setVisible(shown);
}

void ModeSwitchOptions::applyLayout() {
    skin::LayoutReader reader(shell_.layoutDocument(), shell_.layoutSection());
    QFont font = shell_.languageFont();
    font.setPointSize(std::max(reader.fontSize('C') - 1, 1));
    const auto c = reader.color("Color_C");
    const auto lookup = shell_.textLookup();
    for (int n = 1; n <= kCount; ++n) {
        QLabel* indicator = indicators_[index(n)];
        skin::SkinLabel* caption = captions_[index(n)];
        caption->setFont(font);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, QColor(c.r, c.g, c.b));
        caption->setPalette(palette);
        caption->setText(QString::fromStdString(skin::modeSwitchOptionText(lookup, spec(n).textKey)));
        // The leading blanks leave room for the indicator; a narrow font gets the rest as indent.
        const int blanks = QFontMetrics(font).horizontalAdvance(QStringLiteral("     "));
        caption->setIndent(std::max(0, indicator->width() + 6 - blanks));
        const auto at = reader.enabledPosition(spec(n).layoutStem);
        bool shown = at.has_value();
        if (at) {
            indicator->move(at->x, at->y);
            caption->adjustSize();
            caption->setGeometry(at->x, at->y - 2, caption->width(), std::max(caption->height(), indicator->height() + 4));
        }
        if (n == 3) shown = shown && gunOptionShown(shell_.currentPage());
        indicator->setVisible(shown);
        caption->setVisible(shown);
    }
}

}  // namespace kqm::keys::ui
