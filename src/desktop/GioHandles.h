#pragma once
// Owning handles for the GLib objects the GIO code holds, so that every path releases them.

#include <gio/gio.h>

#include <memory>
#include <string>

namespace kqm::desktop {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GVariantUnref {
    void operator()(GVariant* v) const { g_variant_unref(v); }
};
using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

struct GFree {
    void operator()(gpointer p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

/// A GError out-parameter that is freed with its holder.
class GErrorPtr {
public:
    GErrorPtr() = default;
    GErrorPtr(const GErrorPtr&) = delete;
    GErrorPtr& operator=(const GErrorPtr&) = delete;
    ~GErrorPtr() { g_clear_error(&error_); }

    /// For a call's GError** argument; clears an earlier error first.
    GError** out() {
        g_clear_error(&error_);
        return &error_;
    }
    [[nodiscard]] std::string message() const { return error_ ? error_->message : "unknown error"; }

private:
    GError* error_ = nullptr;
};

}  // namespace kqm::desktop
