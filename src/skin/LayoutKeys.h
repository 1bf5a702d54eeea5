#pragma once
// The full key set of a language layout ("ORG1".."ORG3", sections [org1]..[org3]): 486 integer keys in
// the order the layout files list them. The window relies on every one being present.

#include <string>
#include <string_view>
#include <vector>

#include "skin/ConfigReader.h"
#include "skin/IniDocument.h"

namespace kqm::skin {

/// "org1".."org3" for language 1..3.
[[nodiscard]] std::string layoutSectionName(int language);

/// "ORG1".."ORG3" for language 1..3.
[[nodiscard]] std::string layoutResourceName(int language);

/// Every key of a layout, in file order.
[[nodiscard]] const std::vector<std::string>& layoutKeyNames();

/// Every layout key of `section` that is missing or not an integer, in file order.
[[nodiscard]] std::vector<KeyProblem> checkLayoutKeys(const IniDocument& document, std::string_view section);

}  // namespace kqm::skin
