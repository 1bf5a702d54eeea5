#include "macros/ui/ReleaseChoice.h"

#include <QLabel>
#include <QRadioButton>

#include "skin/ui/SkinLabel.h"
#include "skin/ui/SkinPictures.h"

namespace kqm::macros::ui {

ReleaseChoice::ReleaseChoice(const std::array<ReleaseChoiceNames, 2>& names, const skin::SkinPictures& pictures,
                             QWidget* page)
    : QObject(page), pictures_(pictures) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        faces_[k] = new QLabel(page);
        faces_[k]->setObjectName(QLatin1String(names[k].face));
        faces_[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels_[k] = new skin::SkinLabel(page);
        labels_[k]->setObjectName(QLatin1String(names[k].label));
        labels_[k]->setCursor(Qt::PointingHandCursor);
        labels_[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        radios_[k] = new QRadioButton(page);
        radios_[k]->setObjectName(QLatin1String(names[k].radio));
        radios_[k]->hide();
        connect(labels_[k], &skin::SkinLabel::clicked, this, [this, k] { setMode(modeOf(k)); });
    }
}

void ReleaseChoice::setMode(ReleaseMode mode) {
    for (std::size_t k = 0; k < radios_.size(); ++k) {
        const bool chosen = modeOf(k) == mode;
        radios_[k]->setChecked(chosen);
        pictures_.show(faces_[k], chosen ? QStringLiteral("RdS_E") : QStringLiteral("RdS_D"));
    }
}

ReleaseMode ReleaseChoice::mode() const { return radios_[0]->isChecked() ? ReleaseMode::Stop : ReleaseMode::Continue; }

}  // namespace kqm::macros::ui
