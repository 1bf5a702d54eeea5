#pragma once
// Keeps the keyboard focus off the commands that write the mouse (Read, Apply, Confirm, Confirm 1 .. 3,
// the engineer page's write and defaults, the fire page's Confirm) unless the user puts it there with
// Tab, Backtab or a click. Those commands are skinned captions that Enter and Space click: a focus that
// moved onto one by itself (its widget was hidden or disabled, the window came back from a dialog with
// its focus widget gone) made one stray key write the mouse and close the editor. Such a move is sent
// back to the widget the focus came from, else to the page shown. When the window is activated again
// (a dialog or another program closed), the focus returns to the widget that held it before.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kqm::app {

class CommandFocusGuard : public QObject {
    Q_OBJECT
public:
    /// Marks a control as a command that writes the mouse.
    static void markWritesMouse(QWidget* command);
    [[nodiscard]] static bool writesMouse(const QWidget* widget);

    /// Guards the focus within `window`; `page` gives the page shown, where a refused focus goes when the
    /// widget it came from cannot take it.
    CommandFocusGuard(QWidget& window, std::function<QWidget*()> page);
    ~CommandFocusGuard() override;
    CommandFocusGuard(const CommandFocusGuard&) = delete;
    CommandFocusGuard& operator=(const CommandFocusGuard&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    [[nodiscard]] bool inWindow(const QWidget* widget) const;
    [[nodiscard]] bool userPut(const QWidget* old, const QWidget* now) const;
    /// Gives the focus to `from` when it can take it, else to the page shown.
    void sendBack(QWidget* from);

    QWidget& window_;
    std::function<QWidget*()> page_;
    Qt::FocusReason lastReason_ = Qt::OtherFocusReason;  ///< of the latest FocusIn
    QPointer<QWidget> beforeLeaving_;  ///< the window's focus widget when the focus last left the window
};

}  // namespace kqm::app
