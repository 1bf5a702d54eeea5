#pragma once
// Keys and mouse buttons of the whole X11 desktop, whichever window has the focus. The source opens its
// own connection to the X server and listens to XInput2's raw events on the root window: they carry the
// user's physical presses and releases of every keyboard and mouse, are delivered to any client that
// asks, and neither grab nor take anything away from the window that gets the input. Raw events carry
// no auto-repeat, so a held key reports one press and one release.

#include <memory>

#include "macros/ui/InputSource.h"

namespace kqm::macros::ui {

class X11RawInputSource : public InputSource {
    Q_OBJECT
public:
    explicit X11RawInputSource(QObject* parent = nullptr);
    ~X11RawInputSource() override;

    /// Connects to the display of $DISPLAY and selects the raw events; false without a display or
    /// without XInput 2. Starting a started source changes nothing.
    [[nodiscard]] bool start() override;
    /// Closes the connection, which drops the selection with it.
    void stop() override;
    [[nodiscard]] bool desktopWide() const override { return true; }

private:
    struct Connection;

    void readEvents();

    std::unique_ptr<Connection> connection_;
};

}  // namespace kqm::macros::ui
