/*
 * Builds a modal password prompt on the stack and runs it with exec(). The layout, label, edit and
 * buttons are parented to the dialog, so they are destroyed with it when the function returns.
 */
#include "shell/ui/EngineerPasswordDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kqm::shell::ui {

std::optional<std::string> askEngineerPassword(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgPass"));
    dialog.setWindowTitle(QStringLiteral("Password"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("PASSWORD:"), &dialog));
    auto* input = new QLineEdit(&dialog);
    input->setObjectName(QStringLiteral("edt_Password"));
    input->setEchoMode(QLineEdit::Password);
    layout->addWidget(input);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // exec() blocks until OK or Cancel is pressed; closing the window also rejects it, which gives
    // no value.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The edit is still alive here because the dialog lives until the return, and toStdString
    // gives UTF-8.
    return input->text().toStdString();
}

}  // namespace kqm::shell::ui
