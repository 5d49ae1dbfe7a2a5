// The script tokenizer and the selector parser on any line: each answers or says why not.
#include <string>

#include "platform/driver/ScriptDriver.h"
#include "platform/driver/Selector.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    std::string error;
    const auto tokens = platform::TokenizeScriptLine(text, error);
    if (error.empty())
        for (const std::string& token : tokens) {
            std::string why;
            auto selector = platform::Selector::Parse(token, why);
            if (!selector && why.empty()) fuzz::Fail();  // a refusal always says why
            if (selector && selector->component.empty()) fuzz::Fail();
        }
    std::string why;
    auto whole = platform::Selector::Parse(text, why);
    if (!whole && why.empty()) fuzz::Fail();
    return 0;
}
