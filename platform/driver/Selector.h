// Resolves the driver's selectors by the names the components and fields carry:
// "Component", "Component.field", "Component.field[i]", "Component[field=value].field",
// and for handlers "Component.Handler" or "Component.Handler(arg)".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

namespace platform {

class Engine;
class Object;
class Component;

struct Selector {
    std::string component;
    std::string filterField, filterValue;  // empty when the selector has no [field=value]
    std::string member;                    // field or handler; empty for the bare component
    std::optional<size_t> index;           // list entry
    std::optional<std::string> argument;   // handler argument

    static std::optional<Selector> Parse(const std::string& text, std::string& error);
};

class SelectorResolver {
  public:
    explicit SelectorResolver(Engine& engine) : engine_(engine) {}

    // The component the selector names (first match of its type and filter).
    Component* FindComponent(const Selector& s, std::string& error) const;
    std::vector<Component*> Components(const std::string& typeName) const;
    // The field the selector names, on the component it names.
    std::optional<FieldAccess> FindField(const Selector& s, std::string& error) const;
    // The object: the field's reference, or the bare component's own object, or (as a
    // fallback for names that are no component) the scene object of that name.
    Object* FindObject(const std::string& text, std::string& error) const;
    // The text a selector shows: a label's text, or a text field's value.
    std::optional<std::string> FindText(const std::string& text, std::string& error) const;

  private:
    Engine& engine_;
};

}  // namespace platform
