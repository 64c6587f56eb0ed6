#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_handle.h"

namespace game
{

class EnemyController;

/// The look of one robot's skin: the texture it wears alive and dead, and the colour tween of its material
/// (the electric flicker, the burnt or frozen tint). Part of its EnemyController, which it lives in.
class EnemySkin
{
public:
    /// The material's colour at rest.
    static inline const engine::Vec4 White{1.0f};

    explicit EnemySkin(EnemyController& enemy) : enemy(enemy) {}

    /// Just before the first frame: a boss keeps its material and takes its dead texture; any other robot
    /// turns white and wears the special skin when one is chosen, else the location's.
    void Start();
    /// Switches to the chosen special skin (bosses included).
    void ShowSpecialSkin();
    /// The texture shown after death.
    const engine::TexturePtr& DeadTexture() const { return currentDeadTexture; }

    /// Kills the material's colour tween and tweens it to `to` (loops > 1: yoyo back and forth).
    void TweenColour(engine::Vec4 from, engine::Vec4 to, float duration, int loops);
    void KillColourTween();
    void SetMaterialColour(engine::Vec4 colour);
    /// The material's current colour; white without a rig.
    engine::Vec4 MaterialColour() const;
    void ShowTexture(const engine::TexturePtr& texture);

private:
    EnemyController& enemy;
    engine::TexturePtr currentDeadTexture;
    engine::TweenHandle materialTween;
};

} // namespace game
