#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/pool_allocator.h"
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
    /// The list is kept in pooled memory, like the node's own lists.
    explicit HideWhileShown(std::initializer_list<engine::Ref<engine::Node>> hiddenNodes) : hidden(hiddenNodes) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool shown);

    engine::PooledVector<engine::Ref<engine::Node>> hidden;
};

} // namespace game
