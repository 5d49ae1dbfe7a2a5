// The picture of a fairness report (`draw --fairness --plot FILE.svg`): each number's
// frequency against its expected band, a heat map of number by position, the overlap of
// successive draws against its expectation, and a table of every test's p with the pass line.
#pragma once

#include <string>

#include "app/FairnessReport.h"

namespace app {

// One self-contained SVG document; `title` says which run it shows.
std::string FairnessSvg(const FairnessReport& report, const std::string& title);

}  // namespace app
