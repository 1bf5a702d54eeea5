#include "desktop/KdeBackend.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <system_error>
#include <vector>

#include "config/FileIo.h"
#include "desktop/DesktopUnits.h"
#include "desktop/Steps.h"
#include "desktop/StoredText.h"

namespace kqm::desktop {

namespace {

constexpr std::string_view kMouseGroup = "Mouse";
constexpr std::string_view kSpeedKey = "XLbInptPointerAcceleration";
constexpr std::string_view kFlatKey = "XLbInptAccelProfileFlat";
constexpr std::string_view kGlobalsGroup = "KDE";
constexpr std::string_view kDoubleClickKey = "DoubleClickInterval";
constexpr std::string_view kWheelKey = "WheelScrollLines";

/// Larger files are not configuration files of this kind; they are never rewritten from a part.
constexpr std::size_t kLargestFile = 4u << 20;

struct BoolWord {
    std::string_view word;
    bool value;
};
// How KDE writes and reads its yes/no values.
constexpr std::array<BoolWord, 8> kBoolWords{{{"true", true},
                                              {"false", false},
                                              {"on", true},
                                              {"off", false},
                                              {"yes", true},
                                              {"no", false},
                                              {"1", true},
                                              {"0", false}}};

std::optional<bool> parseBool(std::string_view text) {
    for (const auto& w : kBoolWords) {
        if (w.word == text) return w.value;
    }
    return std::nullopt;
}

std::optional<double> parseDouble(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The shortest text that reads back as the same number ("0.2", "-0.9", "1").
std::string doubleText(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::to_string(value);
}

std::string speedText(int speed) { return doubleText(libinputSpeedOf(speed)); }

Reading<int> speedReading(const KConfigText& config) {
    const auto text = config.value(kMouseGroup, kSpeedKey);
    if (!text) return Reading<int>::of(kMiddleSpeed, true);
    const auto unit = parseDouble(*text);
    const auto speed = unit ? speedOfLibinput(*unit) : std::nullopt;
    return speed ? Reading<int>::of(*speed) : Reading<int>::absent();
}

Reading<Acceleration> accelerationReading(const KConfigText& config) {
    const auto text = config.value(kMouseGroup, kFlatKey);
    if (!text) return Reading<Acceleration>::of(accelerationOfSwitch(true), true);
    const auto flat = parseBool(*text);
    return flat ? Reading<Acceleration>::of(accelerationOfSwitch(!*flat)) : Reading<Acceleration>::absent();
}

Reading<int> numberReading(const KConfigText& config, std::string_view key, int desktopDefault) {
    const auto text = config.value(kGlobalsGroup, key);
    if (!text) return Reading<int>::of(desktopDefault, true);
    const auto number = parseStoredNumber(*text);
    return number ? Reading<int>::of(*number) : Reading<int>::absent();
}

/// One value to write: the outcome slot, whether it differs from the file, the key and its text.
struct PendingEntry {
    WriteOutcome* outcome;
    std::string_view key;
    std::string text;
};

/// Puts the pending entries into `config` and the file; each outcome says how that went. Entries whose
/// value the file already holds have been settled before (Unchanged).
bool storeEntries(const std::filesystem::path& file, KConfigText& config, std::string_view group,
                  std::vector<PendingEntry>& pending) {
    std::erase_if(pending, [&](const PendingEntry& e) {
        if (!config.locked(group, e.key)) return false;
        *e.outcome = WriteOutcome::failed(Reason::Locked, file.filename().string() + " locks " + std::string(e.key));
        return true;
    });
    if (pending.empty()) return false;
    for (const auto& e : pending) config.set(group, e.key, e.text);
    // A link to the file (kept elsewhere with the user's other settings) stays a link: the atomic write
    // replaces its target.
    const auto text = config.text();
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (const auto written = config::writeFileAtomically(file, bytes); !written) {
        for (const auto& e : pending) *e.outcome = WriteOutcome::failed(Reason::WriteFailed, written.error);
        return false;
    }
    return true;
}

}  // namespace

KdeBackend::KdeBackend(std::filesystem::path configFolder, bool wayland, std::unique_ptr<KdeNotifier> notifier)
    : folder_(std::move(configFolder)), wayland_(wayland), notifier_(std::move(notifier)) {}

std::string KdeBackend::location() const { return inputFile().string() + " and " + globalsFile().string(); }

Availability KdeBackend::availability(Setting setting) const {
    switch (setting) {
        case Setting::Speed:
        case Setting::Acceleration: return wayland_ ? Availability::no(Reason::PerDevicePointer) : Availability::yes();
        case Setting::DoubleClick:
        case Setting::WheelLines: return Availability::yes();
        case Setting::OneScreen: return Availability::no(Reason::NoOneScreenScrolling);
    }
    return Availability::no(Reason::KeyMissing);
}

KdeBackend::Loaded KdeBackend::load(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) return {};
    std::vector<std::uint8_t> bytes;
    if (const auto read = config::readFilePrefix(file, kLargestFile + 1, bytes); !read) return {false, read.error, {}};
    if (bytes.size() > kLargestFile) return {false, file.string() + ": too large for a configuration file", {}};
    return {true, {}, KConfigText::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))};
}

