// How the draw command writes its figures, shared by its summary, CSV, report and picture.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace app {

inline std::string Fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// A p-value: four decimals, or "<0.0001" below them.
inline std::string PValue(double p) {
    return p < 0.0001 ? "<0.0001" : Fixed(p, 4);
}

// The first `count` numbers of a draw, a blank between each (as its CSV row and its line write
// them).
inline std::string Numbers(const std::vector<int>& numbers, size_t count) {
    std::string text;
    for (size_t i = 0; i < std::min(count, numbers.size()); ++i) {
        if (i) text += ' ';
        text += std::to_string(numbers[i]);
    }
    return text;
}

}  // namespace app
