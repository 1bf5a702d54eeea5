#include "app/Fonts.h"

#include <QFont>
#include <QStringList>
#include <array>

namespace kqm::app {

namespace {
struct Substitute {
    const char* family;
    const char* standIns;
};
constexpr std::array<Substitute, 3> kSubstitutes{{
    {"Microsoft YaHei", "Noto Sans CJK SC,Noto Sans SC,WenQuanYi Micro Hei,DejaVu Sans"},
    {"Microsoft JhengHei", "Noto Sans CJK TC,Noto Sans TC,WenQuanYi Micro Hei,DejaVu Sans"},
    {"Arial Narrow", "Liberation Sans Narrow,Noto Sans,DejaVu Sans Condensed,DejaVu Sans"},
}};
}  // namespace

void installFontSubstitutes() {
    for (const auto& s : kSubstitutes) {
        if (QFont::substitutes(QString::fromLatin1(s.family)).isEmpty()) {
            QFont::insertSubstitutions(QString::fromLatin1(s.family),
                                       QString::fromLatin1(s.standIns).split(QLatin1Char(',')));
        }
    }
}

}  // namespace kqm::app
