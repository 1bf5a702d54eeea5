#pragma once
// The files of one name that KDE stacks into one configuration: those in $XDG_CONFIG_DIRS (the system's,
// lowest priority first) under the user's own. An entry is what KConfig reads from the stack:
//   - a later file overrides an earlier one, and a later line an earlier one, except where locked;
//   - "[$i]" on an entry locks it, on a group locks the group for every file above it, and a line "[$i]"
//     locks the file: KDE reads no file above it;
//   - an entry for the current language ("Key[de]=") comes before the plain one, one for language and
//     country before one for the language only; a plain entry that overrides an earlier plain one drops
//     the earlier files' localised entry;
//   - "[$d]" deletes the entry: KDE then uses its default.
// Only the user's file (the last) is ever written; a locked entry cannot be changed there.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/KConfigLocale.h"
#include "desktop/KConfigText.h"

namespace kqm::desktop {

class KConfigCascade {
public:
    struct Found {
        std::optional<std::string> value;     ///< the text KDE reads; nothing: no entry, or a deleted one
        std::optional<std::size_t> file;      ///< the file the value comes from
        bool locked = false;                  ///< the user's file cannot change it
        std::optional<std::size_t> lockedBy;  ///< the file whose "[$i]" locks it
    };

    /// `files` lowest priority first; the last one is the user's file. They must outlive the cascade.
    KConfigCascade(std::vector<const KConfigText*> files, KConfigLocale locale);

    [[nodiscard]] Found find(std::string_view group, std::string_view key) const;
    [[nodiscard]] const KConfigLocale& locale() const { return locale_; }

private:
    std::vector<const KConfigText*> files_;
    KConfigLocale locale_;
};

}  // namespace kqm::desktop
