#pragma once

// The GL entry points: libepoxy's loader on the desktop; on the web, Emscripten's WebGL 2
// bindings behind the GLES 3.0 headers (the renderer keeps to that subset on both).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace hb {

// The version of the current context as major * 10 + minor (33 for OpenGL 3.3, 30 for ES 3.0).
int GlContextVersion();

// Whether the current context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader), where
// every step of a fragment shader is paid for at each pixel and cheaper filtering pays.
bool GlSoftwareRasteriser();

}  // namespace hb
