#pragma once
// KDE Plasma's mouse settings, in its own configuration files:
//   kcminputrc [Mouse] XLbInptPointerAcceleration    pointer speed, libinput's -1..1 (default 0)
//   kcminputrc [Mouse] XLbInptAccelProfileFlat       acceleration off when true; without it Plasma on X11
//                      X11LibInputXAccelProfileFlat  takes this one (default false: adaptive)
//   kdeglobals [KDE]   DoubleClickInterval           double-click time, ms (default 400)
//   kdeglobals [KDE]   WheelScrollLines              lines per notch (default 3)
// Each file is read as KDE reads it: the files of that name in $XDG_CONFIG_DIRS under the user's own, with
// their locks and localised entries (KConfigCascade), and KConfig's rules for the texts (KConfigValues).
// A value no file holds, or one KDE cannot read as a number, is KDE's default and is read as such. Only
// the user's file is written; a setting a system file locks is unavailable (Reason::Locked), and a write
// that KDE would not read back is not made. After a write, running programs are told through KConfig's and
// KGlobalSettings' signals: the double-click time and wheel lines apply at once. Plasma on X11 sets the
// pointer speed and acceleration when a session starts, so they apply at the next login; Plasma on
// Wayland keeps them per device and these keys do not reach it, so there they are unavailable. KDE has
// no one-screen wheel scrolling: a stored -1 is read as KDE's default of 3 lines, with a note.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopBackend.h"
#include "desktop/KConfigLocale.h"
#include "desktop/KConfigText.h"
#include "desktop/KdeNotifier.h"

namespace kqm::desktop {

inline constexpr int kKdeDefaultDoubleClick = 400;
inline constexpr int kKdeDefaultWheelLines = 3;

/// Where KDE looks for its files.
struct KdeFolders {
    std::filesystem::path user;                 ///< $XDG_CONFIG_HOME, or ~/.config: the only one written
    std::vector<std::filesystem::path> system;  ///< $XDG_CONFIG_DIRS in its order (highest priority first)
};

class KdeBackend final : public DesktopBackend {
public:
    /// `wayland` tells a Plasma Wayland session; `locale` picks the localised entries.
    KdeBackend(KdeFolders folders, KConfigLocale locale, bool wayland, std::unique_ptr<KdeNotifier> notifier);
    /// The user's folder alone, under the "C" locale.
    KdeBackend(std::filesystem::path configFolder, bool wayland, std::unique_ptr<KdeNotifier> notifier);

    [[nodiscard]] DesktopKind kind() const override { return DesktopKind::Kde; }
    [[nodiscard]] std::string location() const override;
    /// Besides the fixed answers: a setting whose key a file of the stack locks is unavailable
    /// (Reason::Locked), as the files were at the last read() or write().
    [[nodiscard]] Availability availability(Setting setting) const override;
    [[nodiscard]] DesktopValues read() override;
    [[nodiscard]] DesktopWriteReport write(const DesktopChanges& changes) override;

    [[nodiscard]] std::filesystem::path inputFile() const { return folders_.user / "kcminputrc"; }
    [[nodiscard]] std::filesystem::path globalsFile() const { return folders_.user / "kdeglobals"; }

    /// The files of one name through the folders, lowest priority first; the user's file last.
    struct Stack {
        bool ok = true;
        std::string error;
        std::vector<std::filesystem::path> paths;
        std::vector<KConfigText> texts;
    };

private:
    [[nodiscard]] Stack load(const std::string& name) const;
    void noteLocks(const Stack& input, const Stack& globals);

    void writePointer(const DesktopChanges& changes, DesktopWriteReport& report);
    void writeGlobals(const DesktopChanges& changes, DesktopWriteReport& report);

    KdeFolders folders_;
    KConfigLocale locale_;
    bool wayland_;
    std::unique_ptr<KdeNotifier> notifier_;
    /// Per setting, the file that locks it.
    std::array<std::optional<std::string>, 5> locks_;
};

}  // namespace kqm::desktop
