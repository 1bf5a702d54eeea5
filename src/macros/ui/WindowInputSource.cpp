#include "macros/ui/WindowInputSource.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <array>

#include "keys/ui/VirtualKeys.h"

namespace kqm::macros::ui {
namespace {

struct ButtonBit {
    Qt::MouseButton button;
    std::uint8_t bit;
};
constexpr std::array<ButtonBit, 5> kButtonBits{{
    {Qt::LeftButton, 0x01},
    {Qt::RightButton, 0x02},
    {Qt::MiddleButton, 0x04},
    {Qt::ForwardButton, 0x08},  // X button 2
    {Qt::BackButton, 0x10},     // X button 1
}};

}  // namespace

std::uint8_t macroButtonBit(Qt::MouseButton button) {
    for (const auto& entry : kButtonBits) {
        if (entry.button == button) return entry.bit;
    }
    return 0;
}

WindowInputSource::~WindowInputSource() { stop(); }

bool WindowInputSource::start() {
    if (!listening_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
        listening_ = true;
    }
    return listening_;
}

void WindowInputSource::stop() {
    if (!listening_) return;
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
    listening_ = false;
}

bool WindowInputSource::eventFilter(QObject* watched, QEvent* event) {
    // Every input event reaches a top-level window first and then travels through its widgets; taking
    // it at the window counts it once.
    if (!listening_ || !watched->isWindowType()) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const std::uint8_t vk = keys::ui::virtualKeyOf(*key);
            if (vk != 0) emit keyChanged(vk, event->type() == QEvent::KeyPress, key->timestamp());
            return true;
        }
        case QEvent::ShortcutOverride: return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const std::uint8_t bit = macroButtonBit(mouse->button());
            if (bit != 0) emit buttonChanged(bit, event->type() != QEvent::MouseButtonRelease, mouse->timestamp());
            return false;
        }
        default: return false;
    }
}

}  // namespace kqm::macros::ui
