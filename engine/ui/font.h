#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/render/texture.h"

namespace engine
{

class Font;
using FontPtr = std::shared_ptr<const Font>;

/// A TrueType font turned into a signed-distance-field atlas (printable ASCII and the Latin-1
/// letters), so that one atlas draws crisp text at any size. Metrics are in pixels at a
/// font size of 1 (multiply by the size wanted).
class Font
{
public:
    /// The code points the atlas holds: printable ASCII and Latin-1.
    static constexpr char32_t FirstAscii = 32;
    static constexpr char32_t LastLatin = 255;
    static constexpr std::size_t GlyphCount = LastLatin - FirstAscii + 1;

    struct Glyph
    {
        /// Pen advance.
        float advance = 0;
        /// The quad relative to the pen on the baseline (y up).
        Vec2 min{0.0f};
        Vec2 max{0.0f};
        Vec2 uvMin{0.0f};
        Vec2 uvMax{0.0f};
        bool visible = false;
    };

    /// The font file read, its metrics taken and its atlas laid out; the error names the file. The atlas's distance
    /// fields are drawn when the atlas is first used (a headless run never draws them), from the atlas cache when
    /// it holds this very font and bake, else computed and written to the cache for the next run.
    static Result<FontPtr> Load(const std::filesystem::path& file);
    /// Where atlases are cached (the content folder's Fonts by default, which the build fills): one file per font, checked
    /// against the font file's bytes and the bake's settings before use.
    static void SetAtlasCacheDirectory(std::filesystem::path dir);
    /// DejaVu Sans Bold, loaded once; null (after an error in the log) when the file is missing.
    static FontPtr Default();

    /// The glyph of a code point, or of '?' when the font has none.
    const Glyph& GlyphOf(char32_t codePoint) const;
    /// Extra advance between two code points (kerning).
    float Kerning(char32_t left, char32_t right) const;
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }
    /// Baseline to baseline.
    float LineHeight() const { return lineHeight; }
    const TexturePtr& Atlas() const { return atlas; }

private:
    std::array<Glyph, GlyphCount> glyphs{};
    /// Kerning between printable ASCII pairs, in font-size-1 pixels.
    std::vector<float> asciiKerning;
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;
    TexturePtr atlas;
};

} // namespace engine
