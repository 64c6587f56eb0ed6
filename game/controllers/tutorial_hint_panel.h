#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/raster.h"

namespace engine
{
class Node;
}

namespace game
{

/// A floating hint of the tutorial: a rounded card with the hint's text and a pointer below it, drawn on a
/// quad whose face looks along its node's forward axis (turn the node to the camera to read it).
class TutorialHintPanel : public engine::Component
{
public:
    /// Size of the card in the world, in units.
    static constexpr engine::Vec2 Size{1.6f, 0.6f};

    explicit TutorialHintPanel(std::string text) : text(std::move(text)) {}

    /// A hint node under `parent` at `localPosition`, with its card drawn.
    static engine::Node* Build(engine::Node& parent, const std::string& text, engine::Vec3 localPosition);
    /// The card's picture: light text on a dark rounded card with a pointer under it, transparent around.
    static engine::Raster Paint(const std::string& text);

    const std::string& Text() const { return text; }

private:
    std::string text;
};

} // namespace game
