/*
 * Loads the table of draws into parallel columns, where one index across recordRound and
 * recordNumber1 to recordNumber7 is one draw, and copies entry 0 into the current fields.
 */
#include "game/numbers/LottoRecord.h"

#include <string>

#include "game/data/CSVReader.h"
#include "platform/core/Engine.h"

namespace game {

platform::InstanceSlot<LottoRecord> LottoRecord::instance;

void LottoRecord::Awake() {
    // A later copy leaves before LoadRecords, so it does not read the table again, and the first
    // copy keeps the slot and its startUp flag.
    if (instance) {
        engine().Destroy(&gameObject());
        return;
    }
    instance.set(this);
    engine().DontDestroyOnLoad(&gameObject());
    startUp = true;
    LoadRecords();
}

void LottoRecord::LoadRecords() {
    const std::string table = "Lotto_DB";
    auto rows = CSVReader::Read(table);
    // Checked before the writes below, since each column is created with 999 entries and vector
    // indexing does not check its range.
    CSVReader::RequireAtMostRows(rows, table, kMaxRows);
    std::vector<int>* columns[] = {&recordNumber1, &recordNumber2, &recordNumber3, &recordNumber4,
                                   &recordNumber5, &recordNumber6, &recordNumber7};
    for (size_t i = 0; i < rows.size(); ++i) {
        recordRound[i] = CSVReader::RequireInt(rows[i], table, i, "round");
        for (size_t k = 0; k < 7; ++k)
            (*columns[k])[i] =
                CSVReader::RequireInt(rows[i], table, i, "number" + std::to_string(k + 1));
    }
    // Row 0 has to be the newest draw, as no search by round is made.
    currentRound = recordRound[0];
    int* latest[] = {&currentNumber1, &currentNumber2, &currentNumber3, &currentNumber4,
                     &currentNumber5, &currentNumber6, &currentNumber7};
    for (size_t k = 0; k < 7; ++k) *latest[k] = (*columns[k])[0];
}

void LottoRecord::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, startUp);
    LOTTO_FIELD(r, currentRound);
    LOTTO_FIELD(r, currentNumber1);
    LOTTO_FIELD(r, currentNumber2);
    LOTTO_FIELD(r, currentNumber3);
    LOTTO_FIELD(r, currentNumber4);
    LOTTO_FIELD(r, currentNumber5);
    LOTTO_FIELD(r, currentNumber6);
    LOTTO_FIELD(r, currentNumber7);
    LOTTO_FIELD(r, recordRound);
    LOTTO_FIELD(r, recordNumber1);
    LOTTO_FIELD(r, recordNumber7);
    LOTTO_HANDLER(r, CheckNumbers);
}

}  // namespace game
