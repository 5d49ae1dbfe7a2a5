// The SVG writer keeps any text it is given well-formed XML: escaped, nested, and valid UTF-8.
#include <gtest/gtest.h>

#include "app/SvgWriter.h"

namespace app {
namespace {

TEST(SvgWriter, EscapesMarkupAndDropsWhatXmlForbids) {
    const struct {
        std::string text, written;
    } cases[] = {
        {"a < b & c > \"d\" 'e'", "a &lt; b &amp; c &gt; &quot;d&quot; &apos;e&apos;"},
        {"±2σ 번호", "±2σ 번호"},                                   // UTF-8 stays as it is
        {std::string("bell\x07, nul") + '\0' + "!", "bell, nul!"},  // control characters go
        {"cut \xE2\x82", "cut ??"},                                 // a sequence cut short
        {"\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80", "?? ??? ????"},  // overlong, surrogate, too high
    };
    for (const auto& c : cases) EXPECT_EQ(SvgWriter::Escape(c.text), c.written) << c.text;
}

TEST(SvgWriter, ClosesWhatIsOpenAndWritesNumbersShort) {
    SvgWriter svg;
    svg.Open("g", {{"id", "a&b"}});
    svg.Rect(1.005, 2, -3, 4.5, "#fff", {}, "tip <1>");
    svg.Text(0, 10, "x", 12);
    const std::string doc = svg.Finish(100, 50.25, "white");
    EXPECT_NE(doc.find("<g id=\"a&amp;b\">"), std::string::npos) << doc;
    EXPECT_NE(doc.find("width=\"0\""), std::string::npos) << doc;  // no negative size
    EXPECT_NE(doc.find("<title>tip &lt;1&gt;</title>"), std::string::npos) << doc;
    EXPECT_NE(doc.find("</rect>\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find("  </g>\n</svg>\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find("viewBox=\"0 0 100 50.25\""), std::string::npos) << doc;
    EXPECT_EQ(SvgWriter::Number(-0.001), "0");
    EXPECT_EQ(SvgWriter::Number(12.5), "12.5");
    EXPECT_EQ(SvgWriter::Number(1.0 / 0.0), "0");
}

}  // namespace
}  // namespace app
