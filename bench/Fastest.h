// The statistic the benchmarks' figures are read from: this machine's timings
// wander, and the fastest of several runs is the steadiest figure.
#pragma once

#include <algorithm>
#include <vector>

inline double fastest(const std::vector<double> &runs) { return *std::min_element(runs.begin(), runs.end()); }
