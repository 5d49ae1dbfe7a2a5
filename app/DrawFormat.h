// How the draw command writes its figures, shared by its summary, CSV, report and picture.
#pragma once

#include <cstdio>
#include <string>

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

}  // namespace app
