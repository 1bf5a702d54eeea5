#pragma once
// A transparent caption laid over a picture: it shows text and reports the pointer entering, leaving and
// clicking, which the window turns into picture changes and commands. It can be reached with Tab, shows
// a focus frame then, and Enter or Space click it, as long as nothing lies over it (an input blocker, or
// the pointer passing through it) that would keep a mouse click from it too.
//
// A focusable label lays its text out through a text document of its own, which makes a window of
// hundreds of captions slow to start. Such a window asks for focus on demand: its captions take the
// keyboard focus from the first Tab on.

#include <QLabel>

namespace kqm::skin {

class SkinLabel : public QLabel {
    Q_OBJECT
public:
    explicit SkinLabel(QWidget* parent = nullptr);

    /// The captions of `window` (made with it as their window) wait for reachByKeyboard() to take focus.
    static void focusOnDemand(QWidget* window);
    /// Every caption of `window`, and every one made later, can be reached with Tab from now on.
    static void reachByKeyboard(QWidget* window);

signals:
    void entered();
    void left();
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// A mouse click at the label's centre would reach it.
    [[nodiscard]] bool reachable() const;
};

}  // namespace kqm::skin
