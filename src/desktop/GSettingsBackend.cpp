#include "desktop/GSettingsBackend.h"

// The backend's type tells whether GSettings stores anything at all.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "desktop/DesktopUnits.h"
#include "desktop/GioHandles.h"

namespace kqm::desktop {

namespace {

constexpr const char* kSpeedKey = "speed";
constexpr const char* kProfileKey = "accel-profile";
constexpr const char* kDoubleClickKey = "double-click";

struct SchemaUnref {
    void operator()(GSettingsSchema* s) const { g_settings_schema_unref(s); }
};
struct SchemaKeyUnref {
    void operator()(GSettingsSchemaKey* k) const { g_settings_schema_key_unref(k); }
};

/// GLib's stores that keep nothing beyond the process: the memory store (GSETTINGS_BACKEND=memory, or
/// GLib's fallback when no dconf module is installed) and the null store.
constexpr std::array<std::string_view, 2> kForgetfulStores{"GMemorySettingsBackend", "GNullSettingsBackend"};

/// The type name of the store `settings` writes to ("DConfSettingsBackend", "GKeyfileSettingsBackend", ...).
std::string storeTypeOf(GSettings* settings) {
    GSettingsBackend* backend = nullptr;
    g_object_get(settings, "backend", &backend, nullptr);
    if (!backend) return {};
    GObjectPtr<GSettingsBackend> owned(backend);
    return G_OBJECT_TYPE_NAME(backend);
}

/// A few words on why dconf may not have taken a write, for the detail of a value that did not stay.
std::string busHint() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        return "; this process has no session bus (DBUS_SESSION_BUS_ADDRESS is not set), so dconf cannot be reached";
    return "; dconf did not take it (is its service reachable on the session bus?)";
}

/// A write asked of GSettings, checked once the store has synced.
struct PendingWrite {
    WriteOutcome* outcome;
    const char* key;
    GVariantPtr value;
};

class GSettingsBackend final : public DesktopBackend {
public:
    GSettingsBackend() {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();  // not owned
        if (source) schema_.reset(g_settings_schema_source_lookup(source, kGnomeMouseSchema, TRUE));
        if (schema_) settings_.reset(g_settings_new_full(schema_.get(), nullptr, nullptr));
    }

    [[nodiscard]] DesktopKind kind() const override { return DesktopKind::Gnome; }
    [[nodiscard]] std::string location() const override { return std::string("GSettings ") + kGnomeMouseSchema; }

    [[nodiscard]] Availability availability(Setting setting) const override {
        switch (setting) {
            case Setting::Speed: return keyAvailability(kSpeedKey);
            case Setting::Acceleration: return keyAvailability(kProfileKey);
            case Setting::DoubleClick: return keyAvailability(kDoubleClickKey);
            case Setting::WheelLines: return Availability::no(Reason::NoWheelLines);
            case Setting::OneScreen: return Availability::no(Reason::NoOneScreenScrolling);
        }
        return Availability::no(Reason::KeyMissing);
    }

    [[nodiscard]] DesktopValues read() override {
        DesktopValues values;
        values.speed = readSpeed();
        values.acceleration = readAcceleration();
        values.doubleClick = readDoubleClick();
        values.wheelLines = Reading<int>::unavailable(Reason::NoWheelLines);
        return values;
    }

    [[nodiscard]] DesktopWriteReport write(const DesktopChanges& changes) override {
        DesktopWriteReport report;
        std::vector<PendingWrite> written;
        if (changes.speed) {
            report.speed = store(Setting::Speed, kSpeedKey, readSpeed(), *changes.speed,
                                 g_variant_new_double(libinputSpeedOf(*changes.speed)), report.speed, written);
        }
        if (changes.acceleration) {
            // Compared as the switch: any profile that accelerates ("default" too) already is "on".
            const auto current = readAcceleration();
            const bool on = changes.acceleration->on();
            const auto currentSwitch =
                current.hasValue() ? Reading<int>::of(current.value.on()) : Reading<int>::absent();
            report.acceleration =
                store(Setting::Acceleration, kProfileKey, currentSwitch, on ? 1 : 0,
                      g_variant_new_string(std::string(accelProfileOf(on)).c_str()), report.acceleration, written);
        }
        if (changes.doubleClick) {
            report.doubleClick = store(Setting::DoubleClick, kDoubleClickKey, readDoubleClick(), *changes.doubleClick,
                                       g_variant_new_int32(*changes.doubleClick), report.doubleClick, written);
        }
        if (changes.wheelLines) report.wheelLines = WriteOutcome::unavailable(Reason::NoWheelLines);
        if (!written.empty()) confirmStored(written);
        return report;
    }

private:
    /// Whether the schema has the key (it can be read).
    [[nodiscard]] Availability keyPresence(const char* key) const {
        if (!schema_) return Availability::no(Reason::SchemaMissing);
        if (!g_settings_schema_has_key(schema_.get(), key)) return Availability::no(Reason::KeyMissing);
        return Availability::yes();
    }

