#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/core/i_poolable.h"

namespace vantrel
{

/// Makes any node poolable: it carries the pool bookkeeping and keeps one other component of its
/// node (set by the template's builder) for the user of the copy to reach.
class PoolableComponentContainer : public engine::Component, public IPoolable
{
public:
    const std::string& OriginalTemplate() const override { return originalTemplate; }
    void SetOriginalTemplate(std::string value) override { originalTemplate = std::move(value); }

    void SetStoredComponent(engine::Component* value) { component = value; }
    /// The stored component as a T, or null when it is gone or is not a T.
    template <typename T>
    T* GetStoredComponent() const
    {
        return dynamic_cast<T*>(component.Get());
    }

private:
    engine::Ref<engine::Component> component;
    std::string originalTemplate;
};

} // namespace vantrel
