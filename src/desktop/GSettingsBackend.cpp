#include "desktop/GSettingsBackend.h"

#include <gio/gio.h>

#include <array>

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
        bool wrote = false;
        if (changes.speed) {
            report.speed = store(Setting::Speed, kSpeedKey, readSpeed(), *changes.speed,
                                 g_variant_new_double(libinputSpeedOf(*changes.speed)), wrote);
        }
        if (changes.acceleration) {
            // Compared as the switch: any profile that accelerates ("default" too) already is "on".
            const auto current = readAcceleration();
            const bool on = changes.acceleration->on();
            const auto currentSwitch =
                current.hasValue() ? Reading<int>::of(current.value.on()) : Reading<int>::absent();
            report.acceleration = store(Setting::Acceleration, kProfileKey, currentSwitch, on ? 1 : 0,
                                        g_variant_new_string(std::string(accelProfileOf(on)).c_str()), wrote);
        }
        if (changes.doubleClick) {
            report.doubleClick = store(Setting::DoubleClick, kDoubleClickKey, readDoubleClick(), *changes.doubleClick,
                                       g_variant_new_int32(*changes.doubleClick), wrote);
        }
        if (changes.wheelLines) report.wheelLines = WriteOutcome::unavailable(Reason::NoWheelLines);
        if (wrote) g_settings_sync();
        return report;
    }

private:
    [[nodiscard]] Availability keyAvailability(const char* key) const {
        if (!schema_) return Availability::no(Reason::SchemaMissing);
        if (!g_settings_schema_has_key(schema_.get(), key)) return Availability::no(Reason::KeyMissing);
        return Availability::yes();
    }

    /// Whether the user has not set the key, so that the desktop uses the schema's default.
    [[nodiscard]] bool isDefault(const char* key) const {
        GVariantPtr user(g_settings_get_user_value(settings_.get(), key));
        return !user;
    }

    template <typename T>
    [[nodiscard]] Reading<T> unavailableReading(const char* key) const {
        return Reading<T>::unavailable(keyAvailability(key).reason);
    }

    [[nodiscard]] Reading<int> readSpeed() const {
        if (!keyAvailability(kSpeedKey).available) return unavailableReading<int>(kSpeedKey);
        const auto speed = speedOfLibinput(g_settings_get_double(settings_.get(), kSpeedKey));
        return speed ? Reading<int>::of(*speed, isDefault(kSpeedKey)) : Reading<int>::absent();
    }

    [[nodiscard]] Reading<Acceleration> readAcceleration() const {
        if (!keyAvailability(kProfileKey).available) return unavailableReading<Acceleration>(kProfileKey);
        GCharPtr nick(g_settings_get_string(settings_.get(), kProfileKey));
        const auto on = accelerationOnOfProfile(nick ? nick.get() : "");
        if (!on) return Reading<Acceleration>::absent();
        return Reading<Acceleration>::of(accelerationOfSwitch(*on), isDefault(kProfileKey));
    }

    [[nodiscard]] Reading<int> readDoubleClick() const {
        if (!keyAvailability(kDoubleClickKey).available) return unavailableReading<int>(kDoubleClickKey);
        return Reading<int>::of(g_settings_get_int(settings_.get(), kDoubleClickKey), isDefault(kDoubleClickKey));
    }

    /// Writes `value` (floating; taken here) to `key` unless the key already reads as `wanted`.
    WriteOutcome store(Setting setting, const char* key, const Reading<int>& current, int wanted, GVariant* value,
                       bool& wrote) {
        g_variant_ref_sink(value);
        GVariantPtr owned(value);
        if (const auto availability = this->availability(setting); !availability.available)
            return WriteOutcome::unavailable(availability.reason);
        if (current.hasValue() && current.value == wanted) return WriteOutcome::unchanged();
        std::unique_ptr<GSettingsSchemaKey, SchemaKeyUnref> schemaKey(g_settings_schema_get_key(schema_.get(), key));
        if (!g_settings_schema_key_range_check(schemaKey.get(), value))
            return WriteOutcome::failed(Reason::OutOfRange, std::string(key) + " does not take this value");
        if (!g_settings_is_writable(settings_.get(), key))
            return WriteOutcome::failed(Reason::Locked, std::string(key) + " is not writable");
        if (!g_settings_set_value(settings_.get(), key, value))
            return WriteOutcome::failed(Reason::WriteFailed, std::string("GSettings refused ") + key);
        wrote = true;
        return WriteOutcome::applied();
    }

    std::unique_ptr<GSettingsSchema, SchemaUnref> schema_;
    GObjectPtr<GSettings> settings_;
};

}  // namespace

std::unique_ptr<DesktopBackend> makeGSettingsBackend() { return std::make_unique<GSettingsBackend>(); }

}  // namespace kqm::desktop
