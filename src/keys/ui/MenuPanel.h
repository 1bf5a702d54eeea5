#pragma once
// A panel of the function menu: a bordered rectangle in the menu colours holding its entry labels.

#include <QWidget>

#include "keys/ui/MenuStyle.h"

namespace kqm::keys::ui {

class MenuPanel : public QWidget {
    Q_OBJECT
public:
    explicit MenuPanel(QWidget* parent = nullptr);
    void setStyle(const MenuStyle& style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor back_;
    QColor border_;
};

}  // namespace kqm::keys::ui
