#pragma once
// A transparent caption laid over a picture: it shows text and reports the pointer entering, leaving and
// clicking, which the window turns into picture changes and commands.

#include <QLabel>

namespace kqm::skin {

class SkinLabel : public QLabel {
    Q_OBJECT
public:
    explicit SkinLabel(QWidget* parent = nullptr);

signals:
    void entered();
    void left();
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kqm::skin
