#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine
{

class Node;

/// Registered recipes that build a node tree by resource path ("Game Fade System/Game Fade UI").
/// A builder fills the given root (children, components, settings); the root's lifecycle hooks
/// run only once the whole tree is built and placed.
class Templates
{
public:
    using Builder = std::function<void(Node& root)>;

    /// Registers (or replaces) the template at `path`.
    static void Register(std::string path, Builder builder);
    static void Unregister(std::string_view path);
    static bool Exists(std::string_view path);

    /// A new instance under `parent` (a root when null) at the parent's origin. Returns null and
    /// logs an error naming the path when no such template exists.
    static Node* Instantiate(std::string_view path, Node* parent = nullptr);
    /// A new instance under `parent` at a world position and rotation.
    static Node* Instantiate(std::string_view path, Node* parent, Vec3 position, Quat rotation);
};

} // namespace engine
