#pragma once
// The language KConfig picks its localised entries ("Key[de]=") by. KDE takes the name of the system
// locale of Qt: LC_ALL, else LC_MESSAGES, else LANG names the locale; unless that is "C" or "POSIX", the
// first language of LANGUAGE ("de:fr") comes before it. The name loses its encoding and modifier
// ("de_DE.UTF-8@euro" is "de_DE"). An entry is read when its tag is the whole name ("de_DE") or its
// language ("de"); a tag starting with "C" also counts for "en_US". Qt completes a bare language with
// its usual country ("de" is "de_DE"); that step is not made here, so "Key[de_DE]=" is not read under "de".

#include <functional>
#include <string>
#include <string_view>

namespace kqm::desktop {

class KConfigLocale {
public:
    /// `name` as KDE has it: "de_DE", "de", "C".
    explicit KConfigLocale(std::string name = "C");

    /// The locale of the environment `variable` gives (nullptr for an unset variable).
    [[nodiscard]] static KConfigLocale fromEnvironment(const std::function<const char*(const char*)>& variable);

    [[nodiscard]] const std::string& name() const { return name_; }
    /// Whether KDE reads an entry with this language tag.
    [[nodiscard]] bool reads(std::string_view tag) const;

private:
    std::string name_;
    std::string language_;
};

}  // namespace kqm::desktop
