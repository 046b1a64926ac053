#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The game's one audio manager: plays each sound by clip name on a short-lived object of its own, keeps
// one current music object that it fades and ducks under marked voices, and keeps the music and effect
// volumes in the player preferences. It does not survive a scene load: the next Instance makes a new one
// and loads the clip table again.
class GameAudio : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameAudio, TessalyEngine::PravixBehaviour)
public:
    GameAudio();

    static constexpr pravix::TextConstant<"GameAudio"> ObjectName{};
    // Every clip under this resources folder is playable by its name.
    static constexpr pravix::TextConstant<"Sounds"> ClipFolder{};
    static constexpr pravix::TextConstant<"musicVolume"> MusicVolumeKey{};
    static constexpr pravix::TextConstant<"effectVolume"> EffectVolumeKey{};
    static constexpr pravix::TextConstant<"GameAudio: no clip named "> MissingClipText{};
    static constexpr pravix::TextConstant<" or "> IntroSeparatorText{};
    // A track "HallLoop" opens with the clip "HallIntro" when the table has it.
    static constexpr pravix::TextConstant<"Loop"> TrackText{};
    static constexpr pravix::TextConstant<"Intro"> IntroText{};

    static GameAudio* Instance();
    static void SetInstance(GameAudio* audio);

    void LoadClips();
    TessalyEngine::AudioClip* GetClip(pravix::String* name);
    // Null when the name has no clip, or when the same name was played without delay within the last
    // three frames.
    TessalyEngine::AudioSource* Play(pravix::String* name, bool loop, bool duckMusic, bool isMusic, float volume,
                                     float pitch, float delay);
    TessalyEngine::AudioSource* PlayAt(pravix::String* name, float x, float y, float z);
    TessalyEngine::AudioSource* PlayFadeIn(pravix::String* name, bool loop, bool duckMusic, bool isMusic, float volume,
                                           float pitch, float fadeSeconds);
    // The empty name fades the music out; the name already playing answers its source.
    TessalyEngine::AudioSource* PlayMusic(pravix::String* name, float delay);
    TessalyEngine::AudioSource* PlayMusicOnce(pravix::String* name, float delay);
    void PlayMusicTrack(pravix::String* name);
    void StopMusic(float fadeSeconds);

    // Fades the source out linearly (volume v takes v × seconds) and destroys its object; other scripts
    // start it on their own behaviours for sources they hold.
    pravix::Routine FadeOut(TessalyEngine::AudioSource* source, float seconds);
    pravix::Routine FadeIn(TessalyEngine::AudioSource* source, float target, float seconds);
    pravix::Routine PlayAfterDelay(TessalyEngine::AudioSource* source, float delay);

    // Invoked by name.
    PRAVIX_MESSAGE(void, StartMusic);
    PRAVIX_MESSAGE(void, ReleaseVoice);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    static float GetMusicVolume();
    static void SetMusicVolume(float volume);
    static float GetEffectVolume();
    static void SetEffectVolume(float volume);

    PRAVIX_FIELD(clips, pravix::kFieldPublic,
                 pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<TessalyEngine::AudioClip>>>);
    PRAVIX_FIELD(musicObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(lastName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(repeatGuard, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(voiceCount, pravix::kFieldPublic, int32_t) = 0;

    static inline pravix::Ref<GameAudio> instance;

private:
    pravix::Routine PlayMusicWithIntro(pravix::String* introName, pravix::String* mainName);
    TessalyEngine::AudioSource* MusicSource();
};
} // namespace Game
