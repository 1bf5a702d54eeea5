/*
 * Builds a small dialog from the skin layout and runs its keyboard handling. The constructor reads
 * the group's colour and font size, then places the background picture, the title, the field and
 * three picture buttons. An event filter on the field sends each key event by field mode: Text
 * turns Enter into confirm, KeyCapture runs captureKey. captureKey tracks the keys held since the
 * field got the focus and moves the focus to Confirm once a taken key and all others are released.
 * showEvent centres the dialog on the main window and hands out the focus.
 */
#include "keys/ui/KeyDialogFrame.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "skin/LayoutReader.h"
#include "skin/ui/LayoutColors.h"
#include "skin/ui/SkinLabel.h"

namespace kqm::keys::ui {
namespace {

// The language lookup wants a null-terminated C string, which a string_view does not promise, so
// the text is copied into a std::string first.
std::string key(std::string_view text) { return std::string(text); }

QFont sized(const QFont& family, int points) {
    QFont font = family;
    // The controls ask for the group size plus 1, 3 or 5 points, so a small or negative layout
    // size could give zero or less. A size of -3 gives a field of 0, raised to 1.
    font.setPointSize(std::max(points, 1));
    return font;
}

// Setting all three roles colours labels (WindowText), the line edit (Text) and the picture
// buttons alike.
void colour(QWidget* widget, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
}

/// A key held down, the same for its press and its release: the key's place on the keyboard where the
/// platform says it (Shift+1 is pressed as '!' and may be released as '1'), else its Qt key.
int heldKey(const QKeyEvent& event) {
    return event.nativeScanCode() != 0 ? static_cast<int>(event.nativeScanCode()) | 0x40000000 : event.key();
}

}  // namespace

KeyDialogFrame::KeyDialogFrame(shell::ui::EditorShell& shell, const QString& name, const QString& fieldName,
                               const DialogLayoutKeys& layout, const DialogTextKeys& texts, int extraTop,
                               FieldMode mode)
    : QDialog(&shell, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      shell_(shell),
      extraTop_(extraTop),
      mode_(mode) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setWindowTitle(shell.langText(key(texts.title).c_str()));

    skin::LayoutReader reader(shell.layoutDocument(), shell.layoutSection());
    // The single group letter becomes the colour key: 'K' reads "Color_K". The font size is looked
    // up by the letter itself.
    const std::string group(1, layout.group);
    const auto c = reader.color("Color_" + group);
    textColor_ = skin::toQColor(c);
    textSize_ = reader.fontSize(layout.group);
    const QFont& family = shell.languageFont();

    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("Img_Msg"));
    shell.pictures().show(background, QStringLiteral("Msg"));
    // The dialog takes the background label's size once the picture is shown in it, so the picture
    // sets the frame's size.
    resize(background->size());

    auto* title = new QLabel(shell.langText(key(texts.title).c_str()), this);
    title->setObjectName(QStringLiteral("lbl_Title"));
    title->setFont(sized(family, textSize_ + 5));
    colour(title, textColor_);
    const auto titleAt = reader.position(layout.title);
    title->move(titleAt.x, titleAt.y);
    // adjustSize runs after the font and text are set, so the title's width fits its caption.
    title->adjustSize();

    field_ = new QLineEdit(this);
    field_->setObjectName(fieldName);
    field_->setReadOnly(mode == FieldMode::KeyCapture);
    field_->setAlignment(Qt::AlignCenter);
    field_->setFont(sized(family, textSize_ + 3));
    field_->setContextMenuPolicy(Qt::NoContextMenu);
    // A key field captures Tab too: it is reached by a click, by Clear and when the dialog opens, not by Tab.
    if (mode == FieldMode::KeyCapture) field_->setFocusPolicy(Qt::ClickFocus);
    const auto fc = reader.color(layout.fieldColor);
    const auto fieldAt = reader.position(layout.field);
    // A layout without a width for the field gives 300.
    const int fieldWidth = reader.value(layout.field, "W", 300);
    field_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: rgba(0, 0, 0, 90); border: 1px solid %1; "
                                         "border-radius: 3px; padding: 4px; }")
                              .arg(skin::toQColor(fc).name()));
    // The height follows the field's font (sizeHint) plus 6 pixels for the padding and border in
    // the style sheet.
    field_->setGeometry(fieldAt.x, fieldAt.y, fieldWidth, field_->sizeHint().height() + 6);
    field_->installEventFilter(this);
    // With FieldMode::None the field is still built, only hidden, so field() and keyField() never
    // return null.
    field_->setVisible(mode != FieldMode::None);

    auto* confirm = addPictureButton(QStringLiteral("Confirm"), "BtnS_01", layout.confirm,
                                     shell.langText(key(texts.confirm).c_str()), "BtnS_01", "BtnS_02", "BtnS_03");
    connect(confirm, &skin::SkinLabel::clicked, this, [this] { confirmClicked(); });
    auto* clear = addPictureButton(QStringLiteral("Clear"), "BtnS_01", layout.clear,
                                   shell.langText(key(texts.clear).c_str()), "BtnS_01", "BtnS_02", "BtnS_03");
    // After Clear, returnFocus puts the focus back in the field. In a key field, that FocusIn
    // starts a new capture with nothing held.
    connect(clear, &skin::SkinLabel::clicked, this, [this] {
        clearClicked();
        returnFocus();
    });
    auto* close = addPictureButton(QStringLiteral("Close"), "ExitS_01", layout.close, QString(), "ExitS_01", "ExitS_02",
                                   "ExitS_03");
    connect(close, &skin::SkinLabel::clicked, this, &QDialog::reject);
}

