#include "managed/engine/AudioListener.h"
#include "managed/engine/Camera.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"

namespace Game
{
namespace
{
// Interface sounds share one listener and a guard against the same clip twice in quick succession.
constexpr float kRepeatGuardSeconds = 0.1f;
constexpr float kQuietestVolume = 0.01f;
constexpr int32_t kInterfacePriority = 50;

pravix::Ref<TessalyEngine::AudioListener> s_Listener;
pravix::Ref<TessalyEngine::AudioClip> s_LastClip;
float s_LastPlayTime = 0.0f;

TessalyEngine::AudioListener* FindListener()
{
    // A listener destroyed with its scene counts as none, as a missing one does.
    if (!TessalyEngine::Object::IsAlive(s_Listener.Get()) || !KiteTools::GetActive(s_Listener.Get()))
    {
        auto* listeners = TessalyEngine::Object::FindAllOfType<TessalyEngine::AudioListener>();
        for (int32_t i = 0; listeners != nullptr && i < listeners->Length(); i++)
        {
            if (KiteTools::GetActive(listeners->Data()[i].Get()))
            {
                s_Listener = listeners->Data()[i].Get();
                break;
            }
        }
    }
    if (!TessalyEngine::Object::IsAlive(s_Listener.Get()))
    {
        TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain();
        if (camera == nullptr)
            camera = TessalyEngine::Object::FindOneOfType<TessalyEngine::Camera>();
        if (camera != nullptr)
            s_Listener = camera->GetGameObject()->AddComponent<TessalyEngine::AudioListener>();
    }
    return s_Listener.Get();
}
} // namespace

TessalyEngine::AudioSource* KiteTools::PlaySound(TessalyEngine::AudioClip* clip, float volume, float pitch)
{
    const float now = KiteUnscaledClock::GetTime();
    if (TessalyEngine::Object::CompareObjects(clip, s_LastClip.Get()) && now < s_LastPlayTime + kRepeatGuardSeconds)
        return nullptr;
    s_LastClip = clip;
    s_LastPlayTime = now;
    const float effective = GetSoundVolume() * volume;
    if (effective <= kQuietestVolume || !TessalyEngine::Object::IsAlive(clip))
        return nullptr;
    TessalyEngine::AudioListener* listener = FindListener();
    if (!KiteTools::GetActive(listener))
        return nullptr;
    TessalyEngine::AudioSource* source = listener->GetGameObject()->GetComponent<TessalyEngine::AudioSource>();
    if (!TessalyEngine::Object::IsAlive(source))
        source = listener->GetGameObject()->AddComponent<TessalyEngine::AudioSource>();
    source->SetPriority(kInterfacePriority);
    source->SetPitch(pitch);
    source->PlayOneShot(clip, effective);
    return source;
}
} // namespace Game
