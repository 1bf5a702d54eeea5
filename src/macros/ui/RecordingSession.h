#pragma once
// One recording, for the macro page and the fire macro editor: the input it hears (RecordingInput: the
// desktop's or the window's events, the key guard, the record buttons whose clicks are left out, Esc as
// the stop key) and the recorder that turns each transition into event lines of the page's list.
//
// The page starts it on its own event list and gets every step back (rows to redraw, the macro full);
// it ends on stop(), which the page calls for Stop, for Esc (stopRequested) and for a full macro. stop()
// may run inside a report of the source: the source is deleted later.

#include <QObject>
#include <optional>

#include "macros/MacroRecorder.h"
#include "macros/ui/RecordingInput.h"

namespace kqm::macros::ui {

class RecordingSession : public QObject {
    Q_OBJECT
public:
    explicit RecordingSession(QObject* parent = nullptr);

    void setSourceFactory(RecordingInput::SourceFactory factory) { input_->setSourceFactory(std::move(factory)); }
    /// A button whose clicks start or stop a recording: its left-button clicks are never recorded.
    void addRecordButton(PictureButton& button) { input_->addRecordButton(button); }

    /// Starts recording into `lines`, which must outlive the recording. False, and nothing started, when
    /// the lines already fill the macro.
    [[nodiscard]] bool start(EventList& lines, const RecordingSetup& setup);
    /// Ends the recording at once; nothing is recorded after it returns.
    void stop();
    [[nodiscard]] bool recording() const { return recorder_.has_value(); }
    /// True when the running source hears the whole desktop, not only the editor's window.
    [[nodiscard]] bool desktopWide() const { return input_->desktopWide(); }

signals:
    /// Lines were added (`step.changed`) or the macro is full (`step.stop`: the page stops the recording).
    void recorded(const kqm::macros::RecordStep& step);
    /// Esc in the editor's window: the page ends the recording as its Stop does.
    void stopRequested();

private:
    void take(const RecordStep& step);

    RecordingInput* input_;
    std::optional<MacroRecorder> recorder_;
    EventList* lines_ = nullptr;
};

}  // namespace kqm::macros::ui
