/*
 * Counts the interfaces ten times in five pairs. A change is reported only when at least two pairs
 * agreed and the last pair's first count differs from lastCount.
 */
#include "device/PopulationPoll.h"

namespace kqm::device {

PopulationDecision samplePopulation(const std::function<int()>& countInterfaces, int lastCount) {
    int agreeing = 0;
    int current = 0;
    for (int pass = 0; pass < kPollPasses; ++pass) {
        const int first = countInterfaces();
        const int second = countInterfaces();
        if (first == second) ++agreeing;
        current = first;
    }
    if (current == lastCount || agreeing < kPollAgreementNeeded) return {PopulationChange::None, lastCount};
    return {current < lastCount ? PopulationChange::Shrunk : PopulationChange::Grew, current};
}

}  // namespace kqm::device
