#pragma once
#include "managed/engine/AudioSource.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"

namespace Game
{
// Changes the volume of the audio source on its object, looked for again while none is found, and
// switches the source off while it is all but silent.
class KiteTweenVolume : public KiteTweenProperty<KiteTweenVolume, float, KiteTweenActions::kCurrentValue>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenVolume, KiteTweenBase, KiteTweenProperty)
public:
    KiteTweenVolume() = default;

    // Starts the source playing when the volume is above 0. Even a duration of 0 waits for the
    // tween's first update to apply the volume.
    static KiteTweenVolume* StartOn(TessalyEngine::GameObject* gameObject, float duration, float volume);

    // 0 without a source.
    float GetValue();
    void SetValue(float value);
    [[deprecated("Use 'value' instead")]] float GetVolume() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetVolume(float value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(to, pravix::kFieldPublic, float) = 1.0f;

protected:
    void Apply(float factor, bool finished) override;

private:
    TessalyEngine::AudioSource* FindSource();

    pravix::Ref<TessalyEngine::AudioSource> m_Source;
};
} // namespace Game
