/*
 * Runs the "desktop" subcommand, which shows the desktop's mouse settings or changes one of them.
 * runDesktop first takes an optional --desktop override and an optional "set NAME VALUE" triple,
 * and it rejects bad words before the session is probed. It then opens a backend for the chosen
 * desktop and fills a DesktopMouseSettings page through refresh(). printValues and printReport
 * both read page.state(), so that refresh has to come first. A change goes through the kTargets
 * table: the entry's apply function calls the page, and its pointer-to-member picks the one
 * outcome that decides the exit code.
 */
#include "cli/DesktopCommands.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <optional>
#include <sstream>

#include "desktop/DesktopMouseSettings.h"
#include "desktop/OpenDesktop.h"
#include "desktop/StoredText.h"

namespace kqm::cli {

namespace {

using Args = std::vector<std::string>;
using desktop::DesktopMouseSettings;
using desktop::DesktopWriteReport;
using desktop::PageState;
using desktop::ReadStatus;
using desktop::Setting;
using desktop::WriteOutcome;
using desktop::WriteStatus;

// desktopUsage returns this text unchanged. The step tables in it are only text: the values that
// printReport shows come from desktop::speedOfStep, doubleClickOfStep and wheelLinesOfStep.
constexpr std::string_view kUsage =
    "Usage: kqm2710ctl desktop [--desktop gnome|kde|x11]\n"
    "       kqm2710ctl desktop [--desktop gnome|kde|x11] set speed|double-click|wheel STEP\n"
    "       kqm2710ctl desktop [--desktop gnome|kde|x11] set wheel screen\n"
    "       kqm2710ctl desktop [--desktop gnome|kde|x11] set acceleration on|off\n\n"
    "Shows the desktop's own mouse settings as the Advanced page has them: the pointer speed, the\n"
    "double-click time and the wheel lines as steps 1..11, the acceleration and one-screen switches, and\n"
    "the desktop they belong to. 'set' changes one of them and then, as the page does, writes every row\n"
    "that has a step.\n\n"
    "  speed STEP           pointer speed of step 1..11: 1 2 4 6 8 10 12 14 16 18 20\n"
    "  double-click STEP    double-click time of step 1..11: 900 830 760 690 620 550 480 410 340 270 200 ms\n"
    "  wheel STEP           lines per wheel notch 1..11 (switches one-screen scrolling off)\n"
    "  wheel screen         the wheel scrolls one screen at a time\n"
    "  acceleration on|off  pointer acceleration (enhance pointer precision)\n\n"
    "The desktop is chosen from the session (XDG_CURRENT_DESKTOP, the services on the session bus, an\n"
    "X11 display); --desktop chooses it by name. A setting the desktop does not have is reported as\n"
    "unavailable (exit code 7); a setting that could not be read or written ends with exit code 1.\n";

// Callers write `return usageError(...)`, so the message goes to err and kExitUsage reaches the
// shell in one step.
int usageError(CliEnvironment& env, std::string_view what) {
    env.err << "kqm2710ctl desktop: " << what << "\nTry 'kqm2710ctl desktop --help'.\n";
    return kExitUsage;
}

// Sets the width of the label column, so values line up: "Wheel:" (6 characters) is padded with 10
// spaces, and "Pointer speed:" (14) with 2.
constexpr int kLabelWidth = 16;

// setw applies only to the next insertion, so only the label text with its colon is padded and the
// value follows at column 17.
std::ostream& label(std::ostream& out, std::string_view text) {
    return out << std::left << std::setw(kLabelWidth) << (std::string(text) + ":");
}

// A value outside the valid steps, such as the one a row without a step holds, reads "no step".
// Step 3 reads "step 3 of " followed by desktop::kStepCount.
std::string stepText(int step) {
    if (!desktop::isStep(step)) return "no step";
    return "step " + std::to_string(step) + " of " + std::to_string(desktop::kStepCount);
}

// Shows the switch from on() together with the three stored numbers it comes from, so a maintainer
// can see why it reads on or off.
std::string accelerationText(const desktop::Acceleration& a) {
    std::ostringstream s;
    s << (a.on() ? "on" : "off") << " (MouseSpeed " << a.mouseSpeed << ", MouseThreshold1 " << a.threshold1
      << ", MouseThreshold2 " << a.threshold2 << ")";
    return s.str();
}

// The detail is added only when it is non-empty. For example, reason text R with detail "d" gives
// "R (d)", and an empty detail gives just "R".
std::string withDetail(desktop::Reason reason, const std::string& detail) {
    std::string text(desktop::describe(reason));
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}

/// How a row reads when it holds no value to show; nothing when it does.
template <typename T>
std::optional<std::string> missingText(const desktop::Reading<T>& reading) {
    // Value returns nothing, so the caller's value_or builds the text for the value. Each other
    // status returns its own explanation in place of the value.
    switch (reading.status) {
        case ReadStatus::Value: return std::nullopt;
        case ReadStatus::Absent: return std::string("the desktop holds no value for it; no step");
        case ReadStatus::Unavailable: return "unavailable: " + std::string(desktop::describe(reading.reason));
        case ReadStatus::Failed: return "not read: " + withDetail(reading.reason, reading.detail);
    }
    // Reached only for a status outside the four cases above; the row then shows its value text.
    return std::nullopt;
}

/// What goes with a value read: the desktop's default, a note of the desktop's (where it is set).
template <typename T>
std::string note(const desktop::Reading<T>& reading) {
    // Joins the non-empty parts with "; " and wraps them as " (…)". A default with detail "d"
    // gives " (the desktop's default; d)". A reading with neither gives an empty string, not "()".
    std::string text;
    const auto add = [&text](std::string_view part) {
        if (part.empty()) return;
        text += (text.empty() ? "" : "; ") + std::string(part);
    };
    if (reading.desktopDefault) add("the desktop's default");
    add(reading.detail);
    return text.empty() ? text : " (" + text + ")";
}

/// Why a row whose value was read cannot be changed (a locked key); nothing for a row that can.
std::string fixedNote(const DesktopMouseSettings& page, Setting setting) {
    // Asks the page, not the reading, so a key that was read but that the page reports as
    // unavailable (locked) gets a note after its value.
    const auto availability = page.availability(setting);
    return availability.available ? "" : "; cannot be changed: " + std::string(desktop::describe(availability.reason));
}

// Each row takes its status from `values` but its shown step and number from page.state(). The
// value_or argument is built even for a row whose missingText wins; only the chosen text is
// printed.
void printValues(std::ostream& out, const desktop::DesktopValues& values, const DesktopMouseSettings& page) {
    const PageState& s = page.state();
    label(out, "Pointer speed") << missingText(values.speed)
                                       .value_or(stepText(s.speedStep) + ", speed " + std::to_string(s.speedValue) +
                                                 note(values.speed) + fixedNote(page, Setting::Speed))
                                << '\n';
    label(out, "Acceleration") << missingText(values.acceleration)
                                      .value_or(accelerationText(s.acceleration) + note(values.acceleration) +
                                                fixedNote(page, Setting::Acceleration))
                               << '\n';
    label(out, "Double-click") << missingText(values.doubleClick)
                                      .value_or(stepText(s.doubleClickStep) + ", " + std::to_string(s.doubleClickTime) +
                                                " ms" + note(values.doubleClick) +
                                                fixedNote(page, Setting::DoubleClick))
                               << '\n';
    // In one-screen mode the wheel step is not shown at all, because the lines setting does not
    // apply then.
    const std::string wheel = s.oneScreen ? "one screen at a time; the wheel steps are off"
                                          : stepText(s.wheelStep) + ", " + std::to_string(s.wheelLines) + " lines";
    label(out, "Wheel") << missingText(values.wheelLines)
                               .value_or(wheel + note(values.wheelLines) + fixedNote(page, Setting::WheelLines))
                        << '\n';
    // One screen has no reading of its own. It reads "on" from the page state, "off" when the page
    // reports it available, and otherwise the availability reason.
    const auto oneScreen = page.availability(Setting::OneScreen);
    label(out, "One screen") << (s.oneScreen ? "on"
                                 : oneScreen.available
                                     ? "off"
                                     : "unavailable: " + std::string(desktop::describe(oneScreen.reason)))
                             << '\n';
}

/// Says what a read that failed could not read, on err; true when anything failed.
bool reportReadFailures(std::ostream& err, const desktop::DesktopValues& values) {
    // Only Failed counts: Absent and Unavailable rows are explained in the value listing and do
    // not make the command fail. Each failed row gets its own line on err.
    bool failed = false;
    const auto check = [&](std::string_view name, ReadStatus status, desktop::Reason reason, const std::string& d) {
        if (status != ReadStatus::Failed) return;
        err << "Cannot read the desktop's " << name << ": " << withDetail(reason, d) << '\n';
        failed = true;
    };
    check("pointer speed", values.speed.status, values.speed.reason, values.speed.detail);
    check("acceleration", values.acceleration.status, values.acceleration.reason, values.acceleration.detail);
    check("double-click time", values.doubleClick.status, values.doubleClick.reason, values.doubleClick.detail);
    check("wheel lines", values.wheelLines.status, values.wheelLines.reason, values.wheelLines.detail);
    return failed;
}

// AppliesLater shows only its reason and detail, with no prefix, since the change was taken.
std::string outcomeText(const WriteOutcome& o) {
    switch (o.status) {
        case WriteStatus::NotRequested: return "not written";
        case WriteStatus::Applied: return "applied";
        case WriteStatus::Unchanged: return "already so, nothing written";
        case WriteStatus::AppliesLater: return withDetail(o.reason, o.detail);
        case WriteStatus::Unavailable: return "unavailable: " + std::string(desktop::describe(o.reason));
        case WriteStatus::Failed: return "failed: " + withDetail(o.reason, o.detail);
    }
    return {};
}

/// One line per value the write touched.
void printReport(std::ostream& out, const DesktopWriteReport& report, const PageState& s) {
    // Rows that were not asked to be written stay silent, so only the rows the write touched
    // appear.
    const auto line = [&](std::string_view name, const WriteOutcome& o, const std::string& value) {
        if (o.status == WriteStatus::NotRequested) return;
        label(out, name) << value << ": " << outcomeText(o) << '\n';
    };
    // The value is rebuilt from the state's step through speedOfStep. A state without a valid step
    // shows just "speed", since no number can be derived.
    line("Pointer speed", report.speed,
         desktop::isStep(s.speedStep)
             ? "speed " + std::to_string(desktop::speedOfStep(s.speedStep)) + " (" + stepText(s.speedStep) + ")"
             : "speed");
    // Acceleration has no step; the text comes from the state's switch after the change.
    line("Acceleration", report.acceleration, s.accelerationOn() ? "on" : "off");
    line("Double-click", report.doubleClick,
         desktop::isStep(s.doubleClickStep) ? std::to_string(desktop::doubleClickOfStep(s.doubleClickStep)) + " ms (" +
                                                  stepText(s.doubleClickStep) + ")"
                                            : "double-click time");
    // Starts from the bare name, which is used when the state has neither one-screen mode nor a
    // valid wheel step.
    std::string wheel = "wheel lines";
    // A refused one-screen mode leaves the switch off; the line still names what was asked for.
    if (s.oneScreen || report.wheelLines.reason == desktop::Reason::NoOneScreenScrolling) {
        wheel = "one screen at a time";
    } else if (desktop::isStep(s.wheelStep)) {
        wheel = std::to_string(desktop::wheelLinesOfStep(s.wheelStep)) + " lines (" + stepText(s.wheelStep) + ")";
    }
    line("Wheel", report.wheelLines, wheel);
}

// Unavailable is not counted here. runDesktop reports an unavailable outcome only for the setting
// that was asked for, and rows the desktop lacks do not fail the write.
bool anyFailed(const DesktopWriteReport& r) {
    const std::array<WriteStatus, 4> statuses{r.speed.status, r.acceleration.status, r.doubleClick.status,
                                              r.wheelLines.status};
    return std::any_of(statuses.begin(), statuses.end(), [](WriteStatus s) { return s == WriteStatus::Failed; });
}

/// What `set` can change: the word, the report member it lands in, and how its value is taken.
struct SetTarget {
    // Matched against the second operand with exact, case-sensitive comparison.
    std::string_view name;
    std::string_view values;  ///< for the error message
    // Lets runDesktop read the outcome of the changed setting from a report that holds all four
    // outcomes.
    WriteOutcome DesktopWriteReport::*outcome;
    /// The change for a value word, or nothing when the word is not a value of this target.
    std::optional<DesktopWriteReport> (*apply)(DesktopMouseSettings& page, const std::string& word);
};

// Accepts only what parseStoredNumber reads and isStep allows. "3" gives 3, while "0", "12" or
// "fast" give nothing, which the apply functions turn into a usage error.
std::optional<int> stepOf(const std::string& word) {
    const auto n = desktop::parseStoredNumber(word);
    if (!n || !desktop::isStep(*n)) return std::nullopt;
    return n;
}

// Exact lower-case words only: "On" or "1" are refused.
std::optional<bool> switchOf(const std::string& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

// runDesktop looks targets up by name, so the order here does not matter. Each apply either
// refuses the word or returns the report of one page call, which may write other rows too.
constexpr std::array<SetTarget, 4> kTargets{{
    {"speed", "a step 1..11", &DesktopWriteReport::speed,
     [](DesktopMouseSettings& page, const std::string& word) -> std::optional<DesktopWriteReport> {
         const auto step = stepOf(word);
         if (!step) return std::nullopt;
         return page.chooseSpeedStep(*step);
     }},
    {"double-click", "a step 1..11", &DesktopWriteReport::doubleClick,
     [](DesktopMouseSettings& page, const std::string& word) -> std::optional<DesktopWriteReport> {
         const auto step = stepOf(word);
         if (!step) return std::nullopt;
         return page.chooseDoubleClickStep(*step);
     }},
    {"wheel", "a step 1..11 or 'screen'", &DesktopWriteReport::wheelLines,
     [](DesktopMouseSettings& page, const std::string& word) -> std::optional<DesktopWriteReport> {
         // "screen" is tested before stepOf, because it is no number, and it turns one-screen mode
         // on rather than choosing a step.
         if (word == "screen") return page.setOneScreen(true);
         const auto step = stepOf(word);
         if (!step) return std::nullopt;
         return page.chooseWheelStep(*step);
     }},
    {"acceleration", "'on' or 'off'", &DesktopWriteReport::acceleration,
     [](DesktopMouseSettings& page, const std::string& word) -> std::optional<DesktopWriteReport> {
         const auto on = switchOf(word);
         if (!on) return std::nullopt;
         return page.setAcceleration(*on);
     }},
}};

}  // namespace

// Returns the fixed usage text unchanged.
std::string_view desktopUsage() { return kUsage; }

std::span<const CommandOption> desktopOptions() {
    // A single option, --desktop; it takes a value described to the user as gnome, kde or x11.
    static constexpr std::array<CommandOption, 1> kOptions{{{"--desktop", "", "gnome, kde or x11"}}};
    return kOptions;
}

// Takes the --desktop override and collects every other word as an operand, in order. For example,
// {"--desktop=kde", "set", "wheel", "3"} gives the kde override and the operands set, wheel, 3. A
// second --desktop replaces the first.
int runDesktop(const Args& all, CliEnvironment& env) {
    Args operands;
    std::optional<desktop::DesktopKind> override;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == "--") {
            // Everything after "--" is an operand, even a word that looks like --desktop.
            operands.insert(operands.end(), all.begin() + static_cast<std::ptrdiff_t>(i) + 1, all.end());
            break;
        }
        std::optional<std::string> word;
        if (all[i] == "--desktop") {
            // A missing value, or "--" where the value should be, is a usage error rather than a
            // desktop named "--".
            if (i + 1 >= all.size() || all[i + 1] == "--") return usageError(env, "--desktop needs gnome, kde or x11");
            word = all[++i];
        } else if (all[i].rfind("--desktop=", 0) == 0) {
            word = all[i].substr(std::string_view("--desktop=").size());
        }
        if (!word) {
            operands.push_back(all[i]);
            continue;
        }
        override = desktop::parseDesktopKind(*word);
        if (!override) return usageError(env, "--desktop takes gnome, kde or x11, not '" + *word + "'");
    }

