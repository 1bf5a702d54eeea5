#pragma once
// Where a macro recording gets the user's keys and mouse buttons from. A source reports every key and
// button transition as it happens, with the time the desktop gave the event, on the window's thread.
// The recorder decides what becomes an event line; a source only translates and forwards.

#include <QObject>
#include <cstdint>

namespace kqm::macros::ui {

class InputSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Starts listening; false when the source cannot listen (nothing is reported then).
    [[nodiscard]] virtual bool start() = 0;
    /// Stops listening; no transition is reported after it returns.
    virtual void stop() = 0;
    /// True when keys and buttons reach the source while another window has the focus.
    [[nodiscard]] virtual bool desktopWide() const = 0;

signals:
    /// A key went down or up; window sources report the desktop's auto-repeat as further presses, raw
    /// desktop sources report none. `virtualKey` is the desktop virtual-key code
    /// (Windows numbering) of the key table; `timeMs` the event's time in milliseconds.
    void keyChanged(std::uint8_t virtualKey, bool down, quint64 timeMs);
    /// A mouse button went down or up. `buttonBit` is the macro events' own bit: 0x01 left, 0x02 right,
    /// 0x04 middle, 0x08 forward (X button 2), 0x10 backward (X button 1).
    void buttonChanged(std::uint8_t buttonBit, bool down, quint64 timeMs);
};

}  // namespace kqm::macros::ui
