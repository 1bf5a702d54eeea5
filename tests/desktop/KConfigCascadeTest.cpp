// The stack of files KDE reads, held against kreadconfig5 and kwriteconfig5 on the same files.
#include "desktop/KConfigCascade.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/KdeClients.h"

using namespace kqm::desktop;
using namespace kqm::desktop::test;

namespace {

// One stack of kdeglobals texts, system folders first and the user's file last, with the language
// variables to read it under. It also holds what is expected for [KDE] K.
struct StackCase {
    const char* what;
    std::vector<const char*> system;  ///< lowest priority first
    const char* user;
    EnvChanges language;
    std::optional<std::string> value;  ///< what KDE reads for [KDE] K
    bool locked;
    bool judgeLock = true;  ///< whether kwriteconfig5 shows the lock (not where a localised entry wins)
};

// Builds the locale from the case's variables only, never from the process environment. A name
// that is absent, or mapped to nullopt, reads as unset.
KConfigLocale localeOf(const EnvChanges& env) {
    return KConfigLocale::fromEnvironment([&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it != env.end() && it->second ? it->second->c_str() : nullptr;
    });
}

}  // namespace

// Each case is checked twice. First it goes to KConfigCascade directly. If the clients are
// installed, it then goes to kreadconfig5/kwriteconfig5 on real files laid out the same way, so
// the expectations are tested against KDE itself.
TEST(KConfigCascadeTest, ReadsAndLocksAsKdeDoes) {
    const EnvChanges german{{"LANG", "de_DE.UTF-8"}};
    // Some rows need a trace. In "a locked group takes no new entry", folder 0 locks [KDE] while
    // holding only O, so K=5 above it and the user's K=2 are both ignored: the result is nothing,
    // and locked. In "a header after a byte order mark is none", the BOM hides the [KDE] header,
    // so K=2 falls into the default group. A system K[de]=7 beats a user K=2 only when the system
    // file has no plain K of its own.
    const StackCase cases[] = {
        {"a system default", {"[KDE]\nK=6\n"}, "", {}, "6", false},
        {"the user's value over it", {"[KDE]\nK=6\n"}, "[KDE]\nK=2\n", {}, "2", false},
        {"the higher system folder wins", {"[KDE]\nK=1\n", "[KDE]\nK=5\n"}, "", {}, "5", false},
        {"a locked group", {"[KDE][$i]\nK=6\n"}, "[KDE]\nK=2\n", {}, "6", true},
        {"a locked entry", {"[KDE]\nK[$i]=6\n"}, "[KDE]\nK=2\n", {}, "6", true},
        {"a locked file", {"[$i]\n[KDE]\nO=1\n"}, "[KDE]\nK=2\n", {}, std::nullopt, true},
        {"a lock in the lower folder holds", {"[KDE][$i]\nK=1\n", "[KDE]\nK=5\n"}, "", {}, "1", true},
        {"a locked group takes no new entry",
         {"[KDE][$i]\nO=1\n", "[KDE]\nK=5\n"},
         "[KDE]\nK=2\n",
         {},
         std::nullopt,
         true},
        {"a lock in the user's own file", {}, "[KDE][$i]\nK=2\n", {}, "2", true},
        {"another group's lock", {"[Other][$i]\nK=6\n"}, "[KDE]\nK=2\n", {}, "2", false},
        {"a deleted entry", {"[KDE]\nK=6\n"}, "[KDE]\nK[$d]\n", {}, std::nullopt, false},
        {"escapes", {}, "[KDE]\nK=\\s5\\x41\n", {}, " 5A", false},
        {"a header after a byte order mark is none", {}, "\xEF\xBB\xBF[KDE]\nK=2\n", {}, std::nullopt, false},
        {"CRLF lines", {}, "[KDE]\r\nK=2\r\n", {}, "2", false},
        {"the language's entry", {}, "[KDE]\nK=2\nK[de]=7\n", german, "7", false, false},
        {"the language's entry before a later plain one", {}, "[KDE]\nK[de]=7\nK=2\n", german, "7", false, false},
        {"another language's entry", {}, "[KDE]\nK=2\nK[fr]=7\n", german, "2", false},
        {"language and country first", {}, "[KDE]\nK=2\nK[de_DE]=8\nK[de]=7\n", german, "8", false, false},
        {"a system language entry under a new user entry",
         {"[KDE]\nK[de]=7\n"},
         "[KDE]\nK=2\n",
         german,
         "7",
         false,
         false},
        {"a user entry over a system plain one drops its language entry",
         {"[KDE]\nK=1\nK[de]=7\n"},
         "[KDE]\nK=2\n",
         german,
         "2",
         false},
        {"LANGUAGE first",
         {},
         "[KDE]\nK=2\nK[fr]=3\n",
         {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:de"}},
         "3",
         false,
         false},
        {"LANGUAGE not under C", {}, "[KDE]\nK=2\nK[fr]=3\n", {{"LANG", "C"}, {"LANGUAGE", "fr"}}, "2", false},
        {"LC_MESSAGES over LANG",
         {},
         "[KDE]\nK=2\nK[fr]=3\n",
         {{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}},
         "3",
         false,
         false},
        {"a locked plain entry under a user language entry",
         {"[KDE]\nK[$i]=6\n"},
         "[KDE]\nK[de]=9\n",
         german,
         "9",
         false,
         false},
    };
    // This is looked up once. Without the clients, every case still runs through the cascade, and
    // the test is only marked skipped at the end.
    const bool judged = KdeStack::clientsInstalled();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<KConfigText> texts;
        for (const char* s : c.system) texts.push_back(KConfigText::parse(s));
        texts.push_back(KConfigText::parse(c.user));
        // The pointers are taken only after texts is complete. Pushing into texts afterwards could
        // reallocate it and leave these pointers dangling.
        std::vector<const KConfigText*> files;
        for (const auto& t : texts) files.push_back(&t);
        // The locale built from the case's variables decides which localised entries can win over
        // a plain K.
        const auto found = KConfigCascade(files, localeOf(c.language)).find("KDE", "K");
        EXPECT_EQ(found.value, c.value);
        EXPECT_EQ(found.locked, c.locked);
        if (!judged) continue;

        // A fresh folder per case keeps the previous case's files away from the clients.
        TempFolder folder;
        // At least one system folder, so that the clients never fall back to the machine's /etc/xdg.
        KdeStack stack(folder, std::max(1, static_cast<int>(c.system.size())));
        // System text i goes to folder xdg<i>. configDirs() lists these highest first, which
        // matches the lowest-first order of the cascade's vector.
        for (std::size_t i = 0; i < c.system.size(); ++i)
            stack.writeSystem(static_cast<int>(i), "kdeglobals", c.system[i]);
        stack.writeUser("kdeglobals", c.user);
        EXPECT_EQ(stack.read("kdeglobals", "KDE", "K", c.language), c.value.value_or("<none>")) << "kreadconfig5";
        if (!c.judgeLock) continue;
        // A refused write leaves the old value, which counts as locked. In "a locked entry",
        // K[$i]=6 stays 6 after the write. The read-back passes no language.
        stack.write("kdeglobals", "KDE", "K", "written");
        EXPECT_EQ(stack.read("kdeglobals", "KDE", "K") != "written", c.locked) << "kwriteconfig5";
    }
    // The skip comes after the loop, so the cascade expectations have already been checked for
    // every case.
    if (!judged) GTEST_SKIP() << "kreadconfig5 and kwriteconfig5 (libkf5config-bin) are not installed";
}

