#include "skin/ui/Compositing.h"

#include <QByteArray>
#include <QGuiApplication>

#if KQM_SKIN_XLIB
#include <X11/Xlib.h>
#endif

namespace kqm::skin {
namespace {

#if KQM_SKIN_XLIB
/// A compositing manager owns the selection _NET_WM_CM_S<screen> of the screen it composites.
bool x11Composites() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const QByteArray name = QByteArrayLiteral("_NET_WM_CM_S") + QByteArray::number(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.constData(), True);
    const bool owned = selection != 0 && XGetSelectionOwner(display, selection) != 0;
    XCloseDisplay(display);
    return owned;
}
#endif

}  // namespace

bool desktopComposites() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) return true;
    // Drawn into images only: what the window paints, alpha included, is what is seen.
    if (platform == QLatin1String("offscreen")) return true;
#if KQM_SKIN_XLIB
    if (platform == QLatin1String("xcb")) return x11Composites();
#endif
    return false;
}

}  // namespace kqm::skin
