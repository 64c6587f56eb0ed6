#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game
{

/// The tutorial of the first two levels, on the location's root: the hints the location file places.
class TutorialManager : public engine::Component
{
public:
    struct Hint
    {
        std::string text;
        engine::Vec3 position{0.0f};
    };

    explicit TutorialManager(std::vector<Hint> hints = {}) : hints(std::move(hints)) {}

    const std::vector<Hint>& Hints() const { return hints; }

private:
    std::vector<Hint> hints;
};

} // namespace game
