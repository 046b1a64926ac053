#include "managed/game/content/EndingScreen.h"

#include <algorithm>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/content/SpriteCopy.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

GAME_CLASS(EndingScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;

namespace
{
constexpr float kPictureTarget = -180.0f;
constexpr float kPictureDriftSeconds = 11.0f;
constexpr int32_t kPictureEaseCode = 21;
constexpr float kMusicFadeSeconds = 4.0f;
constexpr float kScreenFadeSeconds = 5.0f;
constexpr float kEndWaitSeconds = 3.0f;

// Plays the clip as music once through; the time to wait for it, 0 when the clip is missing.
float PlayCreditsClip(pravix::String* name)
{
    TessalyEngine::AudioSource* source = GameAudio::Instance()->PlayMusic(name, 0.0f);
    if (!TessalyEngine::Object::IsAlive(source))
        return 0.0f;
    source->SetLoop(false);
    TessalyEngine::AudioClip* clip = source->GetClip();
    return TessalyEngine::Object::IsAlive(clip) ? clip->GetLength() : 0.0f;
}
} // namespace

void EndingScreen::Start()
{
    // In the preferences, not the saved game: the title reads it before any game is loaded.
    TessalyEngine::PlayerPrefs::SetInt(EndingReachedKey(), 1);
    TessalyEngine::PlayerPrefs::Save();
    ReportEndingAchievements();
    StartCoroutine(MakeMusicRoutine().Get());
    StartCoroutine(MakePictureRoutine(0).Get());
}

void EndingScreen::ReportEndingAchievements()
{
    // A store that never recorded a mode has earned only the ending itself, not the harder modes' ones.
    pravix::String* recorded = GameDataStore::Instance()->GetStringOr(
        GameModeSettings::RecordedModeKey(), GameModeSettings::NameOf(static_cast<int32_t>(GameMode::Relaxed)));
    AchievementReporter* reporter = AchievementReporter::Instance();
    if (recorded->Equals(GameModeSettings::NameOf(static_cast<int32_t>(GameMode::Relaxed))))
    {
        reporter->ReportAchievement06();
        return;
    }
    if (!recorded->Equals(GameModeSettings::NameOf(static_cast<int32_t>(GameMode::Standard))))
        reporter->ReportAchievement08();
    reporter->ReportAchievement07();
    reporter->ReportAchievement06();
}

pravix::Routine EndingScreen::MakeMusicRoutine()
{
    GameAudio::SetMusicVolume(std::max(GameAudio::GetMusicVolume(), kLowestMusicVolume));
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(PlayCreditsClip(FirstClipName()));
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(PlayCreditsClip(SecondClipName()));
    GameAudio::Instance()->PlayMusicTrack(LoopingTrackName());
}

pravix::Routine EndingScreen::MakePictureRoutine(int32_t index)
{
    if (index >= pictureAtlases->Count())
        index = 0;
    KiteAtlas* atlas = (*pictureAtlases)[index];
    GameObject* copy = CopyInPlace(pictureTemplate->GetGameObject());
    ShowAtlas(copy, atlas);

    TweenEngine::StartMove(copy, TweenEngine::MakeArgs({TweenText::AxisX(), pravix::BoxValue(kPictureTarget),
                                                        TweenText::Duration(), pravix::BoxValue(kPictureDriftSeconds),
                                                        TweenText::IsLocal(), pravix::BoxValue(true),
                                                        TweenText::EaseCode(), pravix::BoxValue(kPictureEaseCode)}));

    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kPictureSeconds);
    StartCoroutine(MakePictureRoutine(index + 1).Get());
}

void EndingScreen::Update()
{
    const float dt = TessalyEngine::Time::GetDeltaTime();
    if (startDelay > 0)
    {
        startDelay -= dt;
        return;
    }
    const float y = scrollRoot->GetLocalPosition().y;
    if (y > kScrollEnd && !finished)
    {
        finished = true;
        StartCoroutine(MakeEndRoutine().Get());
        return;
    }
    const float k = y > kFastScrollFrom ? 0.3f : 0.1f;
    scrollSpeed = TessalyEngine::Mathf::Interpolate(scrollSpeed, dt * k, 0.01f);
    scrollRoot->Translate(TessalyEngine::Vector3(0, scrollSpeed, 0));
}

pravix::Routine EndingScreen::MakeEndRoutine()
{
    GameAudio::Instance()->StopMusic(kMusicFadeSeconds);
    auto* black = pravix::NewObject<TessalyEngine::Texture2D>(1, 1);
    black->SetPixel(0, 0, TessalyEngine::Color(0, 0, 0, 1));
    black->Apply();
    TweenEngine::CreateScreenFader(black);
    TweenEngine::FadeScreenTo(1.0f, kScreenFadeSeconds);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kEndWaitSeconds);
    // A missing or broken epilogue must not leave the player on a black screen: the scene still changes.
    try
    {
        ContentDatabase::SetCurrentEntry(ContentDatabase::LoadScriptedEntry(EndEntryName()));
    }
    catch (pravix::Exception* error)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(
            pravix::String::Concat(pravix::Literal<"EndingScreen: the entry ">(), EndEntryName()),
            pravix::String::Concat(pravix::Literal<" did not load: ">(), error->GetMessage())));
    }
    SceneLoader::LoadScene(EndSceneName());
}
} // namespace Game
