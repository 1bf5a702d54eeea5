/*
 * Reads and writes four KDE mouse settings: pointer speed and acceleration in kcminputrc [Mouse],
 * double-click interval and wheel lines in kdeglobals [KDE]. Each file is loaded as a Stack of its
 * readable system copies followed by the user's copy, and StackView wraps it in a KConfigCascade
 * that finds the text KDE would read, the file it came from and any lock. read() turns those texts
 * into Readings, falling back to KDE's defaults where KDE would. write() compares each wanted
 * value with the current reading and sends only changed ones to storeEntries, which edits the
 * user's file, checks every entry reads back as written, then writes the file atomically. Every
 * load refreshes locks_, which availability() answers from.
 */
#include "desktop/KdeBackend.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <system_error>
#include <vector>

#include "desktop/DesktopUnits.h"
#include "desktop/KConfigCascade.h"
#include "desktop/KConfigValues.h"
#include "desktop/Steps.h"
#include "desktop/StoredText.h"
#include "files/FileIo.h"

namespace kqm::desktop {

namespace {

// Group and key names exactly as KDE stores them; kMouseGroup and kX11FlatKey belong to
// kcminputrc, kGlobalsGroup to kdeglobals.
constexpr std::string_view kMouseGroup = "Mouse";
constexpr std::string_view kSpeedKey = "XLbInptPointerAcceleration";
constexpr std::string_view kFlatKey = "XLbInptAccelProfileFlat";
/// Plasma's X11 module takes the flat profile from here when kFlatKey is not set.
constexpr std::string_view kX11FlatKey = "X11LibInputXAccelProfileFlat";
constexpr std::string_view kGlobalsGroup = "KDE";
constexpr std::string_view kDoubleClickKey = "DoubleClickInterval";
constexpr std::string_view kWheelKey = "WheelScrollLines";

/// Larger files are not configuration files of this kind; they are never rewritten from a part.
constexpr std::size_t kLargestFile = 4u << 20;

/// The key each setting is written to, and its file.
struct SettingKey {
    Setting setting;
    bool globals;  ///< kdeglobals [KDE], else kcminputrc [Mouse]
    std::string_view key;
};
// noteLocks walks these entries and stores each lock at the index of its Setting's value;
// Setting::OneScreen has no key because KDE offers no such mode.
constexpr std::array<SettingKey, 4> kSettingKeys{{
    {Setting::Speed, false, kSpeedKey},
    {Setting::Acceleration, false, kFlatKey},
    {Setting::DoubleClick, true, kDoubleClickKey},
    {Setting::WheelLines, true, kWheelKey},
}};

/// The shortest text that reads back as the same number ("0.2", "-0.9", "1").
std::string doubleText(double value) {
    // The shortest round-trip text of any double fits easily in 32 characters; std::to_string,
    // with its fixed six decimals, is only a fallback for a failed conversion.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::to_string(value);
}

// The text stored for a speed step is its libinput value, converted by libinputSpeedOf, in the
// shortest decimal form.
std::string speedText(int speed) { return doubleText(libinputSpeedOf(speed)); }

/// A stack read as KDE reads it.
class StackView {
public:
    // The view keeps a reference to the stack and the cascade pointers to its texts, so the stack
    // must outlive the view and stack.texts must not be resized while the view is used.
    StackView(const KdeBackend::Stack& stack, const KConfigLocale& locale)
        : stack_(stack), cascade_(pointers(stack), locale) {}

