#pragma once
// How the core asks for a text of the current language by its key ("Str020", "Str222", ...). The answer
// is UTF-8 and empty when the language has no such key. The language tables provide one; tests may
// pass a small map of their own.

#include <functional>
#include <string>
#include <string_view>

namespace kqm::skin {

using TextLookup = std::function<std::string(std::string_view key)>;

}  // namespace kqm::skin
