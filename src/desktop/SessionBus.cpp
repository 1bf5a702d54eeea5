/*
 * Opens the user's session bus only when DBUS_SESSION_BUS_ADDRESS is set or a "bus" socket exists
 * in $XDG_RUNTIME_DIR; otherwise it returns null with a reason and never calls g_bus_get_sync. A
 * failed connection also gives null, with GIO's message.
 */
#include "desktop/SessionBus.h"

namespace kqm::desktop {

GObjectPtr<GDBusConnection> openSessionBus(std::string& why) {
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) {
        const gchar* runtime = g_getenv("XDG_RUNTIME_DIR");
        // Without XDG_RUNTIME_DIR the socket path stays null and the test below fails.
        GCharPtr socket(runtime ? g_build_filename(runtime, "bus", nullptr) : nullptr);
        if (!socket || !g_file_test(socket.get(), G_FILE_TEST_EXISTS)) {
            why = "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
            return nullptr;
        }
    }
    GErrorPtr error;
    GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.out()));
    if (!bus) why = "no session bus: " + error.message();
    return bus;
}

}  // namespace kqm::desktop
