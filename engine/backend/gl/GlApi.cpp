#include "engine/backend/gl/GlApi.h"

namespace hb {

int GlContextVersion() {
#ifdef __EMSCRIPTEN__
    // A WebGL 2 context is the only kind the page asks for: it is OpenGL ES 3.0.
    return 30;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace hb
