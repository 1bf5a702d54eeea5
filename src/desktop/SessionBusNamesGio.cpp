/*
 * Lists the names owned on the session bus with the bus daemon's ListNames call, waiting at most
 * one second. No bus, an error or a timeout all give an empty list, the same answer as a bus with
 * no names, so the chooser simply finds no service; the reason in `why` is dropped.
 */
#include <gio/gio.h>

#include "desktop/SessionBus.h"
#include "desktop/SessionBusNames.h"

namespace kqm::desktop {

namespace {

/// The bus answers at once; a bus that does not is as good as none.
constexpr int kListTimeoutMs = 1000;

}  // namespace

std::vector<std::string> sessionBusNames() {
    std::string why;
    const auto bus = openSessionBus(why);
    if (!bus) return {};
    GErrorPtr error;
    GVariantPtr reply(g_dbus_connection_call_sync(bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "ListNames", nullptr, G_VARIANT_TYPE("(as)"),
                                                  G_DBUS_CALL_FLAGS_NONE, kListTimeoutMs, nullptr, error.out()));
    if (!reply) return {};
    std::vector<std::string> names;
    GVariantIter* iter = nullptr;
    // "(as)" hands out an iterator that must be freed, and "&s" borrows each string from the
    // reply, so each name is copied before the reply is released on return.
    g_variant_get(reply.get(), "(as)", &iter);
    const gchar* name = nullptr;
    while (g_variant_iter_next(iter, "&s", &name)) names.emplace_back(name);
    g_variant_iter_free(iter);
    return names;
}

}  // namespace kqm::desktop
