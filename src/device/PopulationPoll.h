#pragma once
// How the polling timer decides, from a handful of counts of the HID interfaces, whether devices came or
// went. Interfaces appear one by one while a device is being set up, so one count alone is not trusted.

#include <array>
#include <functional>

namespace kqm::device {

inline constexpr int kPollPasses = 5;
inline constexpr int kPollAgreementNeeded = 2;

enum class PopulationChange { None, Shrunk, Grew };

struct [[nodiscard]] PopulationDecision {
    PopulationChange change = PopulationChange::None;
    int count = 0;  ///< the count to remember when something changed
};

/// Samples the population in five passes of two counts each; a pass agrees when its two counts are equal.
/// The count taken is the first of the last pass. Nothing changes when it equals `lastCount` or fewer than
/// two passes agreed.
[[nodiscard]] PopulationDecision samplePopulation(const std::function<int()>& countInterfaces, int lastCount);

}  // namespace kqm::device
