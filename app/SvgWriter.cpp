/*
 * Builds an SVG document as text. Elements are appended to out_ in the order they are written, and
 * open_ stacks the tags still waiting for their end, so nesting and indentation follow from the
 * order of calls. Shapes turn their numbers into strings with Number and reach Start as attribute
 * lists, where the values are escaped. Finish closes what is open and wraps the collected body in
 * the XML header, the root element and a background.
 */
#include "app/SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

void SvgWriter::Start(const std::string& tag, const Attributes& attributes) {
    // Leaves the tag unfinished, so the caller decides whether it ends empty or takes content. The
    // extra level stands for the root that Finish adds: with nothing open the indent is 2 spaces,
    // inside one open element 4. Tags and attribute names are not escaped and must already be
    // valid XML.
    out_ += std::string(2 * (open_.size() + 1), ' ') + "<" + tag;
    for (const auto& [name, value] : attributes) out_ += " " + name + "=\"" + Escape(value) + "\"";
}

void SvgWriter::Open(const std::string& tag, const Attributes& attributes) {
    Start(tag, attributes);
    out_ += ">\n";
    // Pushed only after Start, so the element is indented as a child of its parent; Close measures
    // before it pops, which gives the same indent.
    open_.push_back(tag);
}

void SvgWriter::Close() {
    if (open_.empty()) return;
    out_ += std::string(2 * open_.size(), ' ') + "</" + open_.back() + ">\n";
    open_.pop_back();
}

void SvgWriter::Element(const std::string& tag, const Attributes& attributes,
                        const std::string& text) {
    Start(tag, attributes);
    out_ += text.empty() ? "/>\n" : ">" + Escape(text) + "</" + tag + ">\n";
}

void SvgWriter::Rect(double x, double y, double width, double height, const std::string& fill,
                     const Attributes& more, const std::string& tooltip) {
    // A negative size becomes 0, since SVG does not allow one. Names in `more` must not repeat
    // these, as XML forbids the same attribute twice in one element.
    Attributes a = {{"x", Number(x)},
                    {"y", Number(y)},
                    {"width", Number(std::max(width, 0.0))},
                    {"height", Number(std::max(height, 0.0))},
                    {"fill", fill}};
    a.insert(a.end(), more.begin(), more.end());
    if (tooltip.empty()) return Element("rect", a);
    Open("rect", a);
    Element("title", {}, tooltip);
    Close();
}

void SvgWriter::Line(double x1, double y1, double x2, double y2, const std::string& stroke,
                     double width, const Attributes& more) {
    Attributes a = {{"x1", Number(x1)}, {"y1", Number(y1)}, {"x2", Number(x2)},
                    {"y2", Number(y2)}, {"stroke", stroke}, {"stroke-width", Number(width)}};
    a.insert(a.end(), more.begin(), more.end());
    Element("line", a);
}

void SvgWriter::Text(double x, double y, const std::string& text, double size,
                     const Attributes& more) {
    Attributes a = {{"x", Number(x)}, {"y", Number(y)}, {"font-size", Number(size)}};
    a.insert(a.end(), more.begin(), more.end());
    Start("text", a);
    out_ += ">" + Escape(text) + "</text>\n";
}

std::string SvgWriter::Finish(double width, double height, const std::string& background) {
    while (!open_.empty()) Close();
    const std::string w = Number(width), h = Number(height);
    // The background comes before the body because SVG paints in document order, later elements
    // over earlier ones.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
           "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n"
           "  <rect width=\"100%\" height=\"100%\" fill=\"" +
           Escape(background) + "\"/>\n" + out_ + "</svg>\n";
}

std::string SvgWriter::Number(double v) {
    if (!std::isfinite(v)) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    // Zeros go first, then a bare point: 12.50 gives 12.5, and 100.00 gives 100 because the point
    // stops the loop. A value of -0.001 prints as -0.00 and shrinks to -0, hence the last test.
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0.
size_t Utf8Length(const std::string& text, size_t i) {
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = lead < 0x80                   ? 1
                    : lead >= 0xC2 && lead < 0xE0 ? 2
                    : lead >= 0xE0 && lead < 0xF0 ? 3
                    : lead >= 0xF0 && lead < 0xF5 ? 4
                                                  : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) >= 0xA0) ||
        (lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) >= 0x90))
        return 0;
    return length;
}

}  // namespace

std::string SvgWriter::Escape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const char ch = text[i];
        const size_t length = Utf8Length(text, i);
        if (length == 0) {
            out += '?';  // not UTF-8: XML would refuse the document
            ++i;
            continue;
        }
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Bytes below 0x20 other than newline and tab add nothing to the output, a
                // carriage return among them.
                if (length > 1 || static_cast<unsigned char>(ch) >= 0x20 || ch == '\n' ||
                    ch == '\t')
                    out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

}  // namespace app
