/*
 * Holds the three parsed language tables behind shared pointers and answers text, entry and
 * reverse lookups on them. fromBytes fills every slot, and builtIn gets its tables from fromBytes.
 * table() maps 1..3 to an array slot and refuses unset slots, and every lookup goes through it.
 * findTextKey fills a reverse map on first use and keeps it in a mutable member. textLookup hands
 * out closures that hold their own reference to a document.
 */
#include "skin/LanguageTables.h"

#include "skin/SkinResources.h"

namespace kqm::skin {

namespace {
constexpr int kLastTextKeyNumber = 700;

// A missing section and a missing key both give an empty string, the same as an empty text.
std::string textOf(const IniDocument& doc, int language, std::string_view key) {
    const auto value = doc.value(langSectionName(language), key);
    return value ? std::string(*value) : std::string();
}
}  // namespace

std::string langSectionName(int language) { return "lang" + std::to_string(language); }

LanguageTables LanguageTables::fromBytes(const std::array<std::span<const std::uint8_t>, kLanguageCount>& tables) {
    LanguageTables result;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        LangTableLoad load = parseLangTable(tables[i]);
        // Even a table with a fault gets a document, so table() finds it and loadError() can
        // report its fault.
        result.tables_[i].document = std::make_shared<const IniDocument>(std::move(load.table));
        result.tables_[i].error = load.error;
    }
    return result;
}

LanguageTables LanguageTables::builtIn() {
    // Parsed once; the copies share the parsed documents.
    static const LanguageTables parsed =
        fromBytes({skinResource("LANG1"), skinResource("LANG2"), skinResource("LANG3")});
    return parsed;
}

const LanguageTables::Table* LanguageTables::table(int language) const {
    if (language < 1 || language > kLanguageCount) return nullptr;
    const Table& t = tables_[static_cast<std::size_t>(language - 1)];
    // A slot's document is unset only in a LanguageTables not made by fromBytes.
    return t.document ? &t : nullptr;
}

LangTableError LanguageTables::loadError(int language) const {
    const Table* t = table(language);
    return t ? t->error : LangTableError::None;
}

std::string LanguageTables::langText(int language, std::string_view key) const {
    const Table* t = table(language);
    return t ? textOf(*t->document, language, key) : std::string();
}

std::string LanguageTables::findTextKey(std::string_view text) const {
    // An empty caption names nothing. Without this, language 1's empty Str101 would turn every empty
    // button label into a message text at the next language switch.
    if (text.empty()) return {};
    if (!textKeys_) {
        // In the forward order a later match replaces an earlier one: the last match wins.
        auto keys = std::make_shared<std::unordered_map<std::string, std::string>>();
        // Example: lang1 Str104=OK and lang3 Str210=OK both map "OK", and Str210 wins because it
        // comes later.
        for (int language = 1; language <= kLanguageCount; ++language) {
            const Table* t = table(language);
            if (t == nullptr) continue;
            const IniDocument::Section* section = t->document->section(langSectionName(language));
            if (section == nullptr) continue;
            for (int n = 0; n <= kLastTextKeyNumber; ++n) {
                std::string candidate = "Str" + std::to_string(n);
                // Empty texts are skipped. Each candidate costs one hashed lookup through the
                // section's index, 701 per table.
                if (const auto value = findEntry(*section, candidate); value && !value->empty())
                    (*keys)[std::string(*value)] = std::move(candidate);
            }
        }
        textKeys_ = std::move(keys);
    }
    const auto found = textKeys_->find(std::string(text));
    return found == textKeys_->end() ? std::string() : found->second;
}

std::span<const IniDocument::Entry> LanguageTables::entries(int language) const {
    const Table* t = table(language);
    if (t == nullptr) return {};
    const IniDocument::Section* section = t->document->section(langSectionName(language));
    if (section == nullptr) return {};
    // The span points into the shared document, which is never changed. It stays valid while this
    // object, or any copy holding that document, lives.
    return section->entries;
}

TextLookup LanguageTables::textLookup(int language) const {
    const Table* t = table(language);
    if (t == nullptr) return [](std::string_view) { return std::string(); };
    // The closure copies the shared pointer, which keeps the document alive after this
    // LanguageTables is gone.
    return [doc = t->document, language](std::string_view key) { return textOf(*doc, language, key); };
}

}  // namespace kqm::skin
