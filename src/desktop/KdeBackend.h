#pragma once
// KDE Plasma's mouse settings, in its own configuration files under the user's configuration folder:
//   kcminputrc [Mouse] XLbInptPointerAcceleration   pointer speed, libinput's -1..1 (default 0)
//   kcminputrc [Mouse] XLbInptAccelProfileFlat      acceleration off when true (default false)
//   kdeglobals [KDE]   DoubleClickInterval          double-click time, ms, decimal text (default 400)
//   kdeglobals [KDE]   WheelScrollLines             lines per notch, decimal text (default 3)
// A value the files do not hold is the desktop's default and is read as such. After a write, running
// programs are told through KConfig's and KGlobalSettings' signals: the double-click time and wheel
// lines apply at once. Plasma on X11 sets the pointer speed and acceleration when a session starts,
// so they apply at the next login; Plasma on Wayland keeps them per device and these keys do not
// reach it, so there they are unavailable. KDE has no one-screen wheel scrolling.

#include <filesystem>
#include <memory>

#include "desktop/DesktopBackend.h"
#include "desktop/KConfigText.h"
#include "desktop/KdeNotifier.h"

namespace kqm::desktop {

inline constexpr int kKdeDefaultDoubleClick = 400;
inline constexpr int kKdeDefaultWheelLines = 3;

class KdeBackend final : public DesktopBackend {
public:
    /// `configFolder` holds kcminputrc and kdeglobals; `wayland` tells a Plasma Wayland session.
    KdeBackend(std::filesystem::path configFolder, bool wayland, std::unique_ptr<KdeNotifier> notifier);

    [[nodiscard]] DesktopKind kind() const override { return DesktopKind::Kde; }
    [[nodiscard]] std::string location() const override;
    [[nodiscard]] Availability availability(Setting setting) const override;
    [[nodiscard]] DesktopValues read() override;
    [[nodiscard]] DesktopWriteReport write(const DesktopChanges& changes) override;

    [[nodiscard]] std::filesystem::path inputFile() const { return folder_ / "kcminputrc"; }
    [[nodiscard]] std::filesystem::path globalsFile() const { return folder_ / "kdeglobals"; }

private:
    /// A file's text; a missing file is an empty one.
    struct Loaded {
        bool ok = true;
        std::string error;
        KConfigText config;
    };
    [[nodiscard]] static Loaded load(const std::filesystem::path& file);

    void writePointer(const DesktopChanges& changes, DesktopWriteReport& report);
    void writeGlobals(const DesktopChanges& changes, DesktopWriteReport& report);

    std::filesystem::path folder_;
    bool wayland_;
    std::unique_ptr<KdeNotifier> notifier_;
};

}  // namespace kqm::desktop
