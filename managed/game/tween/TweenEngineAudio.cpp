#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "managed/engine/Debug.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/TweenSupport.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using namespace tweensupport;
using TessalyEngine::Vector2;

void AttachAudio(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    if (!args->Contains(TweenText::EaseCode()))
        args->SetItem(TweenText::EaseCode(), pravix::BoxValue(kLinearEaseCode));
    args->SetItem(TweenText::Type(), TweenText::Audio());
    args->SetItem(TweenText::Method(), TweenText::To());
    TweenEngine::AttachTween(target, args);
}

pravix::Hashtable* VolumeAndPitch(float volume, float pitch, float seconds)
{
    auto* table = pravix::NewObject<pravix::Hashtable>(3);
    table->Add(TweenText::Volume(), pravix::BoxValue(volume));
    table->Add(TweenText::Pitch(), pravix::BoxValue(pitch));
    table->Add(TweenText::Duration(), pravix::BoxValue(seconds));
    return table;
}
} // namespace

void TweenEngine::StartAudio(TessalyEngine::GameObject* target, pravix::Hashtable* given)
{
    AttachAudio(target, NormalizeArgs(given));
}

void TweenEngine::StartAudio(TessalyEngine::GameObject* target, float volume, float pitch, float seconds)
{
    StartAudio(target, VolumeAndPitch(volume, pitch, seconds));
}

void TweenEngine::StartAudioFrom(TessalyEngine::GameObject* target, pravix::Hashtable* given)
{
    pravix::Hashtable* args = NormalizeArgs(given);
    TessalyEngine::AudioSource* source = AudioSourceFor(args, target);
    if (source == nullptr)
    {
        TessalyEngine::Debug::WriteError(TweenMessage::NoAudioSource());
        return;
    }
    const float volume = source->GetVolume();
    const float pitch = source->GetPitch();
    float fromVolume = volume;
    float fromPitch = pitch;
    TryRead(args, TweenText::Volume(), fromVolume);
    TryRead(args, TweenText::Pitch(), fromPitch);
    source->SetVolume(fromVolume);
    source->SetPitch(fromPitch);
    args->SetItem(TweenText::Volume(), pravix::BoxValue(volume));
    args->SetItem(TweenText::Pitch(), pravix::BoxValue(pitch));
    AttachAudio(target, args);
}

void TweenEngine::StartAudioFrom(TessalyEngine::GameObject* target, float volume, float pitch, float seconds)
{
    StartAudioFrom(target, VolumeAndPitch(volume, pitch, seconds));
}

void TweenEngine::PlayClipOnce(TessalyEngine::GameObject* target, pravix::Hashtable* given)
{
    pravix::Hashtable* args = NormalizeArgs(given);
    args->SetItem(TweenText::Type(), TweenText::OneShotAudio());
    AttachTween(target, args);
}

void TweenEngine::PlayClipOnce(TessalyEngine::GameObject* target, TessalyEngine::AudioClip* clip, float delay)
{
    auto* table = pravix::NewObject<pravix::Hashtable>(2);
    table->Add(TweenText::AudioClip(), clip);
    table->Add(TweenText::Delay(), pravix::BoxValue(delay));
    PlayClipOnce(target, table);
}

void TweenEngine::CaptureAudioTo()
{
    targetAudio = AudioSourceFor(args, GetGameObject());
    if (targetAudio.Get() == nullptr)
    {
        TessalyEngine::Debug::WriteError(TweenMessage::AudioTweenNoSource());
        Remove();
        return;
    }
    vec2Work = pravix::Array<Vector2>::New(3);
    Vector2* slots = vec2Work->Data();
    slots[0] = Vector2(targetAudio->GetVolume(), targetAudio->GetPitch());
    slots[1] = slots[0];
    TryRead(args, TweenText::Volume(), slots[1].x);
    TryRead(args, TweenText::Pitch(), slots[1].y);
}

void TweenEngine::ApplyAudioTo()
{
    Vector2* slots = vec2Work->Data();
    slots[2] = Vector2(Ease(slots[0].x, slots[1].x), Ease(slots[0].y, slots[1].y));
    const Vector2 value = progress == 1.0f ? slots[1] : slots[2];
    targetAudio->SetVolume(value.x);
    targetAudio->SetPitch(value.y);
}

void TweenEngine::CaptureOneShotAudio()
{
    pravix::Object* clip = args->GetItem(TweenText::AudioClip());
    if (clip == nullptr)
    {
        // Nothing to play: the tween ends as a source-less audio tween does.
        TessalyEngine::Debug::WriteError(TweenMessage::OneShotNoClip());
        Remove();
        return;
    }
    targetAudio = AudioSourceFor(args, GetGameObject());
    if (targetAudio.Get() == nullptr)
    {
        targetAudio = GetGameObject()->AddComponent<TessalyEngine::AudioSource>();
        targetAudio->SetPlayOnAwake(false);
    }
    targetAudio->SetClip(pravix::Cast<TessalyEngine::AudioClip>(clip));
    float value = 0.0f;
    if (TryRead(args, TweenText::Pitch(), value))
        targetAudio->SetPitch(value);
    if (TryRead(args, TweenText::Volume(), value))
        targetAudio->SetVolume(value);
    duration = targetAudio->GetClip()->GetLength() / targetAudio->GetPitch();
}
} // namespace Game
