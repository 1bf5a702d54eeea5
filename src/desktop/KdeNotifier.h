#pragma once
// Telling a running KDE Plasma session that its configuration files changed: KConfig's change signal
// (org.kde.kconfig.notify ConfigChanged on the file's path), which KConfigWatcher listens to, and
// KGlobalSettings' notifyChange for the mouse settings, which Qt programs in Plasma listen to.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace kqm::desktop {

/// Whether the signal went out; `detail` says why it could not be sent.
using NotifyResult = Result<Failure>;

class KdeNotifier {
public:
    virtual ~KdeNotifier() = default;
    /// Keys of one group of a configuration file ("kdeglobals") changed.
    virtual NotifyResult configChanged(std::string_view file, std::string_view group,
                                       const std::vector<std::string>& keys) = 0;
    /// KGlobalSettings: the mouse settings changed (SettingsChanged, SETTINGS_MOUSE).
    virtual NotifyResult mouseSettingsChanged() = 0;
};

/// KGlobalSettings' change types and settings categories, as the signal carries them.
inline constexpr int kKdeSettingsChanged = 3;
inline constexpr int kKdeSettingsMouse = 0;

/// The notifier that sends the signals on the user's session bus. A build without GIO has none that
/// works: its notifier fails every call, saying why.
[[nodiscard]] std::unique_ptr<KdeNotifier> makeSessionBusNotifier();

}  // namespace kqm::desktop
