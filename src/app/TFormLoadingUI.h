#pragma once
// The wait sign shown over the main window while the mouse is read or written: an animation on a
// see-through square, and under it how much of the transfer is done. A part of the main window, not a
// window of its own.

#include <QLabel>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace kqm::skin {
class SkinPictures;
}

namespace kqm::app {

class TFormLoadingUI : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 206;
    static constexpr int kHeight = 196;

    TFormLoadingUI(const skin::SkinPictures& pictures, QWidget* mainWindow);

    /// Centres itself on the main window (`belowCentre` pixels lower) and shows itself over its pages.
    void showCentred(int belowCentre = 0);

    /// `done` of `total` chunks are transferred: shown as a percentage under the animation.
    void setProgress(std::size_t done, std::size_t total);
    /// No transfer under way: the percentage and the closing note go.
    void clearProgress();
    /// Says over the animation what happens when the transfer ends (the window closes then).
    void setClosingNote(const QString& text);
    [[nodiscard]] QString closingNote() const { return note_->isHidden() ? QString() : note_->text(); }
    [[nodiscard]] QString progressText() const { return progress_->isHidden() ? QString() : progress_->text(); }
    [[nodiscard]] int frameCount() const { return static_cast<int>(frames_.size()); }
    [[nodiscard]] int currentFrame() const { return frame_; }
    /// The animation's timer runs only while the sign is shown.
    [[nodiscard]] bool animating() const { return animation_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void advance();

    QWidget* mainWindow_;
    QLabel* WaitGif_;
    QLabel* progress_;
    QLabel* note_;
    QVector<QPixmap> frames_;
    QTimer animation_;
    int frame_ = 0;
};

}  // namespace kqm::app
