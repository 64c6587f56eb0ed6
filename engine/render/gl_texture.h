#pragma once

#include <cstdint>

namespace engine
{

class Texture;

/// A GL texture object holding one revision of a Texture's pixels (RAII). Needs a current GL
/// context for its whole life.
class GlTexture
{
public:
    explicit GlTexture(const Texture& texture);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    /// Uploads the texture's pixels again when its revision has changed.
    void Refresh(const Texture& texture);
    void Bind(unsigned unit) const;

private:
    void Upload(const Texture& texture);

    unsigned handle = 0;
    std::uint64_t revision = 0;
};

} // namespace engine
