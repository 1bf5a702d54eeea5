#pragma once
// A row of steps as text, for comparing what a bar shows: "#" a lit step, "." a dark one.

#include <QString>

#include "skin/ui/StepBar.h"

namespace kqm::testing {

inline QString litSteps(const skin::StepBar& bar) {
    QString steps;
    for (int k = 1; k <= bar.steps(); ++k) steps += bar.lit(k) ? QLatin1Char('#') : QLatin1Char('.');
    return steps;
}

}  // namespace kqm::testing
