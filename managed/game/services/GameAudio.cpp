#include "managed/game/services/GameAudio.h"

#include <algorithm>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(GameAudio, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace gameaudiodetail
{
using pravix::Literal;
using pravix::String;
using TessalyEngine::AudioClip;
using TessalyEngine::AudioSource;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

constexpr float kMusicFadeSeconds = 12.0f;
constexpr float kIntroFadeSeconds = 1.4f;
constexpr float kIntroWaitSeconds = 1.1f;
constexpr float kTrackDelaySeconds = 0.8f;
constexpr float kDuckedMusicVolume = 0.3f;
constexpr float kLingerSeconds = 0.2f;
constexpr float kVoiceShare = 0.85f;
constexpr int32_t kGuardFrames = 3;

bool SameName(String* a, String* b)
{
    return a == b || (a != nullptr && b != nullptr && a->Equals(b));
}

// One frame's wait, as the iterators yield it.
pravix::Object* NextFrame()
{
    return pravix::BoxValue<int32_t>(1);
}
} // namespace gameaudiodetail
using namespace gameaudiodetail;

GameAudio::GameAudio() : clips(pravix::NewObject<pravix::Dictionary<pravix::Ref<String>, pravix::Ref<AudioClip>>>()) {}

GameAudio* GameAudio::Instance()
{
    if (!Object::IsAlive(instance))
    {
        instance = pravix::NewObject<GameObject>(ObjectName())->AddComponent<GameAudio>();
        instance->LoadClips();
    }
    return instance;
}

void GameAudio::SetInstance(GameAudio* audio)
{
    instance = audio;
}

void GameAudio::LoadClips()
{
    TessalyEngine::Resources::ObjectArray* loaded = TessalyEngine::Resources::LoadAll(ClipFolder());
    if (loaded == nullptr)
        return;
    for (int64_t i = 0; i < loaded->Length(); i++)
    {
        // Anything but a clip in the folder ends the loading with an invalid cast; clips before it stay.
        AudioClip* clip = pravix::Cast<AudioClip>(loaded->Data()[i].Get());
        if (clip != nullptr && !clips->ContainsKey(clip->GetName()))
            clips->Add(clip->GetName(), clip);
    }
}

AudioClip* GameAudio::GetClip(String* name)
{
    pravix::Ref<AudioClip> clip;
    return clips->TryGetValue(name, clip) ? clip.Get() : nullptr;
}

AudioSource* GameAudio::MusicSource()
{
    return Object::IsAlive(musicObject) ? musicObject->GetComponent<AudioSource>() : nullptr;
}

AudioSource* GameAudio::Play(String* name, bool loop, bool duckMusic, bool isMusic, float volume, float pitch,
                             float delay)
{
    if (SameName(name, lastName) && delay == 0.0f && repeatGuard > 0.0f)
        return nullptr;
    AudioClip* clip = GetClip(name);
    if (clip == nullptr)
    {
        TessalyEngine::Debug::WriteError(String::Concat(MissingClipText(), name));
        return nullptr;
    }
    // Made inactive: a new source plays on awake as it is added, before it has its clip.
    GameObject* object = pravix::NewObject<GameObject>(clip->GetName());
    object->SetActive(false);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    object->SetActive(true);
    source->SetClip(clip);
    if (!isMusic)
        volume *= GetEffectVolume();
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->SetPitch(pitch);
    source->Stop();
    if (!loop)
        Object::Destroy(object, clip->GetLength() + delay + kLingerSeconds);
    if (duckMusic)
    {
        voiceCount++;
        Invoke(Literal<"ReleaseVoice">(), kVoiceShare * clip->GetLength());
    }
    if (isMusic)
    {
        const bool hadMusic = Object::IsAlive(musicObject);
        if (hadMusic)
            StartCoroutine(FadeOut(MusicSource(), kMusicFadeSeconds).Get());
        musicObject = object;
        Invoke(Literal<"StartMusic">(), hadMusic ? delay : 0.0f);
    }
    else
    {
        source->PlayDelayed(delay);
    }
    lastName = name;
    repeatGuard = static_cast<float>(kGuardFrames) * TessalyEngine::Time::GetDeltaTime();
    return source;
}

AudioSource* GameAudio::PlayAt(String* name, float x, float y, float z)
{
    AudioSource* source = Play(name, false, false, false, 1.0f, 1.0f, 0.0f);
    if (source != nullptr)
        source->GetTransform()->SetPosition(TessalyEngine::Vector3(x, y, z));
    return source;
}

AudioSource* GameAudio::PlayFadeIn(String* name, bool loop, bool duckMusic, bool isMusic, float volume, float pitch,
                                   float fadeSeconds)
{
    AudioSource* source = Play(name, loop, duckMusic, isMusic, volume, pitch, 0.0f);
    if (!clips->ContainsKey(name))
        return nullptr;
    if (source != nullptr)
    {
        source->SetVolume(0.0f);
        StartCoroutine(FadeIn(source, volume, fadeSeconds).Get());
    }
    return source;
}

