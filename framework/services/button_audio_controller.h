#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace vantrel
{

/// Plays a click sound through AudioManager::PlaySfx (so it respects the mute switch) whenever the
/// button on the same node is clicked. Without a button on its node it does nothing.
class ButtonAudioController : public engine::Component
{
public:
    void SetAudioClip(engine::AudioClipPtr audioClip) { sfx = std::move(audioClip); }
    const engine::AudioClipPtr& AudioClip() const { return sfx; }

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayClick();

    engine::AudioClipPtr sfx;
    engine::Ref<engine::Button> thisButton;
};

} // namespace vantrel
