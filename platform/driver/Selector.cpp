/*
 * Turns a selector string such as `Panel[id=3].rows[2]` into a live component, field, object or
 * label text in the engine's current scene. Parse checks only the syntax; the resolver methods
 * then search the scene afresh on each call and keep no results. FindObject and FindText take raw
 * text and parse it themselves, while FindComponent and FindField expect a parsed Selector.
 * Failures come back as an empty result or null, with the reason in `error`.
 */
#include "platform/driver/Selector.h"

#include <cctype>
#include <climits>

#include "platform/core/Engine.h"
#include "platform/core/Numbers.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace platform {
namespace {
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
}  // namespace

// Reads left to right, with `i` at the first unread character: a component name, an optional
// filter, then an optional member with either an index or an argument. `Panel[id=3].rows[2]` gives
// component `Panel`, filter field `id`, filter value `3`, member `rows` and index 2.
std::optional<Selector> Selector::Parse(const std::string& text, std::string& error) {
    Selector s;
    size_t i = 0;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    s.component = text.substr(0, i);
    if (s.component.empty()) {
        error = "selector \"" + text + "\" must start with a component name";
        return std::nullopt;
    }
    if (i < text.size() && text[i] == '[') {
        // The value ends at the first `]`, so it cannot contain one. An `=` found beyond that
        // bracket belongs to later text, hence the `eq > close` test.
        size_t close = text.find(']', i);
        size_t eq = text.find('=', i);
        if (close == std::string::npos || eq == std::string::npos || eq > close) {
            error = "selector \"" + text + "\": write a filter as [field=value]";
            return std::nullopt;
        }
        s.filterField = text.substr(i + 1, eq - i - 1);
        s.filterValue = text.substr(eq + 1, close - eq - 1);
        i = close + 1;
    }
    if (i < text.size() && text[i] == '.') {
        size_t start = ++i;
        while (i < text.size() && IsNameChar(text[i])) ++i;
        s.member = text.substr(start, i - start);
        if (i < text.size() && text[i] == '[') {
            size_t close = text.find(']', i);
            if (close == std::string::npos) {
                error = "selector \"" + text + "\": missing ]";
                return std::nullopt;
            }
            const std::string index = text.substr(i + 1, close - i - 1);
            auto n = ParseWholeNumber(index, 0, INT_MAX);
            if (!n) {
                error = "selector \"" + text + "\": the entry's index \"" + index +
                        "\" is not a whole number from 0 to " + std::to_string(INT_MAX);
                return std::nullopt;
            }
            s.index = static_cast<size_t>(*n);
            i = close + 1;
        } else if (i < text.size() && text[i] == '(') {
            // Searching from the end lets an argument hold parentheses itself: `A.b(c(d))` gives
            // `c(d)`.
            size_t close = text.rfind(')');
            if (close == std::string::npos || close < i) {
                error = "selector \"" + text + "\": missing )";
                return std::nullopt;
            }
            s.argument = text.substr(i + 1, close - i - 1);
            i = close + 1;
        }
    }
    // Leftover text is an error, so a mistyped selector fails instead of matching on its valid
    // beginning.
    if (i != text.size()) {
        error = "selector \"" + text + "\" has unexpected text at \"" + text.substr(i) + "\"";
        return std::nullopt;
    }
    return s;
}

// Matches the exact type name. The order is that of the engine's objects, then of each object's
// components, and it decides which match counts as first. The pointers are borrowed from the
// objects.
std::vector<Component*> SelectorResolver::Components(const std::string& typeName) const {
    std::vector<Component*> found;
    for (auto* o : engine_.Objects())
        for (auto& c : o->components())
            if (typeName == c->TypeName()) found.push_back(c.get());
    return found;
}

Component* SelectorResolver::FindComponent(const Selector& s, std::string& error) const {
    auto candidates = Components(s.component);
    if (candidates.empty()) {
        error = "no component " + s.component + " in scene \"" + engine_.sceneName() + "\"";
        return nullptr;
    }
    if (s.filterField.empty()) return candidates.front();
    for (auto* c : candidates) {
        // Values are compared as text, so a filter must spell the value as the reflector prints
        // it. A component lacking the field is passed over, not reported.
        Reflector r;
        c->Reflect(r);
        auto it = r.Fields().find(s.filterField);
        if (it != r.Fields().end() && it->second.text() == s.filterValue) return c;
    }
    error = "no " + s.component + " with " + s.filterField + "=" + s.filterValue;
    return nullptr;
}

std::optional<FieldAccess> SelectorResolver::FindField(const Selector& s,
                                                       std::string& error) const {
    Component* c = FindComponent(s, error);
    if (!c) return std::nullopt;
    // The reflector's accessors refer to the component's own members, so they stay valid
    // after the reflector goes.
    Reflector r;
    c->Reflect(r);
    auto it = r.Fields().find(s.member);
    if (it == r.Fields().end()) {
        error = s.component + " has no field " + s.member;
        return std::nullopt;
    }
    FieldAccess field = it->second;
    // Tests whether an index was given, so entry 0 counts too. `size` is only set for lists, which
    // is why it is checked before being called.
    if (s.index) {
        if (!field.size) {
            error = s.component + "." + s.member + " is not a list";
            return std::nullopt;
        }
        if (*s.index >= field.size()) {
            error = s.component + "." + s.member + " has " + std::to_string(field.size()) +
                    " entries, no entry " + std::to_string(*s.index);
            return std::nullopt;
        }
        field = field.at(*s.index);
    }
    return field;
}

// A component type takes precedence over an object name: the name is tried only when no component
// has that type and no member was given. If the name is unknown too, FindComponent supplies the
// error.
Object* SelectorResolver::FindObject(const std::string& text, std::string& error) const {
    auto s = Selector::Parse(text, error);
    if (!s) return nullptr;
    if (Components(s->component).empty() && s->member.empty()) {
        if (Object* named = engine_.FindAny(s->component)) return named;
    }
    if (s->member.empty()) {
        Component* c = FindComponent(*s, error);
        return c ? &c->gameObject() : nullptr;
    }
    auto field = FindField(*s, error);
    if (!field) return nullptr;
    Object* o = field->object();
    if (!o) error = text + " references no object";
    return o;
}

std::optional<std::string> SelectorResolver::FindText(const std::string& text,
                                                      std::string& error) const {
    auto s = Selector::Parse(text, error);
    if (!s) return std::nullopt;
    if (!s->member.empty()) {
        auto field = FindField(*s, error);
        if (!field) return std::nullopt;
        // A field that refers to an object yields that object's own label, without searching its
        // children; other fields yield their value as text.
        if (Object* o = field->object()) {
            if (auto* label = o->GetComponent<Text>()) return label->text;
            if (auto* label3d = o->GetComponent<TextMesh3D>()) return label3d->text;
            error = text + " references an object without a text label";
            return std::nullopt;
        }
        return field->text();
    }
    // Passing the raw text lets object names work here as well. Unlike the field case, the label
    // may sit on a child.
    Object* o = FindObject(text, error);
    if (!o) return std::nullopt;
    if (auto* label = o->GetComponentInChildren<Text>()) return label->text;
    if (auto* label3d = o->GetComponentInChildren<TextMesh3D>()) return label3d->text;
    error = text + " has no text label";
    return std::nullopt;
}

}  // namespace platform
