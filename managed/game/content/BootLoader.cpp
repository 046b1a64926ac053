#include "managed/game/content/BootLoader.h"

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/CrashLog/CrashReporterClient.h"
#include "managed/engine/Input.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Screen.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/filters/TvFilterArcade.h"
#include "managed/game/services/BuildInfo.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(BootLoader, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
pravix::Object* WaitSeconds(float seconds)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}
} // namespace

pravix::String* BootLoader::PlatformName(int32_t platform)
{
    constexpr int32_t kIPhonePlatform = 8;
    if (platform == kIPhonePlatform)
        return pravix::Literal<"iPhonePlayer">();
    return pravix::Str(std::to_string(platform).c_str());
}

void BootLoader::Start()
{
    TessalyEngine::CrashLog::CrashReporterClient::Init(CrashReportProjectKey(), BuildInfo::versionText(),
                                                       PlatformName(TessalyEngine::Application::GetPlatform()));
    TvFilterArcade::filtersOff = false;
    pravix::Ref<TessalyEngine::AudioSource> jingle = GetComponent<TessalyEngine::AudioSource>();
    jingle->SetVolume(TessalyEngine::PlayerPrefs::GetFloat(GameAudio::EffectVolumeKey(), 1.0f));
    TessalyEngine::Application::SetTargetFrameRate(kFrameRate);
    StartCoroutine(MakeStartupRoutine());
}

pravix::Routine BootLoader::MakeStartupRoutine()
{
    pravix::Ref<TessalyEngine::AudioSource>(GetComponent<TessalyEngine::AudioSource>())->Play();
    TweenEngine::FadeScreenTo(0.0f, 2.0f);
    co_yield WaitSeconds(1.5f);
    pravix::Ref<KiteSpriteAnimation>(logo->GetComponent<KiteSpriteAnimation>())->SetEnabled(true);
    co_yield WaitSeconds(2.0f);
    TweenEngine::FadeScreenTo(1.0f, 0.5f);
    co_yield WaitSeconds(0.5f);
    TweenEngine::FadeScreenTo(0.0f, 0.5f);
    if (TessalyEngine::PlayerPrefs::HasKey(FirstRunDoneKey()))
        SceneLoader::LoadScene(ContentDatabase::MenuScene());
    else
        TessalyEngine::SceneManagement::SceneManager::LoadScene(FirstRunScene());
}

void BootLoader::Update()
{
    if (fullScreenDone || !TessalyEngine::Input::GetKey(kFullScreenKey))
        return;
    fullScreenDone = true;
    const TessalyEngine::Resolution current = TessalyEngine::Screen::GetCurrentResolution();
    TessalyEngine::Screen::SetResolution(current.m_Width, current.m_Height, true, 0);
}
} // namespace Game
