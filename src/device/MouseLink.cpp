/*
 * Picks the mouse's configuration interface out of the HID interfaces the transport enumerates,
 * keeps one handle to it, and passes feature reports through it to an optional logger.
 * judgeInterface gives each interface its verdict, and openMouse, unopenableNodes and survey each
 * open every interface they test. lockMouse and unlockMouse keep a nesting depth over one
 * cross-process lock, so only the outermost pair takes the lock and gives it back. release drops
 * both the lock and the handle.
 */
#include "device/MouseLink.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kqm::device {

namespace {
constexpr std::array<std::pair<InterfaceVerdict, std::string_view>, 6> kVerdictTexts{{
    {InterfaceVerdict::Match, "the mouse's configuration interface"},
    {InterfaceVerdict::CannotOpen, "cannot be opened (missing permission or busy)"},
    {InterfaceVerdict::OtherVendor, "another vendor id"},
    {InterfaceVerdict::OtherProduct, "another product id"},
    {InterfaceVerdict::OtherVersion, "another release number"},
    {InterfaceVerdict::OtherReportLength, "feature reports of another length (not the configuration interface)"},
}};
}  // namespace

std::string_view describe(InterfaceVerdict verdict) {
    for (const auto& [v, text] : kVerdictTexts) {
        if (v == verdict) return text;
    }
    return "?";
}

// The checks run in this order, so the first failing one names the verdict. An interface that
// cannot be opened is CannotOpen even when its ids would not match.
InterfaceVerdict judgeInterface(const HidInterfaceInfo& info, bool opened, const DeviceIds& wanted) {
    if (!opened) return InterfaceVerdict::CannotOpen;
    if (info.vendorId != wanted.vendorId) return InterfaceVerdict::OtherVendor;
    if (info.productId != wanted.productId) return InterfaceVerdict::OtherProduct;
    // A node udev does not list has no known release number; the mouse's identity check still follows.
    if (info.versionKnown && info.version != wanted.version) return InterfaceVerdict::OtherVersion;
    if (info.featureReportLength != wanted.featureReportLength) return InterfaceVerdict::OtherReportLength;
    return InterfaceVerdict::Match;
}

std::vector<std::string> MouseLink::unopenableNodes(const DeviceIds& wanted) {
    std::vector<std::string> nodes;
    for (const auto& info : transport_.enumerate()) {
        if (info.vendorId != wanted.vendorId || info.productId != wanted.productId) continue;
        // One matching interface that opens means the mouse can be reached, so the list is
        // dropped. The handle is a temporary and is closed at the end of the statement.
        if (transport_.open(info.path) != nullptr) return {};  // closed again at once
        // Each path is kept once, even when the enumeration lists it more than once.
        if (std::find(nodes.begin(), nodes.end(), info.path) == nodes.end()) nodes.push_back(info.path);
    }
    return nodes;
}

bool MouseLink::openMouse(const DeviceIds& wanted) {
    // The old handle and lock are dropped first, so a search that finds nothing leaves the link
    // closed.
    release();
    for (const auto& info : transport_.enumerate()) {
        auto handle = transport_.open(info.path);
        if (judgeInterface(info, handle != nullptr, wanted) != InterfaceVerdict::Match) continue;  // closes it
        handle_ = std::move(handle);  // a later match replaces (and closes) an earlier one
        vendorId_ = info.vendorId;
        productId_ = info.productId;
        version_ = info.version;
        featureReportLength_ = info.featureReportLength;
        path_ = info.path;
    }
    return isOpen();
}

std::vector<SurveyRow> MouseLink::survey(const DeviceIds& wanted) {
    std::vector<SurveyRow> rows;
    SurveyRow* last = nullptr;
    for (auto& info : transport_.enumerate()) {
        const bool opened = transport_.open(info.path) != nullptr;
        // `info` is moved into the row, so the verdict is judged from the row's copy and not from
        // the moved-from loop variable. The handle opened above was a temporary and is already
        // closed.
        rows.push_back({std::move(info), InterfaceVerdict::CannotOpen, false});
        rows.back().verdict = judgeInterface(rows.back().info, opened, wanted);
    }
    // The last match is marked because openMouse also keeps the last one: each later match
    // replaces its earlier handle.
    for (auto& row : rows) {
        if (row.verdict == InterfaceVerdict::Match) last = &row;
    }
    if (last != nullptr) last->chosen = true;
    return rows;
}

void MouseLink::release() {
    lock_.unlock();
    lockDepth_ = 0;
    handle_.reset();
    vendorId_ = productId_ = version_ = featureReportLength_ = 0;
    path_.clear();
}

LockOutcome MouseLink::lockMouse(std::chrono::milliseconds wait, Sleeper& sleeper,
                                 const std::function<void(const LockHolder&)>& waiting,
                                 const std::function<void()>& between) {
    // A nested call only deepens the count, since the lock is already taken and no wait is needed.
    if (lockDepth_ > 0) {
        ++lockDepth_;
        return LockOutcome::Held;
    }
    // With no open handle, or a transport that names no lock file for the path, there is nothing
    // to lock and the call counts as Held.
    const std::string file = isOpen() ? transport_.lockPath(path_) : std::string();
    if (!file.empty()) {
        const auto outcome = lock_.lock(file, wait, sleeper, waiting, between);
        // Busy leaves the depth at zero, so the caller must not call unlockMouse for it.
        if (outcome == LockOutcome::Busy) return outcome;
        lockDepth_ = 1;
        return outcome;  // Failed: the caller may go on without the lock, and says so
    }
    lockDepth_ = 1;
    return LockOutcome::Held;
}

void MouseLink::unlockMouse() {
    if (lockDepth_ == 0) return;
    if (--lockDepth_ == 0) lock_.unlock();
}

bool MouseLink::heldElsewhere(Sleeper& sleeper) {
    if (lockDepth_ > 0) return false;
    if (lockMouse(std::chrono::milliseconds(0), sleeper) == LockOutcome::Busy) return true;
    // Held or Failed took a depth of one, and it is given back at once.
    unlockMouse();
    return false;
}

bool MouseLink::setFeature(std::span<const std::uint8_t> report) {
    // A longer report is cut to the interface's feature report length. A shorter one passes whole.
    const auto sized = report.first(std::min<std::size_t>(report.size(), featureReportLength_));
    const bool sent = handle_ && handle_->setFeature(sized);
    if (logger_) logger_(true, sized, sent ? 1 : 0);
    return sent;
}

int MouseLink::getFeature(std::span<std::uint8_t> report) {
    const auto sized = report.first(std::min<std::size_t>(report.size(), featureReportLength_));
    const int got = handle_ ? handle_->getFeature(sized) : -1;
    // The logger sees only the bytes received, none on failure, together with the raw result.
    if (logger_) logger_(false, sized.first(static_cast<std::size_t>(std::max(got, 0))), got);
    return got;
}

}  // namespace kqm::device
