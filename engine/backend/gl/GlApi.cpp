#include "engine/backend/gl/GlApi.h"

#include <array>
#include <string_view>

namespace hb {

int GlContextVersion() {
#ifdef __EMSCRIPTEN__
    // A WebGL 2 context is the only kind the page asks for: it is OpenGL ES 3.0.
    return 30;
#else
    return epoxy_gl_version();
#endif
}

bool GlSoftwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    std::string_view renderer(name);
    constexpr std::array<std::string_view, 3> kSoftware = {"llvmpipe", "softpipe", "SwiftShader"};
    for (std::string_view software : kSoftware)
        if (renderer.find(software) != std::string_view::npos) return true;
    return false;
}

}  // namespace hb
