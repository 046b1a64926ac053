#include "managed/game/uitoolkit/tweens/KiteTweenVolume.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenVolume, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Volume");
    using Game::KiteTweenVolume;
}

namespace Game
{
namespace
{
// Below this the source is switched off rather than left playing inaudibly.
constexpr float kAudibleVolume = 0.01f;
} // namespace

KiteTweenVolume* KiteTweenVolume::StartOn(TessalyEngine::GameObject* gameObject, float duration, float volume)
{
    KiteTweenVolume* tween = KiteTweenBase::StartOn<KiteTweenVolume>(gameObject, duration);
    if (tween == nullptr)
        return nullptr;
    tween->from = tween->GetValue();
    tween->to = volume;
    if (volume > 0.0f)
    {
        if (TessalyEngine::AudioSource* source = tween->FindSource())
        {
            source->SetEnabled(true);
            source->Play();
        }
    }
    return tween;
}

TessalyEngine::AudioSource* KiteTweenVolume::FindSource()
{
    if (m_Source == nullptr)
        m_Source = GetComponent<TessalyEngine::AudioSource>();
    return m_Source.Get();
}

float KiteTweenVolume::GetValue()
{
    TessalyEngine::AudioSource* source = FindSource();
    return source != nullptr ? source->GetVolume() : 0.0f;
}

void KiteTweenVolume::SetValue(float value)
{
    if (TessalyEngine::AudioSource* source = FindSource())
        source->SetVolume(value);
}

void KiteTweenVolume::Apply(float factor, bool)
{
    SetValue(from * (1.0f - factor) + to * factor);
    if (TessalyEngine::AudioSource* source = FindSource())
        source->SetEnabled(source->GetVolume() > kAudibleVolume);
}
} // namespace Game