    [[nodiscard]] KConfigCascade::Found find(std::string_view group, std::string_view key) const {
        return cascade_.find(group, key);
    }
    [[nodiscard]] std::string path(std::size_t file) const { return stack_.paths.at(file).string(); }
    [[nodiscard]] bool fromSystem(const KConfigCascade::Found& f) const {
        // The user's file is always the last of the stack, so a value found in any earlier file
        // came from a system folder; with two system files, paths.size() is 3 and only file index
        // 2 is the user's.
        return f.file && *f.file + 1 != stack_.paths.size();
    }
    /// "locked in /etc/xdg/kdeglobals", for a locked entry; "" otherwise.
    [[nodiscard]] std::string lockText(const KConfigCascade::Found& f) const {
        return f.lockedBy ? "locked in " + path(*f.lockedBy) : std::string{};
    }

private:
    static std::vector<const KConfigText*> pointers(const KdeBackend::Stack& stack) {
        std::vector<const KConfigText*> files;
        for (const auto& t : stack.texts) files.push_back(&t);
        return files;
    }
    const KdeBackend::Stack& stack_;
    KConfigCascade cascade_;
};

// Joins two detail texts with "; ", dropping an empty side so no stray separator appears.
std::string joined(std::string a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "; " + b;
}

/// A value read: where it came from, when not from the user's file.
template <typename T>
Reading<T> valueFrom(T value, const StackView& view, const KConfigCascade::Found& f) {
    auto reading = Reading<T>::of(value);
    // A system file that both sets and locks the entry gets one phrase; otherwise the source and
    // the lock are named separately, e.g. "set in A; locked in B".
    if (view.fromSystem(f) && f.lockedBy == f.file) {
        reading.detail = "set and locked in " + view.path(*f.file);
    } else {
        if (view.fromSystem(f)) reading.detail = "set in " + view.path(*f.file);
        reading.detail = joined(reading.detail, view.lockText(f));
    }
    return reading;
}

/// KDE's default, with the reason when the stack holds a text KDE does not take.
template <typename T>
Reading<T> defaultFor(T value, std::string_view key, const StackView& view, const KConfigCascade::Found& f,
                      std::string_view why) {
    auto reading = Reading<T>::of(value, true);
    // Only a text present in the stack is quoted, e.g. "XLbInptPointerAcceleration=fast is no
    // number; KDE uses its default"; an absent key leaves just the lock text, if any.
    if (f.value) reading.detail = std::string(key) + "=" + *f.value + std::string(why);
    reading.detail = joined(reading.detail, view.lockText(f));
    return reading;
}

Reading<int> speedReading(const StackView& view) {
    const auto f = view.find(kMouseGroup, kSpeedKey);
    // Both a text kconfigDouble rejects and a number speedOfLibinput does not map to a step end in
    // the default, kMiddleSpeed.
    const auto unit = f.value ? kconfigDouble(*f.value) : std::nullopt;
    const auto speed = unit ? speedOfLibinput(*unit) : std::nullopt;
    if (!speed) return defaultFor(kMiddleSpeed, kSpeedKey, view, f, " is no number; KDE uses its default");
    return valueFrom(*speed, view, f);
}

Reading<Acceleration> accelerationReading(const StackView& view) {
    const auto f = view.find(kMouseGroup, kFlatKey);
    // The key says whether the profile is flat, so acceleration is its negation; since kconfigBool
    // takes any text but false/no/off/0 as yes, "yes" means flat and acceleration off.
    if (f.value) return valueFrom(accelerationOfSwitch(!kconfigBool(*f.value)), view, f);
    const auto x11 = view.find(kMouseGroup, kX11FlatKey);
    // With neither key set, KDE's default is acceleration on.
    if (!x11.value) return defaultFor(accelerationOfSwitch(true), kFlatKey, view, f, "");
    auto reading = valueFrom(accelerationOfSwitch(!kconfigBool(*x11.value)), view, x11);
    reading.detail = joined("from " + std::string(kX11FlatKey) + ", Plasma's default on X11", reading.detail);
    // The lock on kFlatKey is named too, since writes always go to kFlatKey, even when the value
    // came from kX11FlatKey.
    reading.detail = joined(reading.detail, view.lockText(f));
    return reading;
}

// Shared by both kdeglobals settings; a text kconfigInt rejects gives desktopDefault instead.
Reading<int> numberReading(const StackView& view, std::string_view key, int desktopDefault) {
    const auto f = view.find(kGlobalsGroup, key);
    const auto number = f.value ? kconfigInt(*f.value) : std::nullopt;
    if (!number) return defaultFor(desktopDefault, key, view, f, " is no whole number; KDE uses its default");
    return valueFrom(*number, view, f);
}

Reading<int> wheelReading(const StackView& view) {
    auto reading = numberReading(view, kWheelKey, kKdeDefaultWheelLines);
    // Only a valid stored reading equal to kOneScreenLines is replaced; a failed or default
    // reading is returned as it is.
    if (reading.hasValue() && reading.value == kOneScreenLines) {
        // KDE's settings offer lines from 1 up and no one-screen mode; -1 is not a mode of KDE's.
        reading =
            defaultFor(kKdeDefaultWheelLines, kWheelKey, view, view.find(kGlobalsGroup, kWheelKey),
                       ": KDE has no one-screen scrolling and offers 1 line or more; taken as its default, 3 lines");
    }
    return reading;
}

/// One value to write: the outcome slot, the key and its text.
struct PendingEntry {
    // Points into the caller's DesktopWriteReport, so the report must outlive the pending list.
    WriteOutcome* outcome;
    std::string_view key;
    std::string text;
};

/// Sets `key` in the user's file (the last of the stack) so that KDE reads `value`: the plain entry where
/// it is (or added to the group) and the entries for the current language, which KDE reads before it.
void setEntry(KConfigText& file, std::string_view group, std::string_view key, const std::string& value,
              const KConfigLocale& locale) {
    std::optional<std::size_t> plain;
    bool plainDeleted = false;
    std::vector<std::size_t> localised;
    // `plain` is overwritten on each match, so the last plain entry wins, as in
    // KConfigText::value(); every localised entry the current locale reads is collected, because
    // KDE prefers those over the plain one.
    for (const auto& e : file.entries()) {
        if (e.group != group || e.key != key) continue;
        if (e.locale) {
            if (locale.reads(*e.locale)) localised.push_back(e.line);
        } else {
            plain = e.line;
            plainDeleted = e.deleted;
        }
    }
    for (const auto line : localised) file.setValueAt(line, value);
    // A last plain entry marked "[$d]" is not edited; add() puts a fresh line in the group
    // instead.
    if (plain && !plainDeleted) {
        file.setValueAt(*plain, value);
    } else {
        file.add(group, key, value);
    }
}

/// Puts the pending entries into the user's file; each outcome says how that went. Returns whether the
/// file was written. A locked entry, or one KDE would not read back as written, leaves the file alone.
bool storeEntries(KdeBackend::Stack& stack, const KConfigLocale& locale, std::string_view group,
                  std::vector<PendingEntry>& pending) {
    // Copy kept so a failed disk write can restore the in-memory text that callers see.
    const KConfigText original = stack.texts.back();
    const std::string file = stack.paths.back().string();
    // Entries that cannot be stored are removed from `pending` with their outcome set; those left
    // are the ones the file write covers.
    std::erase_if(pending, [&](const PendingEntry& e) {
        // Built anew for each entry because storing the previous entry has already changed the
        // user's text.
        const StackView before(stack, locale);
        const auto found = before.find(group, e.key);
        if (found.locked) {
            *e.outcome = {WriteStatus::Unavailable, Reason::Locked,
                          before.path(*found.lockedBy) + " locks [" + std::string(group) + "] " + std::string(e.key)};
            return true;
        }
        const KConfigText kept = stack.texts.back();
        setEntry(stack.texts.back(), group, e.key, e.text, locale);
        const auto after = StackView(stack, locale).find(group, e.key);
        // When the cascade still finds some other text, e.g. one from another file of the stack,
        // this entry's edit is undone and only it fails; the others stay.
        if (after.value != e.text) {
            stack.texts.back() = kept;
            *e.outcome = WriteOutcome::failed(
                Reason::WriteFailed, "KDE would go on reading [" + std::string(group) + "] " + std::string(e.key) +
                                         (after.file ? " from " + before.path(*after.file) : std::string{}));
            return true;
        }
        return false;
    });
    // False here means nothing is to be written; every outcome has already been set.
    if (pending.empty()) return false;
    // A link to the file (kept elsewhere with the user's other settings) stays a link: the atomic write
    // replaces its target.
    const auto text = stack.texts.back().text();
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // On a failed write the user's text reverts and every remaining entry fails with the writer's
    // detail.
    if (const auto written = files::writeFileAtomically(file, bytes); !written) {
        stack.texts.back() = original;
        for (const auto& e : pending) *e.outcome = WriteOutcome::failed(Reason::WriteFailed, written.detail);
        return false;
    }
    return true;
}

/// Reads a file; a missing one is an empty one. Nothing when it cannot be read.
std::optional<KConfigText> readText(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    // Only a file that certainly does not exist counts as empty; an error from exists() falls
    // through to reading, which reports it.
    if (!std::filesystem::exists(file, code) && !code) return KConfigText::parse("");
    // Read at its own size (and once more at the largest one if it grew meanwhile), not into a buffer of
    // the largest size for every small file of the stack.
    const auto size = std::filesystem::file_size(file, code);
    // Asking for one byte more than the known size reveals growth: a 100-byte file gets limit 101,
    // and a full 101-byte read means it grew, so it is read once more at the largest limit. An
    // unknown size goes straight to kLargestFile + 1.
    std::size_t limit =
        code ? kLargestFile + 1 : static_cast<std::size_t>(std::min<std::uintmax_t>(size + 1, kLargestFile + 1));
    std::vector<std::uint8_t> bytes;
    for (;;) {
        if (const auto read = files::readFilePrefix(file, limit, bytes); !read) {
            error = read.detail;
            return std::nullopt;
        }
        // Stops on a short read, or after the read at the largest limit, so there are at most two
        // passes.
        if (bytes.size() < limit || limit > kLargestFile) break;
        limit = kLargestFile + 1;
    }
    // More than kLargestFile bytes read means the file is refused, never parsed in part.
    if (bytes.size() > kLargestFile) {
        error = file.string() + ": too large for a configuration file";
        return std::nullopt;
    }
    return KConfigText::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

KdeBackend::KdeBackend(KdeFolders folders, KConfigLocale locale, bool wayland, std::unique_ptr<KdeNotifier> notifier)
    : folders_(std::move(folders)), locale_(std::move(locale)), wayland_(wayland), notifier_(std::move(notifier)) {
    // Both stacks are loaded here only to fill locks_, so availability() can answer before the
    // first read().
    noteLocks(load("kcminputrc"), load("kdeglobals"));
}

// No system folders and a default locale: only the user's files in configFolder are read.
KdeBackend::KdeBackend(std::filesystem::path configFolder, bool wayland, std::unique_ptr<KdeNotifier> notifier)
    : KdeBackend(KdeFolders{std::move(configFolder), {}}, KConfigLocale(), wayland, std::move(notifier)) {}

std::string KdeBackend::location() const { return inputFile().string() + " and " + globalsFile().string(); }

Availability KdeBackend::availability(Setting setting) const {
    switch (setting) {
        case Setting::Speed:
        case Setting::Acceleration:
            // On Wayland speed and acceleration are per device, so they are unavailable whatever
            // the files say; otherwise they fall through to the lock check.
            if (wayland_) return Availability::no(Reason::PerDevicePointer);
            [[fallthrough]];
        case Setting::DoubleClick:
        case Setting::WheelLines:
            return locks_.at(static_cast<std::size_t>(setting)) ? Availability::no(Reason::Locked)
                                                                : Availability::yes();
        case Setting::OneScreen: return Availability::no(Reason::NoOneScreenScrolling);
    }
    // Reached only for a Setting value outside the cases above.
    return Availability::no(Reason::KeyMissing);
}

KdeBackend::Stack KdeBackend::load(const std::string& name) const {
    Stack stack;
    // System files KDE cannot read are skipped, as KDE skips them.
    for (std::size_t i = folders_.system.size(); i-- > 0;) {  // the most important folder last
        const auto& folder = folders_.system[i];
        std::string ignored;
        auto text = readText(folder / name, ignored);
        // A system file that cannot be read is skipped silently, so its error is discarded.
        if (!text) continue;
        stack.paths.push_back(folder / name);
        stack.texts.push_back(std::move(*text));
    }
    stack.paths.push_back(folders_.user / name);
    // A failed user read is kept in ok and error, and an empty text still occupies the last slot,
    // so the user's file is always last.
    auto user = readText(stack.paths.back(), stack.error);
    stack.ok = user.has_value();
    stack.texts.push_back(user ? std::move(*user) : KConfigText::parse(""));
    return stack;
}

// Each lock is stored as the path of the file that locks it, or nothing; both views cover the four
// keys.
void KdeBackend::noteLocks(const Stack& input, const Stack& globals) {
    const StackView inputView(input, locale_);
    const StackView globalsView(globals, locale_);
    for (const auto& s : kSettingKeys) {
        const StackView& view = s.globals ? globalsView : inputView;
        const auto found = view.find(s.globals ? kGlobalsGroup : kMouseGroup, s.key);
        locks_.at(static_cast<std::size_t>(s.setting)) =
            found.locked ? std::optional<std::string>(view.path(*found.lockedBy)) : std::nullopt;
    }
}

// Every call reloads both files from disk and refreshes locks_ before reading.
DesktopValues KdeBackend::read() {
    const auto input = load("kcminputrc");
    const auto globals = load("kdeglobals");
    noteLocks(input, globals);
    const StackView inputView(input, locale_);
    const StackView globalsView(globals, locale_);
    DesktopValues values;
    // Wayland is checked before the read status, so an unreadable kcminputrc on Wayland still
    // reports the per-device reason.
    if (wayland_) {
        values.speed = Reading<int>::unavailable(Reason::PerDevicePointer);
        values.acceleration = Reading<Acceleration>::unavailable(Reason::PerDevicePointer);
    } else if (!input.ok) {
        values.speed = Reading<int>::failed(Reason::ReadFailed, input.error);
        values.acceleration = Reading<Acceleration>::failed(Reason::ReadFailed, input.error);
    } else {
        values.speed = speedReading(inputView);
        values.acceleration = accelerationReading(inputView);
    }
    if (!globals.ok) {
        values.doubleClick = Reading<int>::failed(Reason::ReadFailed, globals.error);
        values.wheelLines = Reading<int>::failed(Reason::ReadFailed, globals.error);
    } else {
        values.doubleClick = numberReading(globalsView, kDoubleClickKey, kKdeDefaultDoubleClick);
        values.wheelLines = wheelReading(globalsView);
    }
    return values;
}

// The two files are written independently; a failure in one leaves the other's outcomes untouched.
DesktopWriteReport KdeBackend::write(const DesktopChanges& changes) {
    DesktopWriteReport report;
    writePointer(changes, report);
    writeGlobals(changes, report);
    return report;
}

void KdeBackend::writePointer(const DesktopChanges& changes, DesktopWriteReport& report) {
    if (!changes.speed && !changes.acceleration) return;
    if (wayland_) {
        if (changes.speed) report.speed = WriteOutcome::unavailable(Reason::PerDevicePointer);
        if (changes.acceleration) report.acceleration = WriteOutcome::unavailable(Reason::PerDevicePointer);
        return;
    }
    auto input = load("kcminputrc");
    // kdeglobals is loaded too so locks_ stays current for all four settings.
    noteLocks(input, load("kdeglobals"));
    if (!input.ok) {
        if (changes.speed) report.speed = WriteOutcome::failed(Reason::ReadFailed, input.error);
        if (changes.acceleration) report.acceleration = WriteOutcome::failed(Reason::ReadFailed, input.error);
        return;
    }
    std::vector<PendingEntry> pending;
    {
        const StackView view(input, locale_);
        if (changes.speed) {
            const auto current = speedReading(view);
            if (current.hasValue() && current.value == *changes.speed) {
                report.speed = WriteOutcome::unchanged();
            } else {
                pending.push_back({&report.speed, kSpeedKey, speedText(*changes.speed)});
            }
        }
        if (changes.acceleration) {
            const auto current = accelerationReading(view);
            const bool on = changes.acceleration->on();
            if (current.hasValue() && current.value.on() == on) {
                report.acceleration = WriteOutcome::unchanged();
            } else {
                // The key stores flatness, so turning acceleration on writes "false".
                pending.push_back({&report.acceleration, kFlatKey, on ? "false" : "true"});
            }
        }
    }
    // False means nothing was written or the write failed, and storeEntries has set those
    // outcomes; a success reports NextLogin.
    if (!storeEntries(input, locale_, kMouseGroup, pending)) return;
    // Plasma on X11 hands these to the X server when a session starts; nothing running re-reads them.
    for (const auto& e : pending) *e.outcome = WriteOutcome::later(Reason::NextLogin);
}

void KdeBackend::writeGlobals(const DesktopChanges& changes, DesktopWriteReport& report) {
    if (!changes.doubleClick && !changes.wheelLines) return;
    auto globals = load("kdeglobals");
    noteLocks(load("kcminputrc"), globals);
    if (!globals.ok) {
        if (changes.doubleClick) report.doubleClick = WriteOutcome::failed(Reason::ReadFailed, globals.error);
        if (changes.wheelLines) report.wheelLines = WriteOutcome::failed(Reason::ReadFailed, globals.error);
        return;
    }
    std::vector<PendingEntry> pending;
    {
        // As in writePointer, the view must be gone before storeEntries edits the stack.
        const StackView view(globals, locale_);
        const auto plan = [&](const std::optional<int>& wanted, WriteOutcome& outcome, std::string_view key,
                              const Reading<int>& current) {
            if (!wanted) return;
            if (current.hasValue() && current.value == *wanted) {
                outcome = WriteOutcome::unchanged();
            } else {
                pending.push_back({&outcome, key, storedText(*wanted)});
            }
        };
        plan(changes.doubleClick, report.doubleClick, kDoubleClickKey,
             numberReading(view, kDoubleClickKey, kKdeDefaultDoubleClick));
        // A one-screen request is refused before planning, so it never reaches the file.
        if (changes.wheelLines && *changes.wheelLines == kOneScreenLines) {
            report.wheelLines = WriteOutcome::unavailable(Reason::NoOneScreenScrolling);
        } else {
            plan(changes.wheelLines, report.wheelLines, kWheelKey, wheelReading(view));
        }
    }
    if (!storeEntries(globals, locale_, kGlobalsGroup, pending)) return;

    std::vector<std::string> keys;
    keys.reserve(pending.size());
    for (const auto& e : pending) keys.emplace_back(e.key);
    // mouseSettingsChanged is called only if configChanged succeeded, and told.detail comes from
    // whichever failed; the file stays written, so a failed notice reports the change for later
    // rather than as failed.
    auto told = notifier_->configChanged("kdeglobals", kGlobalsGroup, keys);
    if (told) told = notifier_->mouseSettingsChanged();
    for (const auto& e : pending) {
        *e.outcome = told ? WriteOutcome::applied() : WriteOutcome::later(Reason::NotNotified, told.detail);
    }
}

}  // namespace kqm::desktop
