/*
 * Compiles two shader stages and links them into a program that one object owns. Failures add to
 * the caller's error text and leave the handle at 0, which Valid reports. Moving hands the handle
 * over and leaves 0 behind, so a program is deleted once.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>

#include <utility>

namespace engine
{

namespace
{

GLuint Compile(GLenum type, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        // Appended rather than assigned, so one string can gather the logs of several stages and
        // programs.
        error += std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    // Linking is tried only when both stages compiled; otherwise `program` keeps its initial 0.
    if (vs && fs)
    {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok)
        {
            char log[2048] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            error += std::string("link: ") + log;
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The stages are no longer needed once linking is done or has failed. GL keeps an attached
    // shader until its program goes, so this does not harm a linked program.
    if (vs)
    {
        glDeleteShader(vs);
    }
    if (fs)
    {
        glDeleteShader(fs);
    }
}

GlProgram::~GlProgram()
{
    if (program)
    {
        glDeleteProgram(program);
    }
}

GlProgram::GlProgram(GlProgram&& other) noexcept : program(std::exchange(other.program, 0))
{
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept
{
    if (this != &other)
    {
        // The program held so far is deleted before its handle is overwritten.
        if (program)
        {
            glDeleteProgram(program);
        }
        program = std::exchange(other.program, 0);
    }
    return *this;
}

void GlProgram::Use() const
{
    glUseProgram(program);
}

int GlProgram::Uniform(const char* name) const
{
    return glGetUniformLocation(program, name);
}

} // namespace engine
