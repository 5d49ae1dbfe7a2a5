// OpenGL 3.3 core entry points (through the vendor-neutral libOpenGL) and small helpers.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string>

namespace platform::gl {

// Compiles and links a program; on failure returns 0 and says why in `error`.
GLuint MakeProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace platform::gl
