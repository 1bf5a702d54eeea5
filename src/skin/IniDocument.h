#pragma once
// The sections and entries of an INI text, as both the language tables and the configuration files hold
// them. Section names and keys are compared without regard to letter case.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kqm::skin {

class IniDocument {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        /// Lower-case key -> its first entry, filled by fromLines; a layout is asked for hundreds of keys.
        std::unordered_map<std::string, std::size_t> firstEntry{};
    };

    /// Builds a document from its lines. Each line is trimmed of blanks; then "[name]" opens section name,
    /// a line beginning with ";" is a comment, a line holding "=" is an entry of the current section (key
    /// before the first "=", value after it, both trimmed). Lines before the first section and lines
    /// without "=" are ignored. A section named twice continues the first one; when a key appears twice in
    /// a section, the first entry is the one that counts.
    [[nodiscard]] static IniDocument fromLines(std::span<const std::string> lines);

    /// The section of that name, or nullptr.
    [[nodiscard]] const Section* section(std::string_view name) const;

    /// The value of key in section, or nothing when the section or the key is missing.
    [[nodiscard]] std::optional<std::string_view> value(std::string_view section, std::string_view key) const;

    [[nodiscard]] const std::vector<Section>& sections() const { return sections_; }

private:
    std::vector<Section> sections_;
};

/// The value of key among the entries of one section (first entry of that key), or nothing.
[[nodiscard]] std::optional<std::string_view> findEntry(const IniDocument::Section& section, std::string_view key);

}  // namespace kqm::skin
