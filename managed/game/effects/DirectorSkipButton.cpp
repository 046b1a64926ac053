#include "managed/game/effects/DirectorSkipButton.h"

#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/SpeechWindowView.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(DirectorSkipButton, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void DirectorSkipButton::Press()
{
    if (!GetComponent<TessalyEngine::Collider>()->GetEnabled())
        return;
    ReactionDirector* director = ReactionDirector::Instance();
    if (director->textComplete)
        director->RequestAdvance();
    else
        director->RequestSkip();
}

void DirectorSkipButton::OnClick()
{
    Press();
}

bool DirectorSkipButton::LineShown()
{
    ReactionDirector* director = ReactionDirector::Instance();
    return TessalyEngine::Object::IsAlive(director) && director->scriptRunning &&
           TessalyEngine::Object::IsAlive(director->windowView) &&
           director->windowView->GetGameObject()->GetActiveInHierarchy();
}

void DirectorSkipButton::Show(bool shown)
{
    GetComponent<TessalyEngine::Collider>()->SetEnabled(shown);
    TessalyEngine::Transform* transform = GetTransform();
    for (int32_t i = 0; i < transform->GetChildCount(); i++)
        transform->GetChild(i)->GetGameObject()->SetActive(shown);
}

void DirectorSkipButton::Update()
{
    const bool shown = LineShown();
    if (shown != GetComponent<TessalyEngine::Collider>()->GetEnabled())
        Show(shown);
    if (!shown)
        return;
    if (TessalyEngine::Time::GetTimeScale() > 1)
        Press();
    TessalyEngine::Object* focus = PointerPicker::GetFocus();
    TessalyEngine::Object* feed = MessageFeed::Instance();
    if (TessalyEngine::Object::AreSame(focus, feed) &&
        HelmInputManager::CurrentDevice()
            ->ControlByType(static_cast<int32_t>(HelmControlType::FaceButton1))
            ->WasPressedThisTick())
        Press();
}
} // namespace Game
