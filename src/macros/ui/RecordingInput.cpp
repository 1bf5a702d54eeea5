#include "macros/ui/RecordingInput.h"

#include <QApplication>
#include <QCursor>

#include "macros/ui/DesktopInputSource.h"
#include "macros/ui/PictureButton.h"
#include "macros/ui/WindowInputSource.h"
#include "skin/ui/SkinLabel.h"

namespace kqm::macros::ui {

RecordingInput::RecordingInput(QObject* parent) : QObject(parent) {}

RecordingInput::~RecordingInput() { stop(); }

void RecordingInput::addRecordButton(PictureButton& button) {
    recordButtons_.emplace_back(button.label());
    connect(&button, &PictureButton::hovered, this, [this](bool inside) { pointerEntered_ = inside; });
}

void RecordingInput::start() {
    if (listening()) return;
    std::unique_ptr<InputSource> source = sourceFactory_ ? sourceFactory_(this) : makeDesktopInputSource(this);
    if (!source || !source->start()) {
        source = std::make_unique<WindowInputSource>(this);
        (void)source->start();  // listening to the window cannot fail while the application runs
    } else if (source->desktopWide()) {
        // Keys typed into the editor reach the desktop source too; the window must not act on them
        // (Enter or Space on a focused button). The guard swallows them and reports to nobody.
        auto guard = std::make_unique<WindowInputSource>(this);
        (void)guard->start();
        keyGuard_ = guard.release();  // owned as a child, deleted by stop() or with this object
    }
    source->setParent(this);
    connect(source.get(), &InputSource::keyChanged, this, &RecordingInput::report);
    connect(source.get(), &InputSource::buttonChanged, this, &RecordingInput::buttonChanged);
    source_ = source.release();  // owned as a child, deleted by stop() or with this object
}

void RecordingInput::report(std::uint8_t virtualKey, bool down, quint64 timeMs) {
    // A desktop source hears the Esc the editor's window gets too: while one of the editor's windows is
    // active the key goes to it, so the Esc is the user's stop and neither its press nor its release is
    // part of the macro.
    if (virtualKey == kStopKey && QApplication::activeWindow() != nullptr) {
        if (down) emit stopKeyPressed();
        return;
    }
    emit keyChanged(virtualKey, down, timeMs);
}

void RecordingInput::stop() {
    dispose(source_);
    dispose(keyGuard_);
}

void RecordingInput::dispose(QPointer<InputSource>& source) {
    if (!source) return;
    InputSource* stopped = source;
    source = nullptr;
    disconnect(stopped, nullptr, this, nullptr);
    stopped->stop();
    // This may run inside the source's own signal, which still uses the source once the receivers
    // have returned.
    stopped->deleteLater();
}

bool RecordingInput::desktopWide() const { return source_ && source_->desktopWide(); }

bool RecordingInput::pointerOnRecordButton() const {
    // The window's own events come in order: the last enter or leave of a button is where the pointer was
    // at the press. A desktop source reads the press on a connection of its own, before or after the
    // window handles the pointer's moves, so the desktop is asked where its pointer is now (on X11 a round
    // trip to the server) and which of the editor's controls lies there, a window of another program in
    // front counting.
    if (!source_ || !source_->desktopWide()) return pointerEntered_;
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under == nullptr) return false;
    for (const auto& label : recordButtons_) {
        if (label && label == under && label->isVisible()) return true;
    }
    return false;
}

}  // namespace kqm::macros::ui