DesktopValues KdeBackend::read() {
    DesktopValues values;
    if (wayland_) {
        values.speed = Reading<int>::unavailable(Reason::PerDevicePointer);
        values.acceleration = Reading<Acceleration>::unavailable(Reason::PerDevicePointer);
    } else if (const auto input = load(inputFile()); !input.ok) {
        values.speed = Reading<int>::failed(Reason::ReadFailed, input.error);
        values.acceleration = Reading<Acceleration>::failed(Reason::ReadFailed, input.error);
    } else {
        values.speed = speedReading(input.config);
        values.acceleration = accelerationReading(input.config);
    }
    if (const auto globals = load(globalsFile()); !globals.ok) {
        values.doubleClick = Reading<int>::failed(Reason::ReadFailed, globals.error);
        values.wheelLines = Reading<int>::failed(Reason::ReadFailed, globals.error);
    } else {
        values.doubleClick = numberReading(globals.config, kDoubleClickKey, kKdeDefaultDoubleClick);
        values.wheelLines = numberReading(globals.config, kWheelKey, kKdeDefaultWheelLines);
    }
    return values;
}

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
    auto input = load(inputFile());
    if (!input.ok) {
        if (changes.speed) report.speed = WriteOutcome::failed(Reason::ReadFailed, input.error);
        if (changes.acceleration) report.acceleration = WriteOutcome::failed(Reason::ReadFailed, input.error);
        return;
    }
    std::vector<PendingEntry> pending;
    if (changes.speed) {
        const auto current = speedReading(input.config);
        if (current.hasValue() && current.value == *changes.speed) {
            report.speed = WriteOutcome::unchanged();
        } else {
            pending.push_back({&report.speed, kSpeedKey, speedText(*changes.speed)});
        }
    }
    if (changes.acceleration) {
        const auto current = accelerationReading(input.config);
        const bool on = changes.acceleration->on();
        if (current.hasValue() && current.value.on() == on) {
            report.acceleration = WriteOutcome::unchanged();
        } else {
            pending.push_back({&report.acceleration, kFlatKey, on ? "false" : "true"});
        }
    }
    if (!storeEntries(inputFile(), input.config, kMouseGroup, pending)) return;
    // Plasma on X11 hands these to the X server when a session starts; nothing running re-reads them.
    for (const auto& e : pending) *e.outcome = WriteOutcome::later(Reason::NextLogin);
}

void KdeBackend::writeGlobals(const DesktopChanges& changes, DesktopWriteReport& report) {
    if (!changes.doubleClick && !changes.wheelLines) return;
    auto globals = load(globalsFile());
    if (!globals.ok) {
        if (changes.doubleClick) report.doubleClick = WriteOutcome::failed(Reason::ReadFailed, globals.error);
        if (changes.wheelLines) report.wheelLines = WriteOutcome::failed(Reason::ReadFailed, globals.error);
        return;
    }
    std::vector<PendingEntry> pending;
    const auto plan = [&](const std::optional<int>& wanted, WriteOutcome& outcome, std::string_view key, int dflt) {
        if (!wanted) return;
        const auto current = numberReading(globals.config, key, dflt);
        if (current.hasValue() && current.value == *wanted) {
            outcome = WriteOutcome::unchanged();
        } else {
            pending.push_back({&outcome, key, storedText(*wanted)});
        }
    };
    plan(changes.doubleClick, report.doubleClick, kDoubleClickKey, kKdeDefaultDoubleClick);
    if (changes.wheelLines && *changes.wheelLines == kOneScreenLines) {
        report.wheelLines = WriteOutcome::unavailable(Reason::NoOneScreenScrolling);
    } else {
        plan(changes.wheelLines, report.wheelLines, kWheelKey, kKdeDefaultWheelLines);
    }
    if (!storeEntries(globalsFile(), globals.config, kGlobalsGroup, pending)) return;

    std::vector<std::string> keys;
    keys.reserve(pending.size());
    for (const auto& e : pending) keys.emplace_back(e.key);
    auto told = notifier_->configChanged("kdeglobals", kGlobalsGroup, keys);
    if (told) told = notifier_->mouseSettingsChanged();
    for (const auto& e : pending) {
        *e.outcome = told ? WriteOutcome::applied() : WriteOutcome::later(Reason::NotNotified, told.detail);
    }
}

}  // namespace kqm::desktop
