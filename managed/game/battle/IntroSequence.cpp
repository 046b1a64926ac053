#include "managed/game/battle/IntroSequence.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/tween/TweenEngine.h"

GAME_CLASS(IntroSequence, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
pravix::Object* Wait(float seconds)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}
} // namespace

void IntroSequence::Start()
{
    StartCoroutine(MakeIntroRoutine());
}

pravix::Routine IntroSequence::MakeIntroRoutine()
{
    GameAudio* audio = GameAudio::Instance();
    if (TessalyEngine::Object::IsAlive(audio->musicObject))
    {
        const pravix::Ref<TessalyEngine::AudioSource> source =
            audio->musicObject->GetComponent<TessalyEngine::AudioSource>();
        savedMusicName = pravix::Ref<TessalyEngine::AudioClip>(source->GetClip())->GetName();
    }
    audio->StopMusic(2.0f);
    audio->Play(JingleName(), false, false, false, 0.5f, 1.0f, 0.0f);
    co_yield Wait(0.5f);
    for (TessalyEngine::GameObject* hidden :
         {object1.Get(), object2.Get(), object3.Get(), object4.Get(), object5.Get()})
        pravix::Ref<TessalyEngine::GameObject>(hidden)->SetActive(false);
    object0->SetActive(true);
    co_yield Wait(2.0f);
    object5->SetActive(true);
    co_yield Wait(0.5f);
    object0->SetActive(false);
    object1->SetActive(true);
    co_yield Wait(0.2f);
    object1->SetActive(false);
    object2->SetActive(true);
    co_yield Wait(0.5f);
    object3->SetActive(true);
    co_yield Wait(0.3f);
    TweenEngine::StartMoveVariant(object2, TessalyEngine::Vector3(0, -1.25f, 0), 1.0f);
    co_yield Wait(0.4f);
    object4->SetActive(true);
    RestartMusic();
    co_yield nullptr;
}

void IntroSequence::RestartMusic()
{
    GameAudio* audio = GameAudio::Instance();
    pravix::String* first = GameAudio::IntroText();
    pravix::String* second = GameAudio::TrackText();
    // The track plays by its second part's name.
    if (savedMusicName->EndsWith(second))
        audio->PlayMusicTrack(savedMusicName);
    else if (savedMusicName->EndsWith(first))
        audio->PlayMusicTrack(
            pravix::String::Concat(savedMusicName->Substring(0, savedMusicName->Length() - first->Length()), second));
    else
        audio->PlayMusic(savedMusicName, 0.8f);
}
} // namespace Game
