// print, expect and until: a query's value shown, or compared with a value the script
// writes or that another query gives.
#include <cstdlib>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/driver/ScriptTime.h"

namespace platform {
namespace {

// Text counts as a number when strtod consumes all of it: "12" and "1e3" do, "12s" does not. Empty
// text is turned away first, because strtod would stop at its start, which is also its end, and
// the text would pass as 0.
std::optional<double> AsNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return v;
}

// Two numbers are compared by value, so "10" > "9" and "1.0" == "1" hold; otherwise both sides are
// compared as text, where "10 m" sorts before "9 m". An unknown operator returns false with
// `error` set, which is how the caller tells it from a comparison that does not hold.
bool Compare(const std::string& found, const std::string& op, const std::string& wanted,
             std::string& error) {
    if (op == "contains") return found.find(wanted) != std::string::npos;
    auto a = AsNumber(found), b = AsNumber(wanted);
    int order;
    if (a && b)
        order = *a < *b ? -1 : (*a > *b ? 1 : 0);
    else
        order = found.compare(wanted) < 0 ? -1 : (found == wanted ? 0 : 1);
    if (op == "==") return order == 0;
    if (op == "!=") return order != 0;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    if (op == ">=") return order >= 0;
    error = "unknown comparison \"" + op + "\" (use == != < <= > >= contains)";
    return false;
}

// The tokens a query at `from` takes with its name, or 0 when `tokens` hold no whole query.
template <class Entries>
size_t QueryLength(const Entries& queries, const ScriptDriver::Args& tokens, size_t from) {
    if (from >= tokens.size()) return 0;
    auto it = queries.find(tokens[from]);
    if (it == queries.end()) return 0;
    // The name plus its arguments: with an arity of 2 at `from` 3, tokens 3 to 5 are needed, so
    // `tokens` must hold at least six.
    const size_t length = 1 + static_cast<size_t>(it->second.arity);
    return from + length <= tokens.size() ? length : 0;
}

std::string Joined(const ScriptDriver::Args& tokens, size_t from, size_t count) {
    std::string text;
    for (size_t i = from; i < from + count; ++i) text += (i > from ? " " : "") + tokens[i];
    return text;
}

}  // namespace

bool ScriptDriver::Print(const Args& t, std::string& error) {
    size_t used = 0;
    Args rest(t.begin() + 1, t.end());
    auto value = Evaluate(rest, used, error);
    if (!value) return false;
    std::string q;
    for (size_t i = 0; i < used; ++i) q += (i ? " " : "") + rest[i];
    out_ << q << " = " << *value << std::endl;
    return true;
}

bool ScriptDriver::ExpectNow(const Args& t, std::string& error) {
    return Expect(t, false, error);
}

bool ScriptDriver::ExpectWithin(const Args& t, std::string& error) {
    return Expect(t, true, error);
}

bool ScriptDriver::Expect(const Args& tokens, bool wait, std::string& error) {
    Args rest(tokens.begin() + 1, tokens.end());
    size_t used = 0;
    // Validate the shape once before running frames.
    auto probe = Evaluate(rest, used, error);
    // An until goes on past a failed probe, as its query may gain a value in a later frame; an
    // expect has this moment alone.
    if (!error.empty() && !wait) return false;
    if (!wait && !probe) return false;
    const std::string usage =
        wait ? "write: until QUERY OP VALUE within SECONDS" : "write: expect QUERY OP VALUE";
    const size_t tail = wait ? 2 : 0;  // "within SECONDS"
    // The value is one token, or `query` and a query whose value it is at the same moment;
    // a line of the first shape is always read as one, so a value "query" stays a value.
    size_t wantedLength = 0;
    // With one-token queries, `until score >= 10 within 5` leaves five tokens after the command, 1
    // + 2 + 2. Writing `query best` for 10 leaves six, and the length 1 of `best` accounts for the
    // extra one.
    if (rest.size() != used + 2 + tail) {
        if (rest.size() > used + 2 + tail && rest[used + 1] == "query") {
            wantedLength = QueryLength(queries_, rest, used + 2);
            if (!wantedLength) {
                // Evaluated for its error message, since the tokens after `query` do not form a
                // whole query.
                size_t ignored = 0;
                Evaluate(Args(rest.begin() + static_cast<long>(used) + 2, rest.end()), ignored,
                         error);
                return false;
            }
        }
        if (!wantedLength || rest.size() != used + 2 + wantedLength + tail) {
            error = usage;
            return false;
        }
    }
    const std::string& op = rest[used];
    const Args wantedQuery(rest.begin() + static_cast<long>(used) + 2,
                           rest.begin() + static_cast<long>(used + 2 + wantedLength));
    // The wanted value, and how a message names it.
    std::string wantedError;
    // A second query is evaluated afresh at each call, so an until compares both sides as they
    // stand in the same frame. Its error stays apart from `error`, which the first query uses.
    auto wanted = [&]() -> std::optional<std::string> {
        if (!wantedLength) return rest[used + 1];
        size_t ignored = 0;
        wantedError.clear();
        return Evaluate(wantedQuery, ignored, wantedError);
    };
    // A literal is always present, so it can be dereferenced unchecked; a query may have failed,
    // and then its error stands in the parentheses.
    auto wantedText = [&](const std::optional<std::string>& value) {
        if (!wantedLength) return QuoteScriptText(*value);
        return Joined(wantedQuery, 0, wantedLength) + " (" +
               (value ? QuoteScriptText(*value) : wantedError) + ")";
    };
    const std::string queryText = Joined(rest, 0, used);
    if (!wait) {
        auto value = wanted();
        if (!value) {
            error = wantedError;
            return false;
        }
        std::string cmpError;
        if (Compare(*probe, op, *value, cmpError)) return true;
        error = cmpError.empty() ? "expected " + queryText + " " + op + " " + wantedText(value) +
                                       ", found " + QuoteScriptText(*probe)
                                 : cmpError;
        return false;
    }
    const size_t within = used + 2 + wantedLength;
    if (rest[within] != "within") {
        error = usage;
        return false;
    }
    auto limit = ScriptSeconds(rest[within + 1], "within", error);
    if (!limit || !RequireEngine(error)) return false;
    double start = engine_->time.time;
    // Also bounded in frames, so a time scale of 0 cannot hang the script.
    long long maxFrames = static_cast<long long>(*limit * 60 * 20) + 600;
    std::string found;
    std::optional<std::string> lastWanted;
    // Each pass compares before it looks at the limits, so a condition that already holds runs no
    // frame, and the state after the last frame is still tested.
    for (long long frame = 0;; ++frame) {
        error.clear();
        auto value = Evaluate(rest, used, error);
        lastWanted = wanted();
        std::string cmpError;
        if (value && lastWanted && Compare(*value, op, *lastWanted, cmpError)) {
            error.clear();
            return true;
        }
        // An unknown operator ends the wait at once, since no later frame could make it valid.
        if (!cmpError.empty()) {
            error = cmpError;
            return false;
        }
        found = value ? QuoteScriptText(*value) : "(" + error + ")";
        // For a limit of 5 s the frame bound is 5 * 60 * 20 + 600 = 6600, which matters when
        // engine time runs slowly or stands still.
        if (engine_->time.time - start > *limit || frame > maxFrames || engine_->quitRequested())
            break;
        engine_->Frame(kScriptFrame);
    }
    error = "waited " + rest[within + 1] + " s for " + queryText + " " + op + " " +
            wantedText(lastWanted) + ", found " + found;
    return false;
}

}  // namespace platform
