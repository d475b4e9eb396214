#pragma once

#include "engine/backend/gl/GlApi.h"
#include "engine/math/MathTypes.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hb {

// A linked GLSL program. Sources are written in the subset that GLSL 3.30 and GLSL ES 3.00
// share; the version line (and the precision that ES needs) is put in front when compiling, so
// the same shaders run on desktop GL 3.3 and on OpenGL ES 3.0.
class GlProgram {
public:
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Null, with the compiler's or linker's message in `error`, when the sources do not build.
    static std::unique_ptr<GlProgram> Build(std::string_view vertexSource, std::string_view fragmentSource, bool es,
                                            std::string& error);

    void Use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not have (a unused one may be optimised away).
    GLint Uniform(std::string_view name) const;
    void Set(std::string_view name, float value) const;
    void Set(std::string_view name, int value) const;
    void Set(std::string_view name, const Vec2& value) const;
    void Set(std::string_view name, const Vec3& value) const;
    void Set(std::string_view name, const Vec4& value) const;
    void Set(std::string_view name, const Mat4& value) const;
    // Sets each of the named floats that the program declares.
    void SetFloats(const std::map<std::string, float, std::less<>>& values) const;

private:
    explicit GlProgram(GLuint program);

    GLuint program_;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace hb
