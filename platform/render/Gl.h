// OpenGL entry points and small helpers. One renderer source draws on the desktop with
// OpenGL 3.3 core (through the vendor-neutral libOpenGL) and on the page with WebGL 2 (OpenGL
// ES 3.0): it keeps to what both have, and its shaders start with the dialect's prelude.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <string>

namespace platform::gl {

// The first lines of every shader: the GLSL version and, for GLSL ES, the default precisions
// (the shaders are written in what GLSL 3.30 and GLSL ES 3.00 share).
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderPrelude = "#version 330 core\n";
#endif

// Compiles and links a program from sources without their prelude; on failure returns 0 and
// says why in `error`.
GLuint MakeProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace platform::gl
