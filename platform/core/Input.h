// Keyboard keys held, by name ("a", "x", ...). The desktop backend and the driver set them.
#pragma once

#include <set>
#include <string>

namespace platform {

class Input {
  public:
    bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
    void SetKey(const std::string& key, bool down) {
        if (down)
            held_.insert(key);
        else
            held_.erase(key);
    }

  private:
    std::set<std::string> held_;
};

// A key's name as the game asks for it: the desktop backend's name, in lower case ("A" and
// "Space" are "a" and "space").
std::string KeyName(const std::string& written);
// Whether the name (as KeyName gives it) is a key of a keyboard: a letter, a digit, or one of
// the named keys kKeyNameRule lists.
bool IsKeyName(const std::string& name);
extern const char* const kKeyNameRule;  // how to name one, for error messages

}  // namespace platform
