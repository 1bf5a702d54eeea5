/*
 * Returns an X11 raw input source only in builds with X11 recording, on the xcb platform, and only
 * if a trial start succeeded. The source is stopped again before return; in all other cases the
 * result is nullptr.
 */
#include "macros/ui/DesktopInputSource.h"

#include <QGuiApplication>

#if KQM_X11_RECORDING
#include "macros/ui/X11RawInputSource.h"
#endif

namespace kqm::macros::ui {

std::unique_ptr<InputSource> makeDesktopInputSource([[maybe_unused]] QObject* parent) {
#if KQM_X11_RECORDING
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto source = std::make_unique<X11RawInputSource>(parent);
    if (!source->start()) return nullptr;
    source->stop();
    return source;
#else
    return nullptr;
#endif
}

}  // namespace kqm::macros::ui
