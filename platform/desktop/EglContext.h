// An OpenGL 3.3 core context without a window or a display (EGL, Mesa's surfaceless or
// device platform), for drawing offscreen in tests, CI and headless scripts.
#pragma once

#include <memory>
#include <string>

namespace platform {

class EglContext {
  public:
    // A current context, or nothing with `error` saying why (no EGL driver, no GL 3.3).
    static std::unique_ptr<EglContext> Create(std::string& error);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;
    void MakeCurrent();

  private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace platform
