// The OpenGL the renderer is written against: 3.3 core on a desktop, OpenGL ES 3.0 (WebGL2) in a
// browser. The renderer keeps to what both have, so the two differ only here.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#endif

namespace engine::platform {

// The first line of every shader; the sources after it are the same GLSL for both.
#ifdef __EMSCRIPTEN__
inline constexpr const char* c_ShaderVersionLine = "#version 300 es\n";
#else
inline constexpr const char* c_ShaderVersionLine = "#version 330 core\n";
#endif

}  // namespace engine::platform
