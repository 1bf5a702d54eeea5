#pragma once
// One parameter row of the fire page: the release check, the count, X, Y, correction and pause fields
// (with the pause's unit) and the colour swatch of one fire macro record. The page makes three of them in
// a loop; a row only holds and places its controls and reports what the user did, the page decides what
// it means.

#include <QColor>
#include <QObject>
#include <array>
#include <cstddef>

#include "fire/ui/FireStyle.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kqm::skin {
class LayoutReader;
class SkinLabel;
class SkinPictures;
}  // namespace kqm::skin

namespace kqm::fire::ui {

/// The number fields of a row, in the order of the page's columns.
enum class RowField : int { Count, X, Y, Correction, Time };
inline constexpr std::size_t kRowFieldCount = 5;

class FireRow : public QObject {
    Q_OBJECT
public:
    /// Builds row `number` (1 .. 3) on the fire page.
    FireRow(int number, const skin::SkinPictures& pictures, QWidget* page);

    /// Places the row's controls; `timeUnit` follows the pause field ("×8 ms").
    void place(skin::LayoutReader& layout, const FireStyle& style, const QString& timeUnit);
    void setVisible(bool visible);

    [[nodiscard]] int number() const { return number_; }
    [[nodiscard]] QLineEdit* field(RowField field) const { return fields_[static_cast<std::size_t>(field)]; }
    [[nodiscard]] bool releaseStop() const;
    void setReleaseStop(bool stop);
    void setColour(const QColor& colour);
    [[nodiscard]] QColor colour() const { return colour_; }

signals:
    /// The user changed a field's text (not the page setting it).
    void fieldEdited(kqm::fire::ui::RowField field, const QString& text);
    void releaseClicked();
    void colourClicked();

private:
    int number_;
    const skin::SkinPictures& pictures_;
    std::array<QLineEdit*, kRowFieldCount> fields_{};
    QLabel* releasePicture_ = nullptr;         // Img_FireRKFS<n>
    skin::SkinLabel* releaseLabel_ = nullptr;  // lbl_FireRKFS<n>
    QCheckBox* releaseBox_ = nullptr;          // cb_FireRKFS<n>, hidden
    QLabel* timeUnit_ = nullptr;               // lbl_FireTimeUnit<n>
    QLabel* colourFrame_ = nullptr;            // Img_FireColor<n>
    QLabel* swatch_ = nullptr;                 // cs_FireColor<n>
    skin::SkinLabel* colourArea_ = nullptr;    // IB_FireColor<n>
    QColor colour_;
};

}  // namespace kqm::fire::ui
