// Reflection of a component's fields and handlers by their own names, so buttons can be
// wired to handlers by name and the automation driver can find "Component.field".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Object;
class Component;

// One reflected field: its value as text, the object it references (if any) and its
// entries (if it is a list).
struct FieldAccess {
    std::function<std::string()> text;
    std::function<Object*()> object;  // the referenced object; null when the field holds none
    std::function<size_t()> size;     // set for lists
    std::function<FieldAccess(size_t)> at;
};

// A handler as buttons and scripts call it: `check` says what is wrong with an argument (or
// its absence), empty when it fits, and `call` runs the handler; callers check first, so a
// handler never acts on an argument it cannot read.
struct Handler {
    std::function<std::string(const std::optional<std::string>&)> check;
    std::function<void(const std::optional<std::string>&)> call;
    explicit operator bool() const { return static_cast<bool>(call); }
};

// What a handler's text argument must be: what is wrong with one, empty when it fits.
using ArgumentRule = std::function<std::string(const std::string& argument)>;
// A whole-number argument from min to max, written as platform/core/Numbers.h reads it.
struct WholeNumbers {
    int min;
    int max;
};

std::string FormatFloat(float value);  // shortest text that reads back as the same float

Object* ObjectOf(Component* c);

// Whether a list's entries are references to objects or components, not values.
template <class T>
constexpr bool kReference = std::is_pointer_v<T>;
template <class T>
constexpr bool kReference<Ref<T>> = true;
template <class T>
constexpr bool kReference<SceneRef<T>> = true;

class Reflector {
  public:
    void Field(const std::string& name, int& v) { Add(name, Value(v)); }
    void Field(const std::string& name, float& v) { Add(name, Value(v)); }
    void Field(const std::string& name, bool& v) { Add(name, Value(v)); }
    void Field(const std::string& name, std::string& v) { Add(name, Value(v)); }
    void Field(const std::string& name, Vec3& v) { Add(name, Value(v)); }
    void Field(const std::string& name, Object*& v) { Add(name, Ref(v)); }
    // A reference that reads as none once its target is gone.
    template <class T>
    void Field(const std::string& name, platform::Ref<T>& v) {
        Add(name, Ref(v));
    }
    template <class T>
    void Field(const std::string& name, platform::SceneRef<T>& v) {
        Add(name, Ref(v));
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    void Field(const std::string& name, T*& v) { Add(name, Ref(v)); }
    template <class T>
    void Field(const std::string& name, std::vector<T>& list) {
        FieldAccess access;
        access.size = [&list] { return list.size(); };
        access.at = [&list](size_t i) { return Element(list[i]); };
        access.text = [&list] { return std::to_string(list.size()) + " entries"; };
        access.object = [] { return nullptr; };
        Add(name, access);
    }
    template <class T, size_t N>
    void Field(const std::string& name, T (&array)[N]) {
        FieldAccess access;
        access.size = [] { return N; };
        access.at = [&array](size_t i) { return Element(array[i]); };
        access.text = [] { return std::to_string(N) + " entries"; };
        access.object = [] { return nullptr; };
        Add(name, access);
    }
    void Field(const std::string& name, std::vector<bool>& list) {
        FieldAccess access;
        access.size = [&list] { return list.size(); };
        access.at = [&list](size_t i) {
            FieldAccess element;
            element.text = [&list, i] { return std::string(list[i] ? "true" : "false"); };
            element.object = [] { return nullptr; };
            return element;
        };
        access.text = [&list] { return std::to_string(list.size()) + " entries"; };
        access.object = [] { return nullptr; };
        Add(name, access);
    }
    // An enum field, read back by the name of its value.
    template <class E>
    void Enum(const std::string& name, E& v, std::function<std::string(E)> toName) {
        FieldAccess access;
        access.text = [&v, toName] { return toName(v); };
        access.object = [] { return nullptr; };
        Add(name, access);
    }
    // A handler without an argument: one given is refused.
    void Handler(const std::string& name, std::function<void()> h);
    // A handler of one argument: any text, or text the rule accepts, or a whole number.
    void Handler(const std::string& name, std::function<void(const std::string&)> h);
    void Handler(const std::string& name, ArgumentRule rule,
                 std::function<void(const std::string&)> h);
    void Handler(const std::string& name, WholeNumbers range, std::function<void(int)> h);

    const std::map<std::string, FieldAccess>& Fields() const { return fields_; }
    const std::map<std::string, platform::Handler>& Handlers() const { return handlers_; }

  private:
    void Add(const std::string& name, FieldAccess access) { fields_[name] = std::move(access); }
    template <class T>
    static FieldAccess Element(T& element) {
        if constexpr (kReference<T>) {
            return Ref(element);
        } else {
            return Value(element);
        }
    }
    template <class T>
    static FieldAccess Value(T& v) {
        FieldAccess access;
        access.text = [&v] { return ToText(v); };
        access.object = [] { return nullptr; };
        return access;
    }
    // A plain pointer, a Ref or a SceneRef: each reads as its target's pointer.
    template <class Reference>
    static FieldAccess Ref(Reference& v) {
        FieldAccess access;
        access.object = [&v]() -> Object* {
            auto* target = Target(v);
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<T, Object>) {
                return target;
            } else {
                return target ? ObjectOf(target) : nullptr;
            }
        };
        access.text = [&v] {
            return Target(v) ? std::string("<reference>") : std::string("<none>");
        };
        return access;
    }
    template <class T>
    static T* Target(T* v) {
        return v;
    }
    template <class Reference>
    static auto* Target(const Reference& v) {
        return v.get();
    }
    static std::string ToText(int v) { return std::to_string(v); }
    static std::string ToText(float v) { return FormatFloat(v); }
    static std::string ToText(bool v) { return v ? "true" : "false"; }
    static std::string ToText(const std::string& v) { return v; }
    static std::string ToText(const Vec3& v) {
        return FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z);
    }

    std::map<std::string, FieldAccess> fields_;
    std::map<std::string, platform::Handler> handlers_;
};

}  // namespace platform

// A member reflected under its own name, so the name scripts and buttons use follows a rename
// of the member: LOTTO_FIELD(r, mode) is r.Field("mode", mode); LOTTO_HANDLER(r, BackToIntro)
// reflects the method BackToIntro() as the handler "BackToIntro".
#define LOTTO_FIELD(reflector, member) (reflector).Field(#member, member)
#define LOTTO_HANDLER(reflector, method) (reflector).Handler(#method, [this] { method(); })
