// The KDE change signals in a build without GIO: nothing can be sent, and every call says so.

#include "desktop/KdeNotifier.h"

namespace kqm::desktop {

namespace {

class NoNotifier final : public KdeNotifier {
public:
    NotifyResult configChanged(std::string_view, std::string_view, const std::vector<std::string>&) override {
        return NotifyResult::failure(Failure::Failed, "this program was built without D-Bus support (GIO)");
    }
    NotifyResult mouseSettingsChanged() override {
        return NotifyResult::failure(Failure::Failed, "this program was built without D-Bus support (GIO)");
    }
};

}  // namespace

std::unique_ptr<KdeNotifier> makeSessionBusNotifier() { return std::make_unique<NoNotifier>(); }

}  // namespace kqm::desktop
