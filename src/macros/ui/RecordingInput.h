#pragma once
// The input of a recording, for the macro page and the fire macro editor: the source that hears the
// user's keys and buttons (the desktop's where the platform has one, the window's own events elsewhere),
// the guard that keeps typed keys from the window's controls while a desktop source records, and the
// buttons whose own clicks start and stop a recording and so are never part of a macro.
//
// The keyboard ends a recording with Esc pressed while one of the editor's windows is active: that Esc
// is the stop key, not a key of the macro (an Esc typed into another program is recorded as usual, and
// the one-key dialog inserts an Esc into a macro).
//
// A recording may end inside a report of its source (the macro is full): stop() ends the listening at
// once and deletes the sources only once control is back in the event loop, so a source whose signal
// is still running is never deleted under it.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "macros/ui/InputSource.h"

class QWidget;

namespace kqm::macros::ui {

class PictureButton;

class RecordingInput : public QObject {
    Q_OBJECT
public:
    /// Makes the source of a recording; empty for the default (desktop-wide where possible).
    using SourceFactory = std::function<std::unique_ptr<InputSource>(QObject* parent)>;

    explicit RecordingInput(QObject* parent = nullptr);
    ~RecordingInput() override;

    void setSourceFactory(SourceFactory factory) { sourceFactory_ = std::move(factory); }
    /// A button whose clicks start or stop a recording: the left button is muted while the pointer is on it.
    void addRecordButton(PictureButton& button);

    /// Starts listening: the factory's source, or the desktop's; the window's events when that source
    /// cannot listen. Starting while listening changes nothing.
    void start();
    /// Stops listening at once: nothing is reported after it returns. The sources are disconnected and
    /// deleted later, so this may run inside a report of the source itself.
    void stop();
    [[nodiscard]] bool listening() const { return source_ != nullptr; }
    /// True when the running source hears the whole desktop.
    [[nodiscard]] bool desktopWide() const;

    /// True when the pointer is on a record button for the transition being reported: by the buttons'
    /// enter and leave events for the window's own source, by the pointer's place on the desktop for a
    /// desktop source, which may report a press before or after the window handles the pointer's moves.
    [[nodiscard]] bool pointerOnRecordButton() const;

    /// The virtual key that ends a recording from the editor's window: Esc.
    static constexpr std::uint8_t kStopKey = 0x1B;

signals:
    /// The source's reports, while listening; the stop key pressed in the editor's window is not one.
    void keyChanged(std::uint8_t virtualKey, bool down, quint64 timeMs);
    /// Esc was pressed in the editor's window: the recording should stop.
    void stopKeyPressed();
    void buttonChanged(std::uint8_t buttonBit, bool down, quint64 timeMs);

private:
    void report(std::uint8_t virtualKey, bool down, quint64 timeMs);
    void dispose(QPointer<InputSource>& source);

    SourceFactory sourceFactory_;
    QPointer<InputSource> source_;
    QPointer<InputSource> keyGuard_;
    std::vector<QPointer<QWidget>> recordButtons_;  ///< their captions, which take the pointer
    bool pointerEntered_ = false;                   ///< the last enter or leave event of a record button was an enter
};

}  // namespace kqm::macros::ui
