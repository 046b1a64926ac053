#include "managed/game/services/SceneSwitchers.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/tween/TweenEngine.h"

GAME_CLASS(SplashSwitcher, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(ThreeWaySwitch, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(PanelSwitchButtons, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::WaitForSeconds;

void SplashSwitcher::Start()
{
    StartCoroutine(Switch().Get());
}

pravix::Routine SplashSwitcher::Switch()
{
    auto* black = pravix::NewObject<TessalyEngine::Texture2D>(1, 1);
    black->SetPixel(0, 0, TessalyEngine::Color(0, 0, 0, 1));
    black->Apply();
    TweenEngine::CreateScreenFader(black, kCoverDepth);
    TweenEngine::FadeScreenFrom(1.0f, 2.0f);
    co_yield pravix::NewObject<WaitForSeconds>(3.0f);
    TweenEngine::FadeScreenTo(1.0f, 0.5f);
    co_yield pravix::NewObject<WaitForSeconds>(0.55f);
    splashObject->SetActive(false);
    nextObject->SetActive(true);
}

void ThreeWaySwitch::Start()
{
    Show(1);
}

void ThreeWaySwitch::Show(int32_t option)
{
    option0->SetActive(option == 0);
    option1->SetActive(option == 1);
    option2->SetActive(option == 2);
}

void PanelSwitchButtons::Swap(pravix::String* hidden, pravix::String* shown)
{
    PanelRegistry::PanelTable* panels = PanelRegistry::Instance()->panels;
    panels->Get(hidden)->SetActive(false);
    panels->Get(shown)->SetActive(true);
}

void PanelSwitchButtons::ShowOptions()
{
    Swap(MainPanelName(), OptionsPanelName());
}

void PanelSwitchButtons::ShowCredits()
{
    Swap(MainPanelName(), CreditsPanelName());
}

void PanelSwitchButtons::ShowMain()
{
    Swap(OptionsPanelName(), MainPanelName());
}
} // namespace Game
