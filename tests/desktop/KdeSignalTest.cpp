// KDE's change signals on a real session bus: the test runs under dbus-run-session and listens on a
// connection of its own, as a KDE program would.

#include <gio/gio.h>
#include <gtest/gtest.h>

#include "cli/ExitCode.h"
#include "desktop/KdeBackend.h"
#include "desktop/TempFolder.h"
#include "desktop/ToolRun.h"

using namespace kqm::desktop;

namespace {

struct Heard {
    std::string path;
    std::string interface;
    std::string member;
    std::string parameters;  ///< as GVariant prints them; ConfigChanged's as "group: key,key"
};

/// "KDE: DoubleClickInterval,WheelScrollLines" from ConfigChanged's a{saay}; a key holding a terminating
/// zero byte would not match in KConfigWatcher and shows here as "\0".
std::string changedKeys(GVariant* parameters) {
    std::string text;
    GVariantIter* groups = nullptr;
    g_variant_get(parameters, "(a{saay})", &groups);
    const gchar* group = nullptr;
    GVariantIter* keys = nullptr;
    while (g_variant_iter_next(groups, "{&saay}", &group, &keys)) {
        text += std::string(text.empty() ? "" : "; ") + group + ":";
        GVariant* key = nullptr;
        for (int i = 0; (key = g_variant_iter_next_value(keys)) != nullptr; ++i) {
            gsize size = 0;
            const auto* bytes = static_cast<const char*>(g_variant_get_fixed_array(key, &size, 1));
            std::string name(bytes, size);
            if (const auto zero = name.find('\0'); zero != std::string::npos) name.replace(zero, 1, "\\0");
            text += (i ? "," : " ") + name;
            g_variant_unref(key);
        }
        g_variant_iter_free(keys);
    }
    g_variant_iter_free(groups);
    return text;
}

class KdeSignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "the test runs under dbus-run-session";
        GError* error = nullptr;
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        ASSERT_NE(address, nullptr) << error->message;
        listener_ = g_dbus_connection_new_for_address_sync(
            address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        g_free(address);
        ASSERT_NE(listener_, nullptr) << error->message;
        for (const char* interface : {"org.kde.kconfig.notify", "org.kde.KGlobalSettings"}) {
            subscriptions_.push_back(g_dbus_connection_signal_subscribe(listener_, nullptr, interface, nullptr, nullptr,
                                                                        nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &heard,
                                                                        &heard_, nullptr));
        }
        // The match rules are in place once the bus has answered a call made after them.
        GVariant* reply = g_dbus_connection_call_sync(listener_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "GetId", nullptr, nullptr,
                                                      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply) g_variant_unref(reply);
    }
    void TearDown() override {
        if (!listener_) return;
        for (const auto id : subscriptions_) g_dbus_connection_signal_unsubscribe(listener_, id);
        g_object_unref(listener_);
    }

    static void heard(GDBusConnection*, const gchar*, const gchar* path, const gchar* interface, const gchar* member,
                      GVariant* parameters, gpointer data) {
        std::string text;
        if (std::string_view(member) == "ConfigChanged" &&
            g_variant_is_of_type(parameters, G_VARIANT_TYPE("(a{saay})"))) {
            text = changedKeys(parameters);
        } else {
            gchar* printed = g_variant_print(parameters, FALSE);
            text = printed;
            g_free(printed);
        }
        static_cast<std::vector<Heard>*>(data)->push_back({path, interface, member, text});
    }

    /// Lets the listener take what arrived, until `count` signals are heard or the bus stays quiet.
    void listenFor(std::size_t count) {
        // A bound on the waiting, not a measure: the signals are on the bus before the write returns.
        for (int round = 0; round < 500 && heard_.size() < count; ++round) {
            if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
        }
    }

    GDBusConnection* listener_ = nullptr;
    std::vector<guint> subscriptions_;
    std::vector<Heard> heard_;
    test::TempFolder folder_;
};

}  // namespace

TEST_F(KdeSignalTest, DoubleClickAndWheelAreAnnounced) {
    KdeBackend kde(folder_.path(), false, makeSessionBusNotifier());
    const auto report = kde.write({std::nullopt, std::nullopt, 340, 7});
    EXPECT_EQ(report.doubleClick.status, WriteStatus::Applied) << report.doubleClick.detail;
    EXPECT_EQ(report.wheelLines.status, WriteStatus::Applied);
    listenFor(2);
    ASSERT_EQ(heard_.size(), 2u);
    EXPECT_EQ(heard_[0].path, "/kdeglobals");
    EXPECT_EQ(heard_[0].member, "ConfigChanged");
    EXPECT_EQ(heard_[0].parameters, "KDE: DoubleClickInterval,WheelScrollLines");
    EXPECT_EQ(heard_[1].path, "/KGlobalSettings");
    EXPECT_EQ(heard_[1].interface, "org.kde.KGlobalSettings");
    EXPECT_EQ(heard_[1].member, "notifyChange");
    EXPECT_EQ(heard_[1].parameters, "(3, 0)");
}

#ifdef KQM2710CTL_PATH
TEST_F(KdeSignalTest, ToolAnnouncesItsChange) {
    auto env = test::isolatedSession();
    env["DBUS_SESSION_BUS_ADDRESS"] = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    env["XDG_CONFIG_HOME"] = folder_.path().string();
    const auto r =
        test::runTool(KQM2710CTL_PATH, {"desktop", "--desktop", "kde", "set", "wheel", "6"}, env, folder_.path());
    EXPECT_EQ(r.code, kqm::cli::kExitOk) << r.out << r.err;
    EXPECT_NE(r.out.find("Wheel:          6 lines (step 6 of 11): applied"), std::string::npos) << r.out;
    listenFor(2);
    ASSERT_FALSE(heard_.empty());
    // Only the wheel: the desktop's double-click time, which the user did not touch, stays.
    EXPECT_EQ(heard_[0].parameters, "KDE: WheelScrollLines");
}
#endif
