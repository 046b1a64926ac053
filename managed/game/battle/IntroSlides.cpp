#include "managed/game/battle/IntroSlides.h"

#include "managed/engine/Camera.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Time.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"

GAME_CLASS(IntroSlides, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
// The wait after a turned slide before a key turns the next.
constexpr float kTurnSeconds = 0.3f;
} // namespace

void IntroSlides::Begin()
{
    GameAudio::Instance()->PlayMusicTrack(IntroMusicName());
    TessalyEngine::Cursor::SetLockState(TessalyEngine::kCursorLockModeNone);
    TessalyEngine::Cursor::SetVisible(true);
}

float IntroSlides::OrthographicSizeFor(float aspect)
{
    const float t = TessalyEngine::Mathf::ClampUnit((aspect - 1.77f) / -0.52f);
    return TessalyEngine::Mathf::Interpolate(4.43f, 6.38f, t);
}

void IntroSlides::Update()
{
    const float aspect =
        static_cast<float>(TessalyEngine::Screen::GetWidth()) / static_cast<float>(TessalyEngine::Screen::GetHeight());
    GetComponent<TessalyEngine::Camera>()->SetOrthographicSize(OrthographicSizeFor(aspect));
    slideTimer -= TessalyEngine::Time::GetDeltaTime();
    if (!TessalyEngine::Input::GetAnyKeyDown() || slideTimer >= 0)
        return;
    (*slides)[slideIndex]->SetActive(false);
    slideIndex++;
    slideTimer = kTurnSeconds;
    if (slideIndex >= slides->Count())
        SceneLoader::LoadScene(NextSceneName());
}
} // namespace Game
