#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine
{

class Node;
class RectTransform;

/// A new node under `parent` with a fixed-size rect transform: anchored at `anchor` (a fraction of the parent's
/// rectangle, both anchors at one point), its pivot `position` canvas units from there, `size` canvas units big.
RectTransform* Widget(std::string_view name, Node* parent, Vec2 anchor, Vec2 position, Vec2 size);

} // namespace engine