    // All operands are checked before the session is probed, so a usage error never touches the
    // desktop.
    const SetTarget* target = nullptr;
    if (!operands.empty()) {
        if (operands[0] != "set") return usageError(env, "unknown word '" + operands[0] + "'");
        // The count is exact: "set speed" and "set speed 3 4" are both refused.
        if (operands.size() != 3) return usageError(env, "'set' takes a setting and its value");
        const auto found =
            std::find_if(kTargets.begin(), kTargets.end(), [&](const SetTarget& t) { return t.name == operands[1]; });
        if (found == kTargets.end()) return usageError(env, "unknown setting '" + operands[1] + "'");
        target = &*found;
    }

    // The session facts feed both the choice of desktop and the backend. The override, when given,
    // is passed to chooseDesktop with them, and refresh reads every row before anything is printed
    // or changed.
    const auto facts = desktop::probeSession();
    const auto choice = desktop::chooseDesktop(facts, override);
    auto backend = desktop::openDesktopBackend(choice.kind, facts);
    DesktopMouseSettings page(*backend);
    const auto values = page.refresh();
    // Read failures go to err before the listing, and they are still counted at the end of a set
    // command.
    const bool readFailed = reportReadFailures(env.err, values);

    label(env.out, "Desktop") << desktop::desktopKindTitle(choice.kind) << ", " << choice.explain() << '\n';
    // The "Settings in" line appears only when the backend reports a non-empty location.
    if (const auto location = backend->location(); !location.empty()) label(env.out, "Settings in") << location << '\n';

