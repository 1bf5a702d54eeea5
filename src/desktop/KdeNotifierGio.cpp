// The KDE change signals sent on the session bus through GIO's D-Bus.

#include <gio/gio.h>

#include "desktop/KdeNotifier.h"
#include "desktop/SessionBus.h"

namespace kqm::desktop {

namespace {

// Each call builds its parameters and hands them to emit, which opens the session bus anew, sends
// one signal and flushes it; no connection is kept between calls, and any failure on the way comes
// back as Failure::Failed with a text.
class SessionBusNotifier final : public KdeNotifier {
public:
    NotifyResult configChanged(std::string_view file, std::string_view group,
                               const std::vector<std::string>& keys) override {
        // ConfigChanged(a{saay}): group name → names of the changed keys, as byte arrays without a terminator.
        GVariantBuilder groups;
        // The outer builder holds the single group entry and the inner one the key names; with no
        // keys the group still goes out, with an empty list.
        g_variant_builder_init(&groups, G_VARIANT_TYPE("a{saay}"));
        GVariantBuilder names;
        g_variant_builder_init(&names, G_VARIANT_TYPE("aay"));
        for (const auto& key : keys) {
            // Each key is copied as a byte array of element size 1 from data() and size(), so no
            // terminating zero is sent: "WheelScrollLines" becomes 16 bytes.
            g_variant_builder_add_value(&names,
                                        g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, key.data(), key.size(), 1));
        }
        const std::string groupName(group);
        // Passing the inner builder by pointer ends it and puts its array into the entry, so
        // `names` is not used again after this.
        g_variant_builder_add(&groups, "{saay}", groupName.c_str(), &names);
        // The object path is the file's name after a slash, e.g. "kdeglobals" gives "/kdeglobals".
        const std::string path = "/" + std::string(file);
        return emit(path.c_str(), "org.kde.kconfig.notify", "ConfigChanged", g_variant_new("(a{saay})", &groups));
    }

    NotifyResult mouseSettingsChanged() override {
        return emit("/KGlobalSettings", "org.kde.KGlobalSettings", "notifyChange",
                    g_variant_new("(ii)", kKdeSettingsChanged, kKdeSettingsMouse));
    }

private:
    /// Sends one signal to every listener and waits until it has left.
    NotifyResult emit(const char* path, const char* interface, const char* member, GVariant* parameters) {
        // g_variant_new returns a floating reference; sinking it lets GVariantPtr release the
        // parameters on every return, including the early ones before anything is sent.
        g_variant_ref_sink(parameters);
        GVariantPtr owned(parameters);
        std::string why;
        const auto bus = openSessionBus(why);
        if (!bus) return NotifyResult::failure(Failure::Failed, why);
        GErrorPtr error;
        if (!g_dbus_connection_emit_signal(bus.get(), nullptr, path, interface, member, parameters, error.out()))
            return NotifyResult::failure(Failure::Failed, error.message());
        // The flush blocks until the queued signal is written to the bus, so a program that exits
        // right after the call does not drop it.
        if (!g_dbus_connection_flush_sync(bus.get(), nullptr, error.out()))
            return NotifyResult::failure(Failure::Failed, error.message());
        return {};
    }
};

}  // namespace

std::unique_ptr<KdeNotifier> makeSessionBusNotifier() { return std::make_unique<SessionBusNotifier>(); }

}  // namespace kqm::desktop
