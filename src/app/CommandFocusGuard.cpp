#include "app/CommandFocusGuard.h"

#include <QApplication>
#include <QFocusEvent>

namespace kqm::app {

namespace {
constexpr const char* kWritesMouse = "kqmWritesMouse";

/// Visible and enabled: it can hold the focus and the user sees where it is.
bool canHoldFocus(const QWidget* widget) { return widget != nullptr && widget->isVisible() && widget->isEnabled(); }
}  // namespace

void CommandFocusGuard::markWritesMouse(QWidget* command) {
    if (command != nullptr) command->setProperty(kWritesMouse, true);
}

bool CommandFocusGuard::writesMouse(const QWidget* widget) {
    return widget != nullptr && widget->property(kWritesMouse).toBool();
}

CommandFocusGuard::CommandFocusGuard(QWidget& window, std::function<QWidget*()> page)
    : QObject(&window), window_(window), page_(std::move(page)) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &CommandFocusGuard::focusChanged);
}

CommandFocusGuard::~CommandFocusGuard() { qApp->removeEventFilter(this); }

bool CommandFocusGuard::eventFilter(QObject* watched, QEvent* event) {
    // The reason of a focus change reaches the widget as its FocusIn, before focusChanged() is sent.
    if (event->type() == QEvent::FocusIn) lastReason_ = static_cast<QFocusEvent*>(event)->reason();
    return QObject::eventFilter(watched, event);
}

bool CommandFocusGuard::inWindow(const QWidget* widget) const {
    return widget != nullptr && widget->window() == &window_;
}

bool CommandFocusGuard::userPut(const QWidget* old, const QWidget* now) const {
    switch (lastReason_) {
        case Qt::MouseFocusReason: return true;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            // A Tab the user pressed comes from a widget they see (or from none, the first Tab); a focus
            // widget that was just hidden or disabled hands the focus on with the same reason.
            return old == nullptr || canHoldFocus(old);
        case Qt::ActiveWindowFocusReason:
            // Back to the window: only where the focus was when it left.
            return now == beforeLeaving_;
        default: return false;
    }
}

void CommandFocusGuard::focusChanged(QWidget* old, QWidget* now) {
    if (inWindow(old) && !inWindow(now)) {
        beforeLeaving_ = old;  // a dialog, a menu window or another program takes the focus
        return;
    }
    if (!inWindow(now)) return;
    if (lastReason_ == Qt::ActiveWindowFocusReason && now != beforeLeaving_ && canHoldFocus(beforeLeaving_)) {
        beforeLeaving_->setFocus(Qt::OtherFocusReason);  // where it was before the dialog opened
        return;
    }
    if (!writesMouse(now) || userPut(old, now)) return;
    sendBack(inWindow(old) ? old : beforeLeaving_.data());
}

void CommandFocusGuard::sendBack(QWidget* from) {
    if (canHoldFocus(from) && !writesMouse(from)) {
        from->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* page = page_ ? page_() : nullptr) page->setFocus(Qt::OtherFocusReason);
}

}  // namespace kqm::app
