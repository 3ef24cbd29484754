#pragma once
#include <string>

#include <epoxy/gl.h>

namespace kv {

// A linked GLSL ES program. Platform code only: it needs a current GL context.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's log in `error`.
    bool build(const std::string& vertexSource, const std::string& fragmentSource, std::string* error);
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace kv
