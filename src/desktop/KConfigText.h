#pragma once
// The text of a KDE configuration file (kcminputrc, kdeglobals), read and changed entry by entry while
// every other line stays as it was.
//
// The parts understood: "[Group]" headers (a nested group is named as written between the outer
// brackets, "Libinput][1133][49291"), "[$i]" after a header or at the top of the file locking what
// follows, "Key=Value" entries with blanks around key and value ignored, "Key[$i]=" locked entries,
// "#" comments. Localized entries ("Key[de]=") belong to another language and are left alone. When an
// entry appears twice in a group, the later one counts, as in KDE itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kqm::desktop {

class KConfigText {
public:
    [[nodiscard]] static KConfigText parse(std::string_view text);

    /// The value of `key` in `group`, or nothing.
    [[nodiscard]] std::optional<std::string> value(std::string_view group, std::string_view key) const;

    /// Whether the file, the group or the entry is locked ("[$i]"), so that KDE ignores a changed value.
    [[nodiscard]] bool locked(std::string_view group, std::string_view key) const;

    /// Sets `key` in `group`: the entry's line is replaced where it is; a missing entry is added at the end
    /// of the group, a missing group at the end of the text.
    void set(std::string_view group, std::string_view key, std::string_view value);

    /// The whole text, ending with a line break when it has any line.
    [[nodiscard]] std::string text() const;

private:
    struct Line {
        std::string text;
        std::string group;  ///< the group the line belongs to ("" before the first header)
        bool header = false;
    };
    struct EntryRef {
        std::size_t line;
        std::string value;
        bool locked;
    };

    [[nodiscard]] std::optional<EntryRef> find(std::string_view group, std::string_view key) const;

    std::vector<Line> lines_;
    bool fileLocked_ = false;
    std::vector<std::string> lockedGroups_;
};

}  // namespace kqm::desktop