AudioSource* GameAudio::PlayMusic(String* name, float delay)
{
    if (name->Length() == 0)
    {
        StopMusic(kMusicFadeSeconds);
        return nullptr;
    }
    AudioSource* playing = MusicSource();
    if (playing != nullptr && playing->GetClip() != nullptr && SameName(playing->GetClip()->GetName(), name) &&
        playing->GetIsPlaying())
        return playing;
    return Play(name, true, false, true, GetMusicVolume(), 1.0f, delay);
}

AudioSource* GameAudio::PlayMusicOnce(String* name, float delay)
{
    AudioSource* source = PlayMusic(name, delay);
    if (source != nullptr)
        source->SetLoop(false);
    return source;
}

void GameAudio::PlayMusicTrack(String* name)
{
    if (name->Length() == 0)
    {
        StopMusic(kMusicFadeSeconds);
        return;
    }
    // A name without the track text would be its own intro.
    String* introName = name->Replace(TrackText(), IntroText());
    if (!introName->Equals(name) && clips->ContainsKey(introName))
        StartCoroutine(PlayMusicWithIntro(introName, name).Get());
    else
        PlayMusic(name, kTrackDelaySeconds);
}

void GameAudio::StopMusic(float fadeSeconds)
{
    if (!Object::IsAlive(musicObject))
        return;
    StartCoroutine(FadeOut(MusicSource(), fadeSeconds).Get());
    musicObject = nullptr;
}

pravix::Routine GameAudio::FadeOut(AudioSource* source, float seconds)
{
    if (Object::IsAlive(source) && Object::IsAlive(musicObject) && source->GetGameObject() == musicObject.Get())
        musicObject = nullptr;
    while (Object::IsAlive(source) && source->GetVolume() > 0.0f)
    {
        source->SetVolume(source->GetVolume() - TessalyEngine::Time::GetDeltaTime() / seconds);
        co_yield NextFrame();
    }
    if (Object::IsAlive(source))
        Object::Destroy(source->GetGameObject());
}

pravix::Routine GameAudio::FadeIn(AudioSource* source, float target, float seconds)
{
    target = std::min(target, GetEffectVolume());
    if (Object::IsAlive(source))
        source->SetVolume(0.0f);
    // The last step may pass the target a little.
    while (Object::IsAlive(source) && source->GetVolume() <= target)
    {
        source->SetVolume(source->GetVolume() + TessalyEngine::Time::GetDeltaTime() / seconds);
        co_yield NextFrame();
    }
}

pravix::Routine GameAudio::PlayAfterDelay(AudioSource* source, float delay)
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(delay);
    if (Object::IsAlive(source))
        source->Play();
}

pravix::Routine GameAudio::PlayMusicWithIntro(String* introName, String* mainName)
{
    AudioClip* intro = GetClip(introName);
    AudioClip* main = GetClip(mainName);
    if (!Object::IsAlive(intro) || !Object::IsAlive(main))
    {
        TessalyEngine::Debug::WriteError(String::Concat(String::Concat(MissingClipText(), introName),
                                                        String::Concat(IntroSeparatorText(), mainName)));
        co_return;
    }
    if (Object::IsAlive(musicObject))
        StartCoroutine(FadeOut(MusicSource(), kIntroFadeSeconds).Get());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kIntroWaitSeconds);
    // Not music to Play, so it starts at once at the effect-scaled music volume; as the music object the
    // update then takes its volume over.
    AudioSource* introSource = Play(intro->GetName(), false, false, false, GetMusicVolume(), 1.0f, 0.0f);
    if (introSource != nullptr)
        musicObject = introSource->GetGameObject();
    while (Object::IsAlive(introSource) && introSource->GetIsPlaying())
        co_yield NextFrame();
    PlayMusic(main->GetName(), 0.0f);
}

void GameAudio::StartMusic()
{
    if (AudioSource* source = MusicSource())
        source->Play();
}

void GameAudio::ReleaseVoice()
{
    voiceCount = std::max(voiceCount - 1, 0);
}

void GameAudio::Start()
{
    // Both keys exist after the first run.
    SetMusicVolume(GetMusicVolume());
    SetEffectVolume(GetEffectVolume());
}

void GameAudio::Update()
{
    if (AudioSource* source = MusicSource())
    {
        float target = GetMusicVolume();
        if (voiceCount >= 1)
            target = std::min(kDuckedMusicVolume, target);
        const float current = source->GetVolume();
        source->SetVolume(current + (target - current) * 0.5f);
    }
    if (repeatGuard > 0.0f)
        repeatGuard -= TessalyEngine::Time::GetDeltaTime();
}

float GameAudio::GetMusicVolume()
{
    return TessalyEngine::PlayerPrefs::GetFloat(MusicVolumeKey(), 0.5f);
}

void GameAudio::SetMusicVolume(float volume)
{
    TessalyEngine::PlayerPrefs::SetFloat(MusicVolumeKey(), volume);
}

float GameAudio::GetEffectVolume()
{
    return TessalyEngine::PlayerPrefs::GetFloat(EffectVolumeKey(), 1.0f);
}

void GameAudio::SetEffectVolume(float volume)
{
    TessalyEngine::PlayerPrefs::SetFloat(EffectVolumeKey(), volume);
}
} // namespace Game
