// A small writer of self-contained SVG pictures: elements with attributes and escaped text,
// nested by Open and Close, and the few shapes the draw command's picture needs.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace app {

class SvgWriter {
  public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    SvgWriter() = default;

    void Open(const std::string& tag, const Attributes& attributes = {});
    void Close();
    void Element(const std::string& tag, const Attributes& attributes,
                 const std::string& text = "");

    // A rectangle; a `tooltip` is its title, which viewers show under the pointer.
    void Rect(double x, double y, double width, double height, const std::string& fill,
              const Attributes& more = {}, const std::string& tooltip = "");
    void Line(double x1, double y1, double x2, double y2, const std::string& stroke,
              double width = 1, const Attributes& more = {});
    void Text(double x, double y, const std::string& text, double size,
              const Attributes& more = {});

    // The whole document of that size on that background, every element still open closed.
    std::string Finish(double width, double height, const std::string& background);

    // A length or coordinate: at most two decimals, no trailing zeros.
    static std::string Number(double v);
    // Text and attribute values with &, <, >, " and ' escaped, and the control characters
    // XML forbids dropped.
    static std::string Escape(const std::string& text);

  private:
    void Start(const std::string& tag, const Attributes& attributes);

    std::string out_;
    std::vector<std::string> open_;
};

}  // namespace app
