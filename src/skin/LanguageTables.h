#pragma once
// The three language tables: 1 simplified Chinese, 2 traditional Chinese, 3 English. Table n keeps its
// texts in section "lang" + n. Texts are UTF-8.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "skin/IniDocument.h"
#include "skin/LangTable.h"
#include "skin/TextLookup.h"

namespace kqm::skin {

inline constexpr int kLanguageCount = 3;

/// "lang1".."lang3" for language 1..3.
[[nodiscard]] std::string langSectionName(int language);

class LanguageTables {
public:
    /// Parses the three tables (index 0 holds language 1). A damaged table keeps what could be read; its
    /// fault is kept in loadError().
    [[nodiscard]] static LanguageTables fromBytes(
        const std::array<std::span<const std::uint8_t>, kLanguageCount>& tables);

    /// The tables built into the program (resources "LANG1".."LANG3").
    [[nodiscard]] static LanguageTables builtIn();

    /// The fault met while reading table `language`, None for a sound table or a language out of 1..3.
    [[nodiscard]] LangTableError loadError(int language) const;

    /// The text of key in table `language`; empty when the key (or the language) is missing. There is no
    /// fall-back to another language.
    [[nodiscard]] std::string langText(int language, std::string_view key) const;

    /// The font family of all texts of the language (key FontName).
    [[nodiscard]] std::string fontName(int language) const { return langText(language, "FontName"); }

    /// The application title of the language (key Title).
    [[nodiscard]] std::string title(int language) const { return langText(language, "Title"); }

    /// Reverse lookup: the key whose text equals `text` exactly. Tables 1, 2, 3 are searched in turn and
    /// in each the keys "Str0", "Str1", ... "Str700" (decimal, no leading zeros, so only Str100..Str700 can
    /// exist); the last match in that order wins. Empty when nothing matches, and for an empty text.
    [[nodiscard]] std::string findTextKey(std::string_view text) const;

    /// The entries of table `language` in table order (empty for a language out of 1..3).
    [[nodiscard]] std::span<const IniDocument::Entry> entries(int language) const;

    /// A lookup for the core's users of language `language`. It keeps the table alive by itself.
    [[nodiscard]] TextLookup textLookup(int language) const;

private:
    struct Table {
        std::shared_ptr<const IniDocument> document;
        LangTableError error = LangTableError::None;
    };
    [[nodiscard]] const Table* table(int language) const;

    std::array<Table, kLanguageCount> tables_;
    /// findTextKey's answers for every text, made at its first call (the tables never change).
    mutable std::shared_ptr<const std::unordered_map<std::string, std::string>> textKeys_;
};

}  // namespace kqm::skin
