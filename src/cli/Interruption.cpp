#include "cli/Interruption.h"

#include <array>
#include <utility>

namespace kqm::cli {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 3> kSignals{{
    {SIGINT, "SIGINT"},
    {SIGTERM, "SIGTERM"},
    {SIGHUP, "SIGHUP"},
}};

Interruption* gTarget = nullptr;

extern "C" void onInterruptSignal(int number) {
    Interruption* target = gTarget;
    if (target == nullptr || target->phase() == TransferPhase::Idle) {
        // Nothing to finish or to stop cleanly yet: end as the signal would have ended the program.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        ::sigemptyset(&fallback.sa_mask);
        (void)::sigaction(number, &fallback, nullptr);  // fails only for an invalid signal number
        (void)::raise(number);
        return;
    }
    target->noteSignal(number);
}

}  // namespace

void Interruption::say(std::string_view text) const noexcept {
    if (messageFd_ < 0) return;
    while (!text.empty()) {
        const ssize_t n = ::write(messageFd_, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void Interruption::noteSignal(int number) noexcept {
    if (count_ == 0) signal_ = number;
    count_ = count_ + 1;
    if (phase() != TransferPhase::Writing) return;
    // Said at once, from the handler: the write may take a few seconds more.
    if (count_ == 1) {
        say("\nkqm2710ctl: interrupted; the write goes on to its end and its verification (a few seconds), so "
            "that the mouse does not keep half of it. Interrupt again to abandon it.\n");
    } else if (count_ == 2) {
        say("\nkqm2710ctl: abandoning the write before its next chunk.\n");
    }
}

std::string_view Interruption::signalName() const noexcept {
    for (const auto& [number, name] : kSignals) {
        if (number == signal_) return name;
    }
    return "a signal";
}

InterruptionHandlers::InterruptionHandlers(Interruption& target) {
    gTarget = &target;
    struct sigaction action {};
    action.sa_handler = onInterruptSignal;
    ::sigemptyset(&action.sa_mask);
    for (const auto& [number, name] : kSignals) ::sigaddset(&action.sa_mask, number);
    action.sa_flags = SA_RESTART;
    // sigaction fails only for an invalid signal number or action; these are valid.
    for (std::size_t i = 0; i < kSignals.size(); ++i) (void)::sigaction(kSignals[i].first, &action, &previous_[i]);
}

InterruptionHandlers::~InterruptionHandlers() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) (void)::sigaction(kSignals[i].first, &previous_[i], nullptr);
    gTarget = nullptr;
}

}  // namespace kqm::cli
