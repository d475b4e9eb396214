/*
 * Builds shader programs from source and sets their uniforms by name. Build compiles both stages,
 * links them and hands the result to the constructor, which stores the location of each active
 * uniform. The Set overloads look names up there and skip those they do not find. They write to
 * whichever program is in use, so Use has to come before them.
 */
#include "engine/backend/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace hb {

namespace {

// GLSL wants #version ahead of everything else, so sources must not carry their own. ES fragment
// shaders have no default float precision, hence the extra lines.
std::string Versioned(std::string_view source, bool es) {
    std::string text = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    text += source;
    return text;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that data() is a valid empty string even when the driver gives
    // no log.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(GLuint program) : program_(program) {
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
        std::string key(name, static_cast<size_t>(length));
        // GL reports an array as "name[0]"; cutting at the bracket lets callers use the plain
        // name. The location is still asked for with the full one.
        if (auto bracket = key.find('['); bracket != std::string::npos) key.resize(bracket);
        uniforms_[key] = glGetUniformLocation(program_, name);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, bool es,
                                            std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, Versioned(vertexSource, es), error);
    if (!vertex) return nullptr;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, Versioned(fragmentSource, es), error);
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away with the program, so neither the
    // success nor the failure path has to delete it again.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

// Gives -1 for a name that is not active. That includes uniforms which are declared but have no
// effect, since GLSL compilers drop them, so a misspelt name goes unnoticed too.
GLint GlProgram::Uniform(std::string_view name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? -1 : it->second;
}

void GlProgram::Set(std::string_view name, float value) const {
    if (GLint at = Uniform(name); at >= 0) glUniform1f(at, value);
}
// Samplers need this overload: GL rejects glUniform1f on them, so a texture unit must be passed as
// 0, not 0.0f.
void GlProgram::Set(std::string_view name, int value) const {
    if (GLint at = Uniform(name); at >= 0) glUniform1i(at, value);
}
void GlProgram::Set(std::string_view name, const Vec2& value) const {
    if (GLint at = Uniform(name); at >= 0) glUniform2fv(at, 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Vec3& value) const {
    if (GLint at = Uniform(name); at >= 0) glUniform3fv(at, 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Vec4& value) const {
    if (GLint at = Uniform(name); at >= 0) glUniform4fv(at, 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Mat4& value) const {
    // No transpose, because glm stores matrices by column as GL expects.
    if (GLint at = Uniform(name); at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
}

// Values the shader has no uniform for are skipped, so one map can serve programs that use only
// part of it.
void GlProgram::SetFloats(const std::map<std::string, float, std::less<>>& values) const {
    for (const auto& [name, value] : values) Set(name, value);
}

}  // namespace hb
