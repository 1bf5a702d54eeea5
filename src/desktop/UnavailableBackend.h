#pragma once
// A desktop whose settings cannot be reached: every setting is unavailable for one reason (no desktop
// found, or a desktop this build has no support for). Reads and writes change nothing and say why.

#include "desktop/DesktopBackend.h"

namespace kqm::desktop {

class UnavailableBackend final : public DesktopBackend {
public:
    UnavailableBackend(DesktopKind kind, Reason reason) : kind_(kind), reason_(reason) {}

    [[nodiscard]] DesktopKind kind() const override { return kind_; }
    [[nodiscard]] std::string location() const override { return {}; }
    [[nodiscard]] Availability availability(Setting) const override { return Availability::no(reason_); }
    [[nodiscard]] DesktopValues read() override;
    [[nodiscard]] DesktopWriteReport write(const DesktopChanges& changes) override;

private:
    DesktopKind kind_;
    Reason reason_;
};

}  // namespace kqm::desktop
