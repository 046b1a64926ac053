#include "managed/game/content/TitleScreen.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/EndingScreen.h"
#include "managed/game/content/SpriteCopy.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

GAME_CLASS(TitleScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;

namespace
{
constexpr float kParadeStepSeconds = 2.2f;
constexpr float kParadeMoveSeconds = 11.0f;
constexpr float kParadeEndX = -180.0f;
constexpr int32_t kParadeEaseCode = 21;
} // namespace

TitleScreen::TitleScreen() : atlases(pravix::NewObject<pravix::List<pravix::Ref<KiteAtlas>>>()) {}

void TitleScreen::Start()
{
    if (afterEnding && TessalyEngine::PlayerPrefs::GetInt(EndingScreen::EndingReachedKey(), 0) == 0)
        return;
    StartCoroutine(MakeIntroMusicRoutine());
    StartCoroutine(MakeSpriteParadeRoutine(0));
}

pravix::Routine TitleScreen::MakeIntroMusicRoutine()
{
    const float saved = GameAudio::GetMusicVolume();
    GameAudio::SetMusicVolume(saved > kLeastMusicVolume ? saved : kLeastMusicVolume);
    for (pravix::String* clip : {FirstIntroClip(), SecondIntroClip()})
    {
        TessalyEngine::AudioSource* source = GameAudio::Instance()->PlayMusic(clip, 0.0f);
        source->SetLoop(false);
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(source->GetClip()->GetLength());
    }
    GameAudio::Instance()->PlayMusicTrack(TitleTrack());
}

pravix::Routine TitleScreen::MakeSpriteParadeRoutine(int32_t index)
{
    if (index >= atlases->Count())
        index = 0;
    GameObject* clone = CopyInPlace(templateSprite);
    ShowAtlas(clone, (*atlases)[index]);

    TweenEngine::StartMove(clone, TweenEngine::MakeArgs({TweenText::AxisX(), pravix::BoxValue(kParadeEndX),
                                                         TweenText::IsLocal(), pravix::BoxValue(true),
                                                         TweenText::Duration(), pravix::BoxValue(kParadeMoveSeconds),
                                                         TweenText::EaseCode(), pravix::BoxValue(kParadeEaseCode)}));

    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kParadeStepSeconds);
    StartCoroutine(MakeSpriteParadeRoutine(index + 1));
}
} // namespace Game
