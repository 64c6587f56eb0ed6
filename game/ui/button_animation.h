#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game
{

enum class ButtonAnimationType
{
    AllSide = 0,
    UpSide = 1,
};

/// A short pop of the button on the same node at every click: the whole button grows by a tenth (AllSide) or
/// stretches upwards by 30 % (UpSide) over 0.1 s, then settles back over 0.1 s.
class ButtonAnimation : public engine::Component
{
public:
    explicit ButtonAnimation(ButtonAnimationType type = ButtonAnimationType::AllSide) : buttonAnimationType(type) {}

    void Click();

    void Awake() override;
    void OnDestroy() override;

private:
    ButtonAnimationType buttonAnimationType;
    engine::Vec3 defaultScale{1.0f};
};

} // namespace game
