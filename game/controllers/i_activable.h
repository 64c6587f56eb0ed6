#pragma once

namespace game
{

/// A platform obstacle with motion or firing of its own, switched on while the player is on its platform.
class IActivable
{
public:
    virtual ~IActivable() = default;
    virtual void Activate(bool isActive) = 0;
};

} // namespace game