// Each row in the table shows a rule. LC_ALL beats LC_MESSAGES, which beats LANG. The codeset and
// the @modifier are dropped, so de_DE@euro gives de_DE. The first LANGUAGE item wins unless the
// locale is C or POSIX. An empty LANGUAGE is ignored, and C.UTF-8 gives C.
TEST(KConfigCascadeTest, LocaleComesFromTheEnvironmentAsKdeTakesIt) {
    const struct {
        EnvChanges env;
        const char* name;
    } cases[] = {
        {{}, "C"},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE"},
        {{{"LANG", "de_DE@euro"}}, "de_DE"},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_AT.UTF-8"}}, "de_AT"},
        {{{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "de_AT"}}, "fr_FR"},
        {{{"LANG", "fr_FR"}, {"LANGUAGE", "pt_BR:de"}}, "pt_BR"},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "de"}}, "C"},
        {{{"LANG", "C.UTF-8"}}, "C"},
        {{{"LANG", "fr_FR"}, {"LANGUAGE", ""}}, "fr_FR"},
    };
    for (const auto& c : cases) EXPECT_EQ(localeOf(c.env).name(), c.name);
    // de_AT takes entries tagged with its full name or with its language alone, but not another
    // country's. Any locale takes C.
    const KConfigLocale austrian("de_AT");
    EXPECT_TRUE(austrian.reads("de_AT"));
    EXPECT_TRUE(austrian.reads("de"));
    EXPECT_FALSE(austrian.reads("de_DE"));
    EXPECT_TRUE(KConfigLocale("en_US").reads("C"));
}
