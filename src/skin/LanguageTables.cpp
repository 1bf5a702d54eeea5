#include "skin/LanguageTables.h"

#include "skin/SkinResources.h"

namespace kqm::skin {

namespace {
constexpr int kLastTextKeyNumber = 700;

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
        result.tables_[i].document = std::make_shared<const IniDocument>(std::move(load.table));
        result.tables_[i].error = load.error;
    }
    return result;
}

LanguageTables LanguageTables::builtIn() {
    return fromBytes({skinResource("LANG1"), skinResource("LANG2"), skinResource("LANG3")});
}

const LanguageTables::Table* LanguageTables::table(int language) const {
    if (language < 1 || language > kLanguageCount) return nullptr;
    const Table& t = tables_[static_cast<std::size_t>(language - 1)];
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
    // Searching backwards and stopping at the first match gives the last match of the forward order.
    for (int language = kLanguageCount; language >= 1; --language) {
        const Table* t = table(language);
        if (t == nullptr) continue;
        const IniDocument::Section* section = t->document->section(langSectionName(language));
        if (section == nullptr) continue;
        for (int n = kLastTextKeyNumber; n >= 0; --n) {
            std::string candidate = "Str" + std::to_string(n);
            const auto value = findEntry(*section, candidate);
            if (value && *value == text) return candidate;
        }
    }
    return {};
}

std::span<const IniDocument::Entry> LanguageTables::entries(int language) const {
    const Table* t = table(language);
    if (t == nullptr) return {};
    const IniDocument::Section* section = t->document->section(langSectionName(language));
    if (section == nullptr) return {};
    return section->entries;
}

TextLookup LanguageTables::textLookup(int language) const {
    const Table* t = table(language);
    if (t == nullptr) return [](std::string_view) { return std::string(); };
    return [doc = t->document, language](std::string_view key) { return textOf(*doc, language, key); };
}

}  // namespace kqm::skin
