/*
 * Keeps a process-wide map from path to builder and makes node trees from it. Both ways of
 * instantiating end in one routine, which creates an inactive root, lets the builder fill it,
 * places it and then activates it. A path has to be registered before it is instantiated.
 */
#include "engine/core/templates.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine
{

namespace
{

std::map<std::string, Templates::Builder, std::less<>>& Registry()
{
    static std::map<std::string, Templates::Builder, std::less<>> registry;
    return registry;
}

// Names the new root: "Game Fade System/Game Fade UI" gives "Game Fade UI"; a path without a slash
// is kept whole.
std::string LastPart(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Node* Build(std::string_view path, Node* parent, const Vec3* position, const Quat* rotation)
{
    const auto it = Registry().find(path);
    if (it == Registry().end())
    {
        Log::Error("Template '" + std::string(path) + "' is not registered");
        return nullptr;
    }
    const Templates::Builder builder = it->second; // a builder may re-register templates
    Scene& scene = parent ? parent->GetScene() : Scene::Current();
    // Built inactive, so that no hook runs on a half-made tree; activated once placed.
    Node* root = scene.CreateNode(LastPart(path));
    root->SetActive(false);
    builder(*root);
    // The builder may have destroyed its own root, which must then be neither placed nor
    // activated.
    if (root->IsDestroyed())
    {
        return nullptr;
    }
    root->SetParent(parent, false);
    // Follows SetParent because the pose is in world space. Only `position` is tested, so callers
    // pass both pointers or neither.
    if (position)
    {
        root->SetPositionAndRotation(*position, *rotation);
    }
    root->SetActive(true);
    return root;
}

} // namespace

void Templates::Register(std::string path, Builder builder)
{
    Registry()[std::move(path)] = std::move(builder);
}

void Templates::Unregister(std::string_view path)
{
    const auto it = Registry().find(path);
    if (it != Registry().end())
    {
        Registry().erase(it);
    }
}

bool Templates::Exists(std::string_view path)
{
    return Registry().find(path) != Registry().end();
}

Node* Templates::Instantiate(std::string_view path, Node* parent)
{
    return Build(path, parent, nullptr, nullptr);
}

Node* Templates::Instantiate(std::string_view path, Node* parent, Vec3 position, Quat rotation)
{
    return Build(path, parent, &position, &rotation);
}

} // namespace engine
