/*
 * Parses KConfig text into lines that keep their exact body and ending, together with the entries,
 * group locks and file lock read from them, and edits the text line by line. parseLine must see
 * the lines in order, because it carries the current group and lock state from one line to the
 * next. After each edit the whole text is parsed again, so entries and their line indices match
 * the text once more. Because text() only joins bodies and endings, an unedited parse gives back
 * its input byte for byte.
 */
#include "desktop/KConfigText.h"

#include <algorithm>

#include "desktop/KConfigValues.h"

namespace kqm::desktop {

namespace {

constexpr std::string_view kBlanks = " \t\r";
// Joins the names of nested groups, so "[A][B]" is the group "A\x1dB".
constexpr char kGroupSeparator = '\x1d';

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

struct Header {
    std::string group;
    bool locksFile = false;
    bool locksGroup = false;
};

/// "[A][B][$i]" → the group "A\x1dB" locked; nothing for a header without its closing bracket.
std::optional<Header> parseHeader(std::string_view line) {
    Header header;
    // Reading starts after the opening bracket, one bracketed part per pass. "[A][B][$i]" reads A,
    // then B, then a final "$i" that locks the group; "[$i]" alone, with no group yet, locks the
    // file.
    std::size_t start = 1;
    std::size_t end = 0;
    do {
        end = line.find(']', start);
        if (end == std::string_view::npos) return std::nullopt;
        const auto part = line.substr(start, end - start);
        if (end + 1 == line.size() && part == "$i") {
            (header.group.empty() ? header.locksFile : header.locksGroup) = true;
        } else {
            if (!header.group.empty()) header.group += kGroupSeparator;
            header.group += unescapeKConfig(part);
        }
        start = end + 2;
    } while (start <= line.size() && line[end + 1] == '[');
    return header;
}

}  // namespace

KConfigText KConfigText::parse(std::string_view text) {
    KConfigText config;
    while (!text.empty()) {
        const auto end = text.find('\n');
        Line line;
        if (end == std::string_view::npos) {
            line.body = std::string(text);
            text = {};
        } else {
            // The "\r" of a CRLF goes into the ending rather than the body, so text() restores it
            // and edits to the body keep it.
            const bool crlf = end > 0 && text[end - 1] == '\r';
            line.body = std::string(text.substr(0, crlf ? end - 1 : end));
            line.ending = crlf ? "\r\n" : "\n";
            text.remove_prefix(end + 1);
        }
        config.lines_.push_back(std::move(line));
        config.parseLine(config.lines_.size() - 1);
    }
    return config;
}

void KConfigText::parseLine(std::size_t index) {
    Line& line = lines_[index];
    // Blank, comment and entry lines also record the group in force; add() finds a group's last
    // line by it.
    line.group = currentGroup_;
    auto t = trimmed(line.body);
    if (t.empty() || t.front() == '#') return;

    if (t.front() == '[') {
        groupLockedNow_ = fileLocked_;  // KConfig resets this even for a header it then rejects
        const auto header = parseHeader(t);
        // A rejected header keeps the previous group for the lines after it, even though the group
        // lock was already reset to the file lock.
        if (!header) return;
        fileLocked_ = fileLocked_ || header->locksFile;
        groupLockedNow_ = groupLockedNow_ || header->locksGroup;
        currentGroup_ = header->group;
        line.group = currentGroup_;
        line.header = true;
        if (groupLockedNow_) lockedGroups_.push_back(currentGroup_);
        return;
    }

    Entry entry;
    entry.group = currentGroup_;
    entry.line = index;
    entry.locked = groupLockedNow_;
    const auto eq = t.find('=');
    // Without "=", the whole line is the key, and only a "$d" option then makes an entry.
    auto key = trimmed(t.substr(0, eq));
    if (key.empty()) return;
    // Options and the language follow the key in brackets, read from the last one backwards.
    std::optional<std::string_view> locale;
    // "Key[de][$i]=v" first reads "$i", which locks the entry, then "de" as its language, leaving
    // the key "Key".
    for (auto open = key.rfind('['); open != std::string_view::npos; open = key.rfind('[')) {
        const auto close = key.find(']', open);
        if (close == std::string_view::npos) return;
        const auto option = key.substr(open + 1, close - open - 1);
        if (!option.empty() && option.front() == '$') {
            // Flags act in order: "$id" deletes an entry after locking it, while "$di" deletes
            // before its 'i' is read.
            for (const char flag : option.substr(1)) {
                if (flag == 'i') entry.locked = true;
                if (flag != 'd') continue;
                // "$d" deletes the entry at once, with the options read so far.
                entry.key = unescapeKConfig(key.substr(0, open));
                entry.deleted = true;
                entries_.push_back(std::move(entry));
                return;
            }
        } else {
            if (locale) return;  // a second language: KConfig skips the line
            locale = option;
        }
        key = key.substr(0, open);
    }
    if (eq == std::string_view::npos) return;
    // KConfig resolves the key's escapes twice.
    entry.key = unescapeKConfig(unescapeKConfig(key));
    if (locale) entry.locale = std::string(*locale);
    // The value is trimmed before unescaping, so "Key = a b " gives "a b".
    entry.value = unescapeKConfig(trimmed(t.substr(eq + 1)));
    entries_.push_back(std::move(entry));
}

bool KConfigText::groupLocked(std::string_view group) const {
    return std::find(lockedGroups_.begin(), lockedGroups_.end(), group) != lockedGroups_.end();
}

// Only plain entries count, and the last one wins; a later "$d", or no entry at all, gives
// nothing.
std::optional<std::string> KConfigText::value(std::string_view group, std::string_view key) const {
    std::optional<std::string> found;
    for (const auto& e : entries_) {
        if (e.group != group || e.key != key || e.locale) continue;
        found = e.deleted ? std::nullopt : std::optional<std::string>(e.value);
    }
    return found;
}

std::string KConfigText::newLineEnding() const {
    // New lines reuse the file's first ending, so CRLF files stay CRLF; a file with no ending yet
    // gets "\n".
    const auto first = std::find_if(lines_.begin(), lines_.end(), [](const Line& l) { return !l.ending.empty(); });
    return first == lines_.end() ? "\n" : first->ending;
}

void KConfigText::insertLine(std::size_t at, std::string body, std::string group, bool header) {
    const std::string ending = newLineEnding();
    Line line{std::move(body), ending, std::move(group), header};
    if (at == lines_.size() && !lines_.empty() && lines_.back().ending.empty()) {
        // The text ended without a line break: the old last line gets one (a carriage return it ends in
        // becomes the start of it), the new last line none.
        lines_.back().ending = lines_.back().body.ends_with('\r') ? "\n" : ending;
        line.ending.clear();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void KConfigText::setValueAt(std::size_t line, std::string_view value) {
    std::string& body = lines_.at(line).body;
    // Everything up to and including the first "=" stays, options and spacing included; the value
    // goes in as given, without escaping.
    body = body.substr(0, body.find('=') + 1) + std::string(value);
    *this = parse(text());
}

void KConfigText::add(std::string_view group, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    std::optional<std::size_t> last;
    // The last header or non-blank line of the group is chosen, so the entry lands after the
    // group's content but before any blank lines that follow it: in "[G]\na=1\n\n[H]", "k=v" goes
    // right after "a=1".
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].group == group && (lines_[i].header || !trimmed(lines_[i].body).empty())) last = i;
    }
    if (last) {
        insertLine(*last + 1, entry, std::string(group), false);
    } else {
        // A missing group is appended at the end, after a blank line unless the text is empty or
        // already ends in one.
        if (!lines_.empty() && !trimmed(lines_.back().body).empty())
            insertLine(lines_.size(), {}, lines_.back().group, false);
        insertLine(lines_.size(), "[" + std::string(group) + "]", std::string(group), true);
        insertLine(lines_.size(), entry, std::string(group), false);
    }
    *this = parse(text());
}

std::string KConfigText::text() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line.body;
        out += line.ending;
    }
    return out;
}

}  // namespace kqm::desktop
