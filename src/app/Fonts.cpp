#include "app/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QStringList>
#include <array>
#include <future>
#include <mutex>

namespace kqm::app {

namespace {
struct Substitute {
    const char* family;
    const char* standIns;
    const char* cjkFaces;  ///< for Chinese letters in this family's text, in the same weight
};
constexpr std::array<Substitute, 3> kSubstitutes{{
    {"Microsoft YaHei", "Noto Sans CJK SC,Noto Sans SC,WenQuanYi Micro Hei,DejaVu Sans",
     "Noto Sans CJK SC,Noto Sans SC,WenQuanYi Micro Hei"},
    {"Microsoft JhengHei", "Noto Sans CJK TC,Noto Sans TC,WenQuanYi Micro Hei,DejaVu Sans",
     "Noto Sans CJK TC,Noto Sans TC,WenQuanYi Micro Hei"},
    {"Arial Narrow", "Liberation Sans Narrow,Noto Sans,DejaVu Sans Condensed,DejaVu Sans",
     "Noto Sans CJK SC,Noto Sans SC,WenQuanYi Micro Hei"},
}};

std::mutex configurationLock;
std::shared_future<void> configuration;
}  // namespace

void installFontSubstitutes() {
    for (const auto& s : kSubstitutes) {
        // Only a family with no substitutions yet gets them, so a second call, or one set
        // beforehand, is left untouched.
        if (QFont::substitutes(QString::fromLatin1(s.family)).isEmpty()) {
            QFont::insertSubstitutions(QString::fromLatin1(s.family),
                                       QString::fromLatin1(s.standIns).split(QLatin1Char(',')));
        }
    }
}

QFont fontForLanguage(const QString& family) {
    // A list of families is looked up family by family, without the substitutes of the first: they follow it.
    QStringList families{family};
    families << QFont::substitutes(family);
    for (const auto& s : kSubstitutes) {
        if (family == QLatin1String(s.family)) families << QString::fromLatin1(s.cjkFaces).split(QLatin1Char(','));
    }
    families.removeDuplicates();
    QFont font(family);
    font.setFamilies(families);
    font.setWeight(QFont::Normal);
    return font;
}

void startFontConfiguration() {
    const std::lock_guard lock(configurationLock);
    if (configuration.valid()) return;
    configuration = std::async(std::launch::async, [] { (void)FcInit(); }).share();
}

void waitForFontConfiguration() {
    std::shared_future<void> started;
    {
        const std::lock_guard lock(configurationLock);
        started = configuration;
    }
    if (started.valid()) started.wait();
}

}  // namespace kqm::app
