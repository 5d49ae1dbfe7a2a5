// A template object: a named recipe that builds a fresh object with fresh components
// each time it is copied into the scene (effects, for example).
#pragma once

#include <functional>
#include <string>

namespace platform {

class Object;

struct Template {
    std::string name;
    std::function<void(Object&)> build;  // adds the copy's components and children
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace platform
