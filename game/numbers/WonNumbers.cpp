/*
 * Takes one snapshot of the LottoRecord instance at start, keeps it in the component's own fields
 * and writes the labels from those. Nothing here reads the record again, so the record has to be
 * filled before Start runs.
 */
#include "game/numbers/WonNumbers.h"

#include <algorithm>

#include "game/numbers/LottoRecord.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace game {

void WonNumbers::Start() {
    auto* record = LottoRecord::instance.get();
    if (!record) {
        platform::Log::Warning(
            "WonNumbers: no LottoRecord in the scene; the latest draw is not shown");
        return;
    }
    number = record->currentRound;
    const int latest[] = {record->currentNumber1, record->currentNumber2, record->currentNumber3,
                          record->currentNumber4, record->currentNumber5, record->currentNumber6,
                          record->currentNumber7};
    // A list sized below seven in the scene keeps its size rather than being overrun.
    for (size_t i = 0; i < std::min<size_t>(7, wonNumbers.size()); ++i) wonNumbers[i] = latest[i];
    platform::SetLabelText(commentTitle, comment + " (" + std::to_string(number) + ")");
    // The shorter list sets the count: seven numbers and five labels show the first five. Entries
    // past the seventh keep their scene value and are still shown if they have a label.
    for (size_t i = 0; i < wonNumbers.size() && i < wonNumbersView.size(); ++i)
        platform::SetLabelText(wonNumbersView[i], std::to_string(wonNumbers[i]));
}

void WonNumbers::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, number);
    LOTTO_FIELD(r, wonNumbers);
    LOTTO_FIELD(r, comment);
    LOTTO_FIELD(r, commentTitle);
    LOTTO_FIELD(r, wonNumbersView);
}

}  // namespace game
