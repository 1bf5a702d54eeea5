#pragma once
// Recording from the editor's own windows: the key and mouse events the toolkit delivers while one of
// them has the focus. It works on every desktop (Wayland included) but sees nothing another window
// receives. Keys are kept from the window's controls while recording, so typing cannot trigger them;
// mouse events pass on, so the Stop button still works.

#include "macros/ui/InputSource.h"

namespace kqm::macros::ui {

class WindowInputSource : public InputSource {
    Q_OBJECT
public:
    using InputSource::InputSource;
    ~WindowInputSource() override;

    [[nodiscard]] bool start() override;
    void stop() override;
    [[nodiscard]] bool desktopWide() const override { return false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool listening_ = false;
};

/// The macro events' bit of a toolkit mouse button, 0 for a button macros do not know.
[[nodiscard]] std::uint8_t macroButtonBit(Qt::MouseButton button);

}  // namespace kqm::macros::ui