    /// Whether the key can be changed: present and not locked (a dconf profile's lock makes a key
    /// read-only for the user; the value in force is then the system's).
    [[nodiscard]] Availability keyAvailability(const char* key) const {
        if (const auto presence = keyPresence(key); !presence.available) return presence;
        if (!g_settings_is_writable(settings_.get(), key)) return Availability::no(Reason::Locked);
        return Availability::yes();
    }

    /// Whether the user has not set the key, so that the desktop uses the schema's default.
    [[nodiscard]] bool isDefault(const char* key) const {
        GVariantPtr user(g_settings_get_user_value(settings_.get(), key));
        return !user;
    }

    // A locked key is read all the same: the page shows what the desktop uses, and that it is locked.
    template <typename T>
    [[nodiscard]] Reading<T> unavailableReading(const char* key) const {
        return Reading<T>::unavailable(keyPresence(key).reason);
    }

    [[nodiscard]] Reading<int> readSpeed() const {
        if (!keyPresence(kSpeedKey).available) return unavailableReading<int>(kSpeedKey);
        const auto speed = speedOfLibinput(g_settings_get_double(settings_.get(), kSpeedKey));
        return speed ? Reading<int>::of(*speed, isDefault(kSpeedKey)) : Reading<int>::absent();
    }

    [[nodiscard]] Reading<Acceleration> readAcceleration() const {
        if (!keyPresence(kProfileKey).available) return unavailableReading<Acceleration>(kProfileKey);
        GCharPtr nick(g_settings_get_string(settings_.get(), kProfileKey));
        const auto on = accelerationOnOfProfile(nick ? nick.get() : "");
        if (!on) return Reading<Acceleration>::absent();
        return Reading<Acceleration>::of(accelerationOfSwitch(*on), isDefault(kProfileKey));
    }

    [[nodiscard]] Reading<int> readDoubleClick() const {
        if (!keyPresence(kDoubleClickKey).available) return unavailableReading<int>(kDoubleClickKey);
        return Reading<int>::of(g_settings_get_int(settings_.get(), kDoubleClickKey), isDefault(kDoubleClickKey));
    }

    /// Writes `value` (floating; taken here) to `key` unless the key already reads as `wanted`. A value
    /// handed to GSettings is noted in `written`, against `slot` (the report's outcome it lands in), to
    /// be confirmed by confirmStored().
    WriteOutcome store(Setting setting, const char* key, const Reading<int>& current, int wanted, GVariant* value,
                       WriteOutcome& slot, std::vector<PendingWrite>& written) {
        g_variant_ref_sink(value);
        GVariantPtr owned(value);
        if (const auto availability = this->availability(setting); !availability.available)
            return WriteOutcome::unavailable(availability.reason);
        if (current.hasValue() && current.value == wanted) return WriteOutcome::unchanged();
        std::unique_ptr<GSettingsSchemaKey, SchemaKeyUnref> schemaKey(g_settings_schema_get_key(schema_.get(), key));
        if (!g_settings_schema_key_range_check(schemaKey.get(), owned.get()))
            return WriteOutcome::failed(Reason::OutOfRange, std::string(key) + " does not take this value");
        if (const std::string store = storeTypeOf(settings_.get());
            std::find(kForgetfulStores.begin(), kForgetfulStores.end(), store) != kForgetfulStores.end()) {
            return WriteOutcome::failed(
                Reason::NotStored,
                "GSettings uses " + store + ", which keeps nothing once the program ends" +
                    (store == "GMemorySettingsBackend" ? " (no dconf, or GSETTINGS_BACKEND=memory)" : ""));
        }
        if (!g_settings_set_value(settings_.get(), key, owned.get()))
            return WriteOutcome::failed(Reason::WriteFailed, std::string("GSettings refused ") + key);
        written.push_back({&slot, key, std::move(owned)});
        return WriteOutcome::applied();
    }

    /// Waits until the store has taken the writes (dconf writes through its service on the session bus,
    /// and drops a write it could not deliver), then reads every key again through settings of its own:
    /// a value that does not read back was not stored.
    void confirmStored(const std::vector<PendingWrite>& written) const {
        g_settings_sync();
        GObjectPtr<GSettings> fresh(g_settings_new_full(schema_.get(), nullptr, nullptr));
        for (const auto& w : written) {
            GVariantPtr now(g_settings_get_value(fresh.get(), w.key));
            if (now && g_variant_equal(now.get(), w.value.get())) continue;
            GCharPtr shown(now ? g_variant_print(now.get(), FALSE) : g_strdup("nothing"));
            *w.outcome = WriteOutcome::failed(
                Reason::NotStored, std::string(w.key) + " still reads " + shown.get() + " after the write" + busHint());
        }
    }

    std::unique_ptr<GSettingsSchema, SchemaUnref> schema_;
    GObjectPtr<GSettings> settings_;
};

}  // namespace

std::unique_ptr<DesktopBackend> makeGSettingsBackend() { return std::make_unique<GSettingsBackend>(); }

}  // namespace kqm::desktop
