#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"
#include "framework/core/i_poolable.h"
#include "framework/core/pool.h"

namespace vantrel
{

/// Reusable copies of templates. A template is named by its resource path and a copy is an
/// instance of it; the copy's root carries an IPoolable (which remembers the path) and the component
/// T the caller asks for. Copies are handed out inactive: the caller activates them. Pools, their
/// root "Pools" and every idle copy survive scene loads; copies handed out belong to the caller.
/// Main-thread use only.
class PoolingManager
{
public:
    static constexpr const char* SettingsPath = "Pooling System/Settings";
    static constexpr const char* PoolsRootName = "Pools";

    /// Launch initializer: makes the pools root and fills the pools listed in the settings asset.
    static void Initialize();

    /// Makes `amount` idle copies of the template (and its pool when there is none). A template
    /// that is not registered or whose copies carry no IPoolable logs an error and adds nothing.
    static void AddPool(std::string_view original, int amount);

    /// An inactive copy: the most recently returned idle one, or a new one (the pool is made when
    /// missing). Null, with an error, when the template is unknown or its copy carries no
    /// IPoolable or no T.
    template <typename T>
    static T* GetObject(std::string_view original)
    {
        return Typed<T>(original, Take(original, nullptr, nullptr));
    }
    template <typename T>
    static T* GetObject(std::string_view original, engine::Vec3 position, engine::Quat rotation)
    {
        const Placement place{position, rotation};
        return Typed<T>(original, Take(original, nullptr, &place));
    }
    /// A copy under `parent`: an idle one moved there, or a new one made there (no pool is made).
    template <typename T>
    static T* GetObject(std::string_view original, engine::Node* parent)
    {
        return Typed<T>(original, Take(original, parent, nullptr));
    }
    template <typename T>
    static T* GetObject(std::string_view original, engine::Node* parent, engine::Vec3 position, engine::Quat rotation)
    {
        const Placement place{position, rotation};
        return Typed<T>(original, Take(original, parent, &place));
    }

    /// Deactivates the copy and puts it on top of its template's pool (made when missing). A copy
    /// returned twice is on the stack twice: return each copy once.
    template <typename T>
    static void ReturnObject(T* clone)
    {
        Return(clone ? clone->GetNode() : nullptr);
    }

    /// Idle copies of the template; 0 when it has no pool.
    static int GetPoolSize(std::string_view original);
    /// Destroys every idle copy; the pool stays.
    static void DestroyPool(std::string_view original);
    /// Destroys `amount` idle copies from the top. Asked for more than there are, it destroys them
    /// all and logs an error.
    static void DestroyPool(std::string_view original, int amount);
    /// Destroys the idle copies, the pool's holder and the pool. Copies handed out are left alone.
    static void RemovePool(std::string_view original);
    static bool HasPool(std::string_view original);
    static engine::Node* PoolsParent() { return poolsParent.Get(); }

    /// Forgets every pool (tests).
    static void ResetForTests();

private:
    struct Placement
    {
        engine::Vec3 position;
        engine::Quat rotation;
    };

    static Pool& FindOrCreatePool(std::string_view original);
    static Pool* FindPool(std::string_view original);
    static engine::Node* PoolsRoot();
    /// A new inactive copy under `parent`, its IPoolable pointing back at `original`; null (with
    /// an error) when that cannot be made.
    static engine::Node* InstantiateClone(std::string_view original, engine::Node* parent);
    /// The top idle copy (dead entries skipped), or null.
    static engine::Node* Pop(Pool& pool);
    static engine::Node* Take(std::string_view original, engine::Node* parent, const Placement* place);
    static void Return(engine::Node* clone);
    static IPoolable* PoolableOf(engine::Node* node);

    template <typename T>
    static T* Typed(std::string_view original, engine::Node* node)
    {
        if (!node)
        {
            return nullptr;
        }
        T* component = node->GetComponent<T>();
        if (!component)
        {
            engine::Log::Error("Pool '" + std::string(original) + "': its copies carry no " +
                               engine::ShortTypeName<T>());
        }
        return component;
    }

    static inline std::map<std::string, Pool, std::less<>> pools;
    static inline engine::Ref<engine::Node> poolsParent;
    /// An inactive node new copies are built under, so that none of their hooks run before the
    /// caller activates them.
    static inline engine::Ref<engine::Node> staging;
};

} // namespace vantrel
