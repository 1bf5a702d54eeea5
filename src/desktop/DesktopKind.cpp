/*
 * Maps each desktop kind to its command-line word and its title for people through one table, and
 * turns a word back into a kind with letter case ignored.
 */
#include "desktop/DesktopKind.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kqm::desktop {

namespace {

struct KindRow {
    DesktopKind kind;
    std::string_view name;
    std::string_view title;
};

constexpr std::array<KindRow, 4> kKinds{{
    {DesktopKind::None, "none", "none"},
    {DesktopKind::Gnome, "gnome", "GNOME (GSettings)"},
    {DesktopKind::Kde, "kde", "KDE Plasma"},
    {DesktopKind::X11, "x11", "X11 pointer settings"},
}};

// Dereferences the search result unchecked; each of the four kinds has a row, so a match is found.
const KindRow& rowOf(DesktopKind kind) {
    return *std::find_if(kKinds.begin(), kKinds.end(), [&](const KindRow& r) { return r.kind == kind; });
}

// The two-range std::equal also compares lengths, so "gnom" does not match "gnome"; the chars are
// cast to unsigned char before std::tolower.
bool sameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string_view desktopKindName(DesktopKind kind) { return rowOf(kind).name; }
std::string_view desktopKindTitle(DesktopKind kind) { return rowOf(kind).title; }

std::optional<DesktopKind> parseDesktopKind(std::string_view word) {
    // The None row is skipped, so "none" parses to nothing.
    for (const auto& row : kKinds) {
        if (row.kind != DesktopKind::None && sameWord(row.name, word)) return row.kind;
    }
    return std::nullopt;
}

}  // namespace kqm::desktop
