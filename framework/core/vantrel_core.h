#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/core/type_name.h"

namespace vantrel
{

/// The framework's launch entry point. Once per process, before the first scene loads, it makes
/// the persistent holder of the managers' behaviours, brings up the debug tools and runs every
/// registered launch initializer once, in dependency order.
class VantrelCore
{
public:
    static constexpr std::string_view ManagersBehavioursParentName = "Systems Managers Behaviours";

    /// The launch sequence; a second call in the same process does nothing. A failure thrown by
    /// an initializer leaves the sequence and the later initializers do not run.
    static void Initialize();
    static bool IsInitialized() { return initialized; }
    /// The owners of the launch initializers in the order they ran.
    static const std::vector<std::string>& LaunchOrder() { return launchOrder; }

    /// The holder node (made on first use; it survives scene loads).
    static engine::Node* BehavioursHolder();

    /// A new node named after T under the holder, carrying a new T.
    template <typename T>
    static T* InitializeManagerBehaviour()
    {
        engine::Node* node = engine::Node::Create(BehaviourObjectName(engine::ShortTypeName<T>()), BehavioursHolder());
        return node->AddComponent<T>();
    }

    /// A copy of the template at `templatePath` under the holder, renamed after T; its T.
    /// Null (with an error) when the template is missing or carries no T.
    template <typename T>
    static T* InitializeManagerBehaviour(std::string_view templatePath)
    {
        engine::Node* node = engine::Templates::Instantiate(templatePath, BehavioursHolder());
        if (!node)
        {
            return nullptr;
        }
        node->SetName(BehaviourObjectName(engine::ShortTypeName<T>()));
        T* behaviour = node->GetComponent<T>();
        if (!behaviour)
        {
            engine::Log::Error("Template '" + std::string(templatePath) + "' has no " + engine::ShortTypeName<T>());
        }
        return behaviour;
    }

    /// "PubSubManagerBehaviour" -> "Pub Sub Manager Behaviour": a space before every capital
    /// that follows a letter, digit or underscore.
    static std::string BehaviourObjectName(std::string_view shortTypeName);

    /// Forgets the launch (and the holder) so that a test can launch again in a fresh runtime.
    static void ResetForTests();

private:
    static void CreateManagersBehavioursHolder();
    static void CreateDebuggingOverlays();
    static void InitializeManagers();

    static inline bool initialized = false;
    static inline engine::Ref<engine::Node> behavioursHolder;
    static inline std::vector<std::string> launchOrder;
};

} // namespace vantrel