// Each button is two widgets: a plain label showing the picture, with a SkinLabel of the same
// geometry on top that holds the caption and gets the mouse. The hover, leave and click signals
// swap the picture, and the pressed picture stays until the mouse leaves.
skin::SkinLabel* KeyDialogFrame::addPictureButton(const QString& stem, const char* picture, std::string_view layoutStem,
                                                  const QString& caption, const char* normal, const char* hover,
                                                  const char* pressed) {
    skin::LayoutReader reader(shell_.layoutDocument(), shell_.layoutSection());
    const auto at = reader.position(layoutStem);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Img_") + stem);
    shell_.pictures().show(image, QLatin1String(picture));
    image->move(at.x, at.y);
    auto* label = new skin::SkinLabel(this);
    label->setObjectName(QStringLiteral("Btn_") + stem);
    label->setText(caption);
    label->setFont(sized(shell_.languageFont(), textSize_ + 1));
    colour(label, textColor_);
    // The image has already been moved and given its picture, so its geometry is final when the
    // caption label copies it.
    label->setGeometry(image->geometry());
    // Tab reaches the buttons (beside a key field once its capture has ended), Enter or Space presses them.
    label->setFocusPolicy(Qt::TabFocus);
    // The constructor adds Confirm first, so buttons_.front() is Confirm when captureKey moves the
    // focus there.
    buttons_.push_back(label);
    const auto& pictures = shell_.pictures();
    connect(label, &skin::SkinLabel::entered, this,
            [&pictures, image, hover] { pictures.show(image, QLatin1String(hover)); });
    connect(label, &skin::SkinLabel::left, this,
            [&pictures, image, normal] { pictures.show(image, QLatin1String(normal)); });
    connect(label, &skin::SkinLabel::clicked, this,
            [&pictures, image, pressed] { pictures.show(image, QLatin1String(pressed)); });
    return label;
}

void KeyDialogFrame::showKeyText(const std::string& text) { field_->setText(QString::fromStdString(text)); }

void KeyDialogFrame::returnFocus() {
    if (mode_ == FieldMode::None) {
        // The dialog's own first control, not a button that would close it on a stray Enter.
        for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisibleTo(this) &&
                std::ranges::find(buttons_, w) == buttons_.end()) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        return;
    }
    field_->setFocus(Qt::OtherFocusReason);
    if (mode_ == FieldMode::Text) field_->selectAll();
}

bool KeyDialogFrame::eventFilter(QObject* watched, QEvent* event) {
    // Without a field nothing is filtered.
    if (mode_ == FieldMode::None) return QDialog::eventFilter(watched, event);
    if (mode_ == FieldMode::Text) {
        if (watched == field_ && event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            // Both the main Return key and the keypad Enter confirm, and the line edit never sees
            // them.
            if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) {
                confirmClicked();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    // Only the field's events are captured, so the buttons take keys normally once the focus has
    // left the field.
    if (watched == field_ && captureKey(event)) return true;
    return QDialog::eventFilter(watched, event);
}

bool KeyDialogFrame::captureKey(QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            // Returning false lets the line edit handle its own focus-in. The reset means each new
            // focus starts a new capture.
            held_.clear();
            taken_ = false;
            return false;
        case QEvent::ShortcutOverride:
            event->accept();  // every key belongs to the field, Escape included
            return true;
        case QEvent::KeyPress: {
            const auto* press = static_cast<QKeyEvent*>(event);
            // Auto-repeats and keys already held are not added again, but keyPressed still gets
            // every press. For Ctrl then A: held_ holds both, letting go of A leaves Ctrl, and
            // letting go of Ctrl empties it.
            if (!press->isAutoRepeat() && std::ranges::find(held_, heldKey(*press)) == held_.end()) {
                held_.push_back(heldKey(*press));
            }
            if (keyPressed(*press)) taken_ = true;
            // Every press is kept from the read-only field, taken or not.
            return true;
        }
        case QEvent::KeyRelease: {
            const auto* release = static_cast<QKeyEvent*>(event);
            if (release->isAutoRepeat()) return true;
            // A release of a key pressed before the field had the focus finds nothing to erase.
            std::erase(held_, heldKey(*release));
            // The key is chosen once it is let go: the keyboard works the dialog again, from Confirm.
            if (taken_ && held_.empty() && !buttons_.empty()) buttons_.front()->setFocus(Qt::TabFocusReason);
            return true;
        }
        default: return false;
    }
}

void KeyDialogFrame::showEvent(QShowEvent* event) {
    // The dialog is a top-level window, so it is placed in global coordinates.
    const QRect window(shell_.mapToGlobal(QPoint(0, 0)), shell_.size());
    // A main window at (100,50) sized 800x600 with a 400x200 dialog and extraTop 20 puts the
    // dialog at (300,270).
    move(window.left() + (window.width() - width()) / 2, window.top() + (window.height() - height()) / 2 + extraTop_);
    QDialog::showEvent(event);
    // The focus is given after the base showEvent, once the field is shown and can take it.
    returnFocus();
}

}  // namespace kqm::keys::ui
