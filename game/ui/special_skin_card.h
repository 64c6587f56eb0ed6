#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "game/data/special_skin_type.h"

namespace engine
{
class MeshRenderer;
}

namespace game
{

/// One card of the special-skin wheel: a quad that shows the hidden face until the reveal, then the special
/// skin's preview picture. It keeps facing the viewer while the wheel turns, and ticks the panel's pointer each
/// time it crosses the wheel's centre line from left to right.
class SpecialSkinCard : public engine::Component
{
public:
    struct Links
    {
        /// The card's quad.
        engine::Ref<engine::MeshRenderer> meshRenderer;
        /// The face shown before the reveal.
        engine::TexturePtr hiddenTexture;
    };

    /// The tint of the cards beside the one under the pointer, until the reveal.
    static inline const engine::Vec4 Grey{0.55f, 0.55f, 0.6f, 1.0f};

    explicit SpecialSkinCard(Links links) : links(std::move(links)) {}

    /// Stores the card's skin and look, puts the hidden face on and scales the card by `scaleFactor`.
    void SetSkinIndex(int skinIndex, SpecialSkinType specialSkinType, float scaleFactor, float scaleX);
    /// The reveal: the special skin's preview on the face, in full colour.
    void ShowSkin();

    int SkinIndex() const { return skinIndex; }
    /// What the face shows now.
    engine::TexturePtr Face();
    engine::Vec4 Tint();
    /// The card's horizontal place across the wheel, in the viewer's frame (0 on the centre line).
    float HorizontalPosition() const;

    void OnEnable() override;
    void Update() override;

private:
    Links links;
    int skinIndex = 0;
    SpecialSkinType specialSkinType = SpecialSkinType::EnemySkin;
    float oldPosition = 0.0f;
    bool placed = false;
    float scaleFactor = 1.0f;
    float scaleX = 1.0f;
};

} // namespace game
