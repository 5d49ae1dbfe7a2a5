/*
 * Turns a script's bytes into lines and a line into tokens, and writes values back in the same
 * quoted form. Lines come straight from the stream's buffer, so the return value, not the stream's
 * flags, tells the caller of the end. Text that passes through QuoteScriptText and then the
 * tokenizer comes back unchanged.
 */
#include "platform/driver/ScriptLines.h"

#include <cctype>
#include <exception>
#include <ios>

namespace platform {

LineRead ReadScriptLine(std::istream& in, std::string& line, size_t& read, std::string& failure) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || in.bad()) {
        failure = "the stream is not readable";
        return LineRead::Failed;
    }
    try {
        for (;;) {
            int c = buffer->sbumpc();
            // A last line without a newline still counts as a line; the call after it reports the
            // end.
            if (c == std::char_traits<char>::eof())
                return line.empty() ? LineRead::End : LineRead::Line;
            // `read` is not reset here, so passing the same counter for each line bounds the whole
            // script, newlines included.
            if (++read > kMaxScriptBytes) return LineRead::TooLong;
            if (c == '\n') return LineRead::Line;
            line += static_cast<char>(c);
        }
    } catch (const std::ios_base::failure& e) {
        failure = e.code().message();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    return LineRead::Failed;
}

std::vector<std::string> TokenizeScriptLine(const std::string& line, std::string& error) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string token;
        // A quote opens quoted text just at a token's start: a"b c" gives the two tokens a"b and
        // c".
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    token += e == 'n' ? '\n' : e;
                } else {
                    token += c;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return {};
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                token += line[i++];
        }
        // Pushed even when empty, so "" yields an empty token.
        tokens.push_back(token);
    }
    return tokens;
}

std::string QuoteScriptText(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '\n')
            q += "\\n";
        else if (c == '"' || c == '\\')
            q += std::string("\\") + c;
        else
            q += c;
    }
    return q + "\"";
}

}  // namespace platform
