/*
 * Shows the main window's status as one line of text. It keeps a status and an optional file, and
 * redraws when either or the language changes. The sentence is found by the status's key among the
 * shell's language texts, with the file's name put into its %1. The visible text is shortened in
 * the middle to the label's width; the tooltip and accessible description carry the whole sentence
 * and the full path. Failures take the warning colour, other statuses a muted grey.
 */
#include "app/StatusLine.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

#include "skin/LayoutReader.h"

namespace kqm::app {

namespace {
using shell::ui::WindowStatus;

/// Each status: its text and whether it tells of a failure (drawn in the warning colour).
struct StatusText {
    WindowStatus status;
    const char* key;
    bool failure;
};
constexpr std::array<StatusText, 17> kStatusTexts{{
    {WindowStatus::Searching, "StatusSearching", false},
    {WindowStatus::Lost, "StatusLost", false},
    {WindowStatus::Read, "StatusRead", false},
    {WindowStatus::Written, "StatusWritten", false},
    {WindowStatus::Saved, "StatusSaved", false},
    {WindowStatus::Loaded, "StatusLoaded", false},
    {WindowStatus::Exported, "StatusExported", false},
    {WindowStatus::Imported, "StatusImported", false},
    {WindowStatus::ReadFailed, "StatusReadFailed", true},
    {WindowStatus::WriteFailed, "StatusWriteFailed", true},
    {WindowStatus::SaveFailed, "StatusSaveFailed", true},
    {WindowStatus::LoadFailed, "StatusLoadFailed", true},
    {WindowStatus::ExportFailed, "StatusExportFailed", true},
    {WindowStatus::ImportFailed, "StatusImportFailed", true},
    {WindowStatus::NoPermission, "StatusNoPermission", true},
    {WindowStatus::Refused, "StatusRefused", true},
    {WindowStatus::InUse, "StatusInUse", true},
}};

const StatusText& entryOf(WindowStatus status) {
    for (const auto& entry : kStatusTexts) {
        if (entry.status == status) return entry;
    }
    // A status absent from the table shows as Searching, in the plain colour.
    return kStatusTexts.front();
}

constexpr int kHeight = 24;
const QColor kPlain(0x8E, 0x98, 0xA3);    // the skin's muted text
const QColor kFailure(0xF0, 0x8A, 0x7E);  // readable on the dark title bar
}  // namespace

StatusLine::StatusLine(const shell::ui::EditorShell& shell, QWidget* parent) : QLabel(parent), shell_(shell) {
    setObjectName(QStringLiteral("lbl_Status"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAccessibleName(QStringLiteral("Status"));
}

const char* StatusLine::textKey(WindowStatus status) { return entryOf(status).key; }

void StatusLine::say(WindowStatus status, const QString& file) {
    status_ = status;
    file_ = file;
    render();
}

QString StatusLine::sentence() const {
    QString text = shell_.langText(textKey(status_));
    // The line names the file; its folder is in the tooltip with the whole sentence.
    if (text.contains(QLatin1String("%1"))) text = text.arg(QFileInfo(file_).fileName());
    return text;
}

void StatusLine::applyLanguage(skin::LayoutReader& layout) {
    const auto at = layout.position("Status");
    setGeometry(at.x, at.y, layout.value("Status_W"), kHeight);
    QFont font = shell_.languageFont();
    // At least 1 point, so that a layout size of 0 or less still gives a font of positive size.
    font.setPointSize(std::max(1, layout.fontSize('A')));
    setFont(font);
    render();
}

void StatusLine::render() {
    const QString whole = sentence();
    // Elided to the current width, so the text only fits once the geometry is set; applyLanguage
    // sets it before rendering again.
    setText(fontMetrics().elidedText(whole, Qt::ElideMiddle, std::max(0, width())));
    QString tip = whole;
    if (!file_.isEmpty()) tip += QStringLiteral("\n") + file_;
    setToolTip(tip);
    setAccessibleDescription(tip);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, entryOf(status_).failure ? kFailure : kPlain);
    setPalette(palette);
}

}  // namespace kqm::app
