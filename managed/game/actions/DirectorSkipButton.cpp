#include "managed/game/actions/DirectorSkipButton.h"

#include "managed/engine/Collider.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/input/HelmControlType.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/screens/PointerPicker.h"
#include "managed/game/world/MessageFeed.h"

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

void DirectorSkipButton::Update()
{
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
