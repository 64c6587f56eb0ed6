#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace vantrel
{

/// The idle copies of one template: a last-in-first-out stack of copy roots, kept inactive under
/// the pool's holder node (named like the template, under "Pools").
struct Pool
{
    std::vector<engine::Ref<engine::Node>> Objects;
    engine::Ref<engine::Node> PoolParent;
};

} // namespace vantrel
