#pragma once
// The text of one KDE configuration file (kcminputrc, kdeglobals) as KConfig reads it, changed entry by
// entry while every other byte stays as it was.
//
// Lines are read the way KConfig reads them: blanks, tabs and carriage returns around a line are ignored,
// "#" starts a comment, "[Group]" starts a group (nested groups "[Libinput][1133][49291]" are one name,
// their parts joined by '\x1d'), a line "[$i]" locks the whole file, "[Group][$i]" the group and
// "Key[$i]=" the entry; "Key[$d]" deletes an entry; "Key[de]=" is the entry for one language.
// Keys, values and group names have KConfig's escapes resolved (KConfigValues.h). A line KConfig does not
// understand (a header without its "]", an entry without "=") is skipped as KConfig skips it; a file that
// starts with a UTF-8 byte order mark has those bytes in its first line, as KConfig does (its first
// header is then no header). Each line keeps its own line ending ("\n" or "\r\n", or none at the end).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kqm::desktop {

/// The group of the entries before the first header, as KConfig names it.
inline constexpr std::string_view kDefaultGroup = "<default>";

class KConfigText {
public:
    /// One entry line as KConfig takes it.
    struct Entry {
        std::string group;
        std::string key;
        std::optional<std::string> locale;  ///< the language of a localised entry ("de", "de_AT")
        std::string value;                  ///< escapes resolved
        bool locked = false;                ///< "[$i]" on the entry, or on its group or the file above it
        bool deleted = false;               ///< "[$d]"
        std::size_t line = 0;
    };

    [[nodiscard]] static KConfigText parse(std::string_view text);

    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    /// A line "[$i]" locks the file: KDE reads no file above it and changes nothing.
    [[nodiscard]] bool fileLocked() const { return fileLocked_; }
    /// Whether a header of `group` locks it ("[Group][$i]", or any header after "[$i]").
    [[nodiscard]] bool groupLocked(std::string_view group) const;

    /// The value of the last plain (not localised, not deleted) entry of `key` in `group`, or nothing.
    [[nodiscard]] std::optional<std::string> value(std::string_view group, std::string_view key) const;

    /// Gives the entry on `line` a new value: the line keeps everything up to its "=" and its line ending.
    void setValueAt(std::size_t line, std::string_view value);
    /// Adds "key=value" after the last line of `group` that is not blank, or a new group at the end. A new
    /// line takes the file's line ending (the first line's; "\n" in a file without one).
    void add(std::string_view group, std::string_view key, std::string_view value);

    /// The whole text: every line with its own line ending.
    [[nodiscard]] std::string text() const;

private:
    struct Line {
        std::string body;    ///< without its line ending
        std::string ending;  ///< "\n", "\r\n", or "" for a last line without one
        std::string group;   ///< the group KConfig puts the line in
        bool header = false;
    };

    void parseLine(std::size_t index);
    [[nodiscard]] std::string newLineEnding() const;
    void insertLine(std::size_t at, std::string body, std::string group, bool header);

    std::vector<Line> lines_;
    std::vector<Entry> entries_;
    std::vector<std::string> lockedGroups_;
    bool fileLocked_ = false;
    // The parser's state between lines.
    std::string currentGroup_{kDefaultGroup};
    bool groupLockedNow_ = false;
};

}  // namespace kqm::desktop
