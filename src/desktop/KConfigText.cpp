#include "desktop/KConfigText.h"

#include <algorithm>

namespace kqm::desktop {

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kLockMark = "[$i]";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

struct ParsedEntry {
    std::string_view key;
    std::string_view value;
    bool locked = false;
    bool localized = false;
};

/// "Key[$i]=Value" → key, value and its options; nothing for a line that is not an entry.
std::optional<ParsedEntry> parseEntry(std::string_view line) {
    const auto t = trimmed(line);
    if (t.empty() || t.front() == '#' || t.front() == '[') return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    auto keyPart = trimmed(t.substr(0, eq));
    ParsedEntry entry;
    entry.value = trimmed(t.substr(eq + 1));
    const auto bracket = keyPart.find('[');
    entry.key = trimmed(keyPart.substr(0, bracket));
    // Options follow the key in brackets: "$i" and the other "$" flags, or a language ("de", "zh_CN").
    for (auto rest = bracket == std::string_view::npos ? std::string_view{} : keyPart.substr(bracket);
         rest.size() >= 2 && rest.front() == '[';) {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) break;
        const auto option = rest.substr(1, close - 1);
        if (option.starts_with('$')) {
            entry.locked = entry.locked || option.find('i') != std::string_view::npos;
        } else {
            entry.localized = true;
        }
        rest.remove_prefix(close + 1);
    }
    return entry;
}

}  // namespace

KConfigText KConfigText::parse(std::string_view text) {
    KConfigText config;
    std::string group;
    bool seenHeader = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        Line line{std::string(raw), group, false};
        const auto t = trimmed(raw);
        if (t == kLockMark && !seenHeader) {
            config.fileLocked_ = true;
        } else if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            auto header = t;
            bool locked = false;
            if (header.ends_with(kLockMark) && header.size() > kLockMark.size()) {
                header.remove_suffix(kLockMark.size());
                locked = true;
            }
            group = std::string(header.substr(1, header.size() - 2));
            if (locked) config.lockedGroups_.push_back(group);
            line.group = group;
            line.header = true;
            seenHeader = true;
        }
        config.lines_.push_back(std::move(line));
    }
    return config;
}

std::optional<KConfigText::EntryRef> KConfigText::find(std::string_view group, std::string_view key) const {
    std::optional<EntryRef> found;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].header || lines_[i].group != group) continue;
        const auto entry = parseEntry(lines_[i].text);
        if (entry && !entry->localized && entry->key == key)
            found = EntryRef{i, std::string(entry->value), entry->locked};
    }
    return found;
}

std::optional<std::string> KConfigText::value(std::string_view group, std::string_view key) const {
    const auto entry = find(group, key);
    if (!entry) return std::nullopt;
    return entry->value;
}

bool KConfigText::locked(std::string_view group, std::string_view key) const {
    if (fileLocked_) return true;
    if (std::find(lockedGroups_.begin(), lockedGroups_.end(), group) != lockedGroups_.end()) return true;
    const auto entry = find(group, key);
    return entry && entry->locked;
}

void KConfigText::set(std::string_view group, std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "=" + std::string(value);
    if (const auto entry = find(group, key)) {
        lines_[entry->line].text = std::move(line);
        return;
    }
    // After the last line of the group that is not blank.
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].group == group && (lines_[i].header || !trimmed(lines_[i].text).empty())) last = i;
    }
    if (last) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*last + 1),
                      Line{std::move(line), std::string(group)});
        return;
    }
    if (!lines_.empty() && !trimmed(lines_.back().text).empty()) lines_.push_back(Line{{}, lines_.back().group});
    lines_.push_back(Line{"[" + std::string(group) + "]", std::string(group), true});
    lines_.push_back(Line{std::move(line), std::string(group)});
}

std::string KConfigText::text() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line.text;
        out += '\n';
    }
    return out;
}

}  // namespace kqm::desktop
