/*
 * Hooks PlayClick to the button's OnClick in Awake and takes it off again in OnDestroy.
 */
#include "framework/services/button_audio_controller.h"

#include "engine/core/node.h"
#include "framework/services/audio_manager.h"

namespace vantrel
{

void ButtonAudioController::Awake()
{
    thisButton = GetComponent<engine::Button>();
    if (thisButton)
    {
        thisButton->OnClick.Add<&ButtonAudioController::PlayClick>(this);
    }
}

void ButtonAudioController::OnDestroy()
{
    if (thisButton)
    {
        // A handler left behind would be called on a component that no longer exists.
        thisButton->OnClick.Remove<&ButtonAudioController::PlayClick>(this);
    }
}

void ButtonAudioController::PlayClick()
{
    AudioManager::PlaySfx(sfx, 1.0f);
}

} // namespace vantrel
