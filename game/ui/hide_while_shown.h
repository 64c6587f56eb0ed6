#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
}

namespace game
{

/// Hides other nodes while its own node is shown, and shows them again when it hides: a panel that covers a
/// screen but leaves a window open (the shop over the menu) keeps what is under the window out of sight.
class HideWhileShown : public engine::Component
{
public:
    explicit HideWhileShown(std::vector<engine::Ref<engine::Node>> hidden) : hidden(std::move(hidden)) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool shown);

    std::vector<engine::Ref<engine::Node>> hidden;
};

} // namespace game
