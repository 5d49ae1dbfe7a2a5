// The draw-history reader of tools/make_tables on any text: a history is read whole or
// refused with an error naming the line; the tool's own main is left out.
#include <sstream>

#include "tests/fuzz/FuzzInput.h"

#define main make_tables_main
#include "tools/make_tables.cpp"
#undef main

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(fuzz::Text(data, size));
    try {
        const auto draws = ReadHistory(in);
        (void)DrawTable(draws);
        (void)FrequencyTable(draws);
    } catch (const std::runtime_error&) {  // InputError, with its line
    }
    return 0;
}
