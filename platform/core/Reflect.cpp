/*
 * Registers named handlers, each stored as a pair: a check that returns an empty string for an
 * acceptable argument, or else the fault in words, and a call that runs the handler. The overloads
 * for free text and whole numbers both go through the ArgumentRule one, which builds the pair for
 * them.
 */
#include "platform/core/Reflect.h"

#include "platform/core/Numbers.h"

namespace platform {

// Each check names its handler ("PlusPoint: ..."), so the caller need only say whose it is.

void Reflector::Handler(const std::string& name, std::function<void()> h) {
    // Tests presence, not content, so even an empty string counts as an argument here.
    auto check = [name](const std::optional<std::string>& argument) {
        return argument ? name + " takes no argument" : std::string();
    };
    handlers_[name] = {check, [h](const std::optional<std::string>&) { h(); }};
}

void Reflector::Handler(const std::string& name, std::function<void(const std::string&)> h) {
    Handler(
        name, [](const std::string&) { return std::string(); }, std::move(h));
}

void Reflector::Handler(const std::string& name, ArgumentRule rule,
                        std::function<void(const std::string&)> h) {
    auto check = [name, rule](const std::optional<std::string>& argument) {
        if (!argument) return name + " needs an argument in brackets, as " + name + "(VALUE)";
        std::string fault = rule(*argument);
        return fault.empty() ? fault : name + ": " + fault;
    };
    // A caller that skipped the check still cannot make the handler act on a bad argument.
    handlers_[name] = {check, [check, h](const std::optional<std::string>& argument) {
                           // An empty result also proves the argument is present, so it can be
                           // dereferenced.
                           if (check(argument).empty()) h(*argument);
                       }};
}

void Reflector::Handler(const std::string& name, WholeNumbers range, std::function<void(int)> h) {
    auto rule = [range](const std::string& argument) {
        if (ParseWholeNumber(argument, range.min, range.max)) return std::string();
        return "\"" + argument + "\" is not a whole number from " + std::to_string(range.min) +
               " to " + std::to_string(range.max);
    };
    // The rule yields only text, so the number is parsed again here; with a range of 1 to 5, "7"
    // stops at the rule and h is not called.
    Handler(name, rule, [range, h](const std::string& argument) {
        if (auto n = ParseWholeNumber(argument, range.min, range.max)) h(static_cast<int>(*n));
    });
}

}  // namespace platform
