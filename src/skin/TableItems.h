#pragma once
// Cutting the text of a language table into items. Items are separated by blanks (every character up to
// and including the space, line ends among them). An item that begins with a double quote runs to the next
// lone double quote; a doubled double quote inside it stands for one; the enclosing quotes are removed.
// Any other item runs to the next blank.

#include <string>
#include <string_view>
#include <vector>

namespace kqm::skin {

struct TableItems {
    std::vector<std::string> items;
    bool unterminatedQuote = false;  ///< the last item opened a quote that never closed; it runs to the end
};

[[nodiscard]] TableItems splitTableItems(std::string_view text);

}  // namespace kqm::skin