    // In show mode a read failure gives 1. When no setting of kAllSettings is available the exit
    // is 7, and otherwise 0.
    if (!target) {
        printValues(env.out, values, page);
        if (readFailed) return kExitFailure;
        const bool anyAvailable = std::any_of(desktop::kAllSettings.begin(), desktop::kAllSettings.end(),
                                              [&](Setting s) { return page.availability(s).available; });
        return anyAvailable ? kExitOk : kExitUnavailable;
    }

    // A bad value word is found only here, after the session has been read and the Desktop line
    // printed. It still ends as a usage error and writes nothing.
    const auto report = target->apply(page, operands[2]);
    if (!report) {
        return usageError(env, "'" + std::string(target->name) + "' takes " + std::string(target->values) + ", not '" +
                                   operands[2] + "'");
    }
    printReport(env.out, *report, page.state());
    // The asked setting decides code 7: a locked key is told apart from a setting the desktop
    // lacks. A failure on any row gives 1, and a clean write after a failed read still gives 1.
    const WriteOutcome& asked = (*report).*(target->outcome);
    if (asked.status == WriteStatus::Unavailable) {
        if (asked.reason == desktop::Reason::Locked) {
            env.err << "The desktop's " << target->name
                    << " setting cannot be changed: " << withDetail(asked.reason, asked.detail) << '\n';
        } else {
            env.err << "The desktop has no " << target->name << " setting: " << desktop::describe(asked.reason) << '\n';
        }
        return kExitUnavailable;
    }
    if (anyFailed(*report)) {
        env.err << "Not every setting was written.\n";
        return kExitFailure;
    }
    return readFailed ? kExitFailure : kExitOk;
}

}  // namespace kqm::cli
