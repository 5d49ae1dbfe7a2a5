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

}  // namespace platform
