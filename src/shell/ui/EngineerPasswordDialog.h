#pragma once
// The access code prompt of the unlock switches ("dlgPass"): caption "Password", prompt "PASSWORD:",
// masked input, OK and Cancel.

#include <optional>
#include <string>

class QWidget;

namespace kqm::shell::ui {

/// Shows the prompt modally; the entered text (UTF-8) on OK, nothing on Cancel.
[[nodiscard]] std::optional<std::string> askEngineerPassword(QWidget* parent);

}  // namespace kqm::shell::ui
