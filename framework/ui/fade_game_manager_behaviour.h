#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "framework/ui/fade_base.h"
#include "framework/ui/fade_type.h"

namespace vantrel
{

/// The fade overlay's component (template "Game Fade System/Game Fade UI"): holds the copy of the
/// fade style that runs, under the overlay.
class FadeGameManagerBehaviour : public engine::Component
{
public:
    /// Replaces the style copy with a new copy of `styleTemplate` and starts it. False (with an
    /// error) when the template is unknown or carries no FadeBase.
    bool StartFade(FadeType fadeType, std::string_view styleTemplate);
    /// Destroys the style copy, if any.
    void DestroyFadeObject();

    engine::Node* FadeObject() const { return fadeObject.Get(); }
    FadeBase* Fade() const { return fadeBase.Get(); }

private:
    engine::Ref<engine::Node> fadeObject;
    engine::Ref<FadeBase> fadeBase;
};

} // namespace vantrel
