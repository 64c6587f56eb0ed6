#pragma once

#include <string>

namespace engine
{

/// A linked GL shader program (RAII). Needs a current GL context for its whole life.
class GlProgram
{
public:
    GlProgram() = default;
    /// Compiles and links; on failure the program is invalid and `error` holds the driver's log.
    GlProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return program != 0; }
    unsigned Handle() const { return program; }
    void Use() const;
    /// -1 for a uniform the program does not have (or optimised away).
    int Uniform(const char* name) const;

private:
    unsigned program = 0;
};

} // namespace engine
