/*
 * Splits configuration bytes into lines and hands them to IniDocument::fromLines. It also keeps a
 * per-process cache of built-in resources, parsed once under a mutex. The cache also remembers
 * when a resource is absent.
 */
#include "skin/ConfigText.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "skin/SkinResources.h"

namespace kqm::skin {

IniDocument parseConfigText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one line end, so "a\r\nb" gives two lines and "a\n\nb" gives three, the
        // middle one empty.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last line end becomes a last line; a trailing line end adds no empty line.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return IniDocument::fromLines(lines);
}

IniDocument parseConfigText(std::span<const std::uint8_t> bytes) {
    return parseConfigText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<IniDocument> builtInConfig(std::string_view resourceName) {
    // The built-in texts never change: each is parsed once per process.
    static std::mutex lock;
    static std::map<std::string, std::optional<IniDocument>, std::less<>> parsed;
    const std::lock_guard guard(lock);
    // A name looked up before returns its cached result, even when that was nothing, so
    // skinResource is asked only once per name.
    if (const auto known = parsed.find(resourceName); known != parsed.end()) return known->second;
    const auto bytes = skinResource(resourceName);
    std::optional<IniDocument> document;
    if (!bytes.empty()) document = parseConfigText(bytes);
    // The document is returned as a copy of the map's entry, so callers never share the cached
    // one.
    return parsed.emplace(std::string(resourceName), std::move(document)).first->second;
}

}  // namespace kqm::skin
