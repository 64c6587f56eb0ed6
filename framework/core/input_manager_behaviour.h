#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/multicast.h"

namespace vantrel
{

/// The framework's input poller: once per frame it reads the primary pointer and raises its
/// press and release as signals, with the position in window pixels.
class InputManagerBehaviour : public engine::Component
{
public:
    engine::Multicast<engine::Vec2> OnPointerPressed;
    engine::Multicast<engine::Vec2> OnPointerReleased;

    void Update() override;
};

} // namespace vantrel
