#include "managed/game/effects/LinkScreen.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(LinkScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void LinkScreen::Start()
{
    TweenEngine::FadeScreenTo(0, 2);
}

void LinkScreen::OpenFirstLink()
{
    TessalyEngine::Application::OpenURL(FirstLink());
}

void LinkScreen::OpenSecondLink()
{
    TessalyEngine::Application::OpenURL(SecondLink());
}

void LinkScreen::ShowDetail(pravix::String* text)
{
    mainPanel->SetActive(false);
    detailText->SetText(text);
    detailPanel->SetActive(true);
}

void LinkScreen::HideDetail()
{
    detailPanel->SetActive(false);
    mainPanel->SetActive(true);
}

void LinkScreen::GoOn()
{
    if (leaving)
        return;
    StartCoroutine(MakeLeaveRoutine());
}

pravix::Routine LinkScreen::MakeLeaveRoutine()
{
    leaving = true;
    TessalyEngine::PlayerPrefs::SetString(SeenKey(), SeenValue());
    TweenEngine::FadeScreenTo(1, 0.5f);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.5f);
    SceneLoader::LoadScene(NextScene());
}
} // namespace Game
