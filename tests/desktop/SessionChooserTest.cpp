/*
 * Checks chooseDesktop and parseDesktopKind against sets of session facts: a desktop list, bus
 * names, two flags and a last member left empty throughout. The cases fix the order of evidence: a
 * named desktop first, then a known service on the session bus, then an X11 display, else nothing.
 * An override beats all of them.
 */
#include "desktop/SessionChooser.h"

#include <gtest/gtest.h>

using namespace kqm::desktop;

TEST(SessionChooserTest, ChoosesFromWhatTheSessionShows) {
    struct Case {
        const char* what;
        SessionFacts facts;
        DesktopKind kind;
        ChoiceBasis basis;
    };
    // In a colon list the first known name decides, and letters match in any case. A bus name that
    // merely begins with org.kde.KWin does not count. With the second flag set, as for sway, the
    // X11 display alone picks nothing.
    const Case cases[] = {
        {"GNOME", {"GNOME", {}, false, true, {}}, DesktopKind::Gnome, ChoiceBasis::CurrentDesktop},
        {"Ubuntu's list", {"ubuntu:GNOME", {}, true, false, {}}, DesktopKind::Gnome, ChoiceBasis::CurrentDesktop},
        {"KDE", {"KDE", {}, true, false, {}}, DesktopKind::Kde, ChoiceBasis::CurrentDesktop},
        {"letter case", {"kde", {}, false, false, {}}, DesktopKind::Kde, ChoiceBasis::CurrentDesktop},
        {"first known name",
         {"X-Generic:KDE:GNOME", {}, false, false, {}},
         DesktopKind::Kde,
         ChoiceBasis::CurrentDesktop},
        {"Budgie", {"Budgie:GNOME", {}, true, false, {}}, DesktopKind::Gnome, ChoiceBasis::CurrentDesktop},
        {"KWin on the bus",
         {"", {"org.freedesktop.DBus", "org.kde.KWin"}, true, false, {}},
         DesktopKind::Kde,
         ChoiceBasis::SessionService},
        {"GNOME settings daemon",
         {"", {"org.gnome.SettingsDaemon.MediaKeys"}, true, false, {}},
         DesktopKind::Gnome,
         ChoiceBasis::SessionService},
        {"a name that only starts alike",
         {"", {"org.kde.KWinX"}, false, false, {}},
         DesktopKind::None,
         ChoiceBasis::Nothing},
        {"XFCE on X11", {"XFCE", {"org.xfce.Xfconf"}, true, false, {}}, DesktopKind::X11, ChoiceBasis::X11Display},
        {"i3 on X11", {"i3", {}, true, false, {}}, DesktopKind::X11, ChoiceBasis::X11Display},
        {"sway: XWayland's display is not the desktop's",
         {"sway", {}, true, true, {}},
         DesktopKind::None,
         ChoiceBasis::Nothing},
        {"a console", {"", {}, false, false, {}}, DesktopKind::None, ChoiceBasis::Nothing},
        {"the named desktop before the bus",
         {"GNOME", {"org.kde.KWin"}, true, false, {}},
         DesktopKind::Gnome,
         ChoiceBasis::CurrentDesktop},
    };
    for (const auto& c : cases) {
        const auto choice = chooseDesktop(c.facts);
        EXPECT_EQ(choice.kind, c.kind) << c.what;
        EXPECT_EQ(choice.basis, c.basis) << c.what;
        // Every choice, even one that found nothing, has to explain itself.
        EXPECT_FALSE(choice.explain().empty()) << c.what;
    }
}

// The override wins even over facts that name KDE on every count. Names parse in any letter case,
// and empty, none, windows or gnome3 are refused.
TEST(SessionChooserTest, OverrideWinsAndNamesParse) {
    const SessionFacts kde{"KDE", {"org.kde.KWin"}, true, false, {}};
    for (const auto& [word, kind] : {std::pair{"gnome", DesktopKind::Gnome}, std::pair{"KDE", DesktopKind::Kde},
                                     std::pair{"x11", DesktopKind::X11}}) {
        const auto parsed = parseDesktopKind(word);
        ASSERT_TRUE(parsed) << word;
        EXPECT_EQ(*parsed, kind);
        const auto choice = chooseDesktop(kde, parsed);
        EXPECT_EQ(choice.kind, kind);
        EXPECT_EQ(choice.basis, ChoiceBasis::Override);
    }
    for (const char* bad : {"", "none", "windows", "gnome3"}) EXPECT_FALSE(parseDesktopKind(bad)) << bad;
    EXPECT_EQ(chooseDesktop(kde).explain(), "XDG_CURRENT_DESKTOP names KDE");
}
