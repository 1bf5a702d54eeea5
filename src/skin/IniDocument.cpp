/*
 * Parses INI lines into an ordered list of sections. Each section keeps its entries in file order
 * plus an index from lower-cased key to entry position. Lookups of sections and values ignore
 * letter case. fromLines fills both the entry list and the index. value finds the section by a
 * linear scan and hands the key to findEntry, which uses the index and scans the entries only when
 * the index is empty.
 */
#include "skin/IniDocument.h"

#include "skin/AsciiText.h"

namespace kqm::skin {

namespace {
// Non-const counterpart of section(), used while the document is still being built.
IniDocument::Section* findSection(std::vector<IniDocument::Section>& sections, std::string_view name) {
    for (auto& s : sections) {
        if (equalsIgnoreCase(s.name, name)) return &s;
    }
    return nullptr;
}
}  // namespace

IniDocument IniDocument::fromLines(std::span<const std::string> lines) {
    IniDocument doc;
    // Index rather than pointer: the vector may grow while lines are read.
    std::optional<std::size_t> current;
    for (const auto& raw : lines) {
        const std::string_view line = trimBlanks(raw);
        if (line.empty() || line.front() == ';') continue;
        // The bracket test comes before the search for "=", so "[a=b]" opens a section named a=b
        // instead of making an entry.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view name = trimBlanks(line.substr(1, line.size() - 2));
            if (const auto* existing = findSection(doc.sections_, name)) {
                // The found section's position is recovered by pointer arithmetic on the vector's
                // data, because fromLines keeps an index rather than a pointer.
                current = static_cast<std::size_t>(existing - doc.sections_.data());
            } else {
                doc.sections_.push_back(Section{std::string(name), {}});
                current = doc.sections_.size() - 1;
            }
            continue;
        }
        const auto eq = line.find('=');
        // An empty key, as in "=x", is still kept as an entry.
        if (!current || eq == std::string_view::npos) continue;
        Section& section = doc.sections_[*current];
        section.entries.push_back(
            Entry{std::string(trimBlanks(line.substr(0, eq))), std::string(trimBlanks(line.substr(eq + 1)))});
        // try_emplace leaves an existing mapping alone. For "Key=1" then "key=2", the index keeps
        // entry 0 and lookups answer 1.
        section.firstEntry.try_emplace(toLowerAscii(section.entries.back().key), section.entries.size() - 1);
    }
    return doc;
}

const IniDocument::Section* IniDocument::section(std::string_view name) const {
    for (const auto& s : sections_) {
        if (equalsIgnoreCase(s.name, name)) return &s;
    }
    return nullptr;
}

std::optional<std::string_view> IniDocument::value(std::string_view sectionName, std::string_view key) const {
    const Section* s = section(sectionName);
    if (s == nullptr) return std::nullopt;
    return findEntry(*s, key);
}

std::optional<std::string_view> findEntry(const IniDocument::Section& section, std::string_view key) {
    // A section that fromLines gave at least one entry always has an index. An empty index means
    // the section has no entries or was built elsewhere, and the scan below handles both.
    if (!section.firstEntry.empty()) {
        const auto it = section.firstEntry.find(toLowerAscii(key));
        if (it == section.firstEntry.end()) return std::nullopt;
        return std::string_view(section.entries[it->second].value);
    }
    for (const auto& e : section.entries) {
        if (equalsIgnoreCase(e.key, key)) return std::string_view(e.value);
    }
    return std::nullopt;
}

}  // namespace kqm::skin
