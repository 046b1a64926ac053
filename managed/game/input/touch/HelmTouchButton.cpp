#include "managed/game/input/touch/HelmTouchButton.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/touch/HelmTouchManager.h"

GAME_CLASS(HelmTouchButton, Game::HelmTouchControl) {}

namespace Game
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

HelmTouchButton::HelmTouchButton() : buttonSprite(pravix::NewObject<HelmTouchSprite>(15.0f)) {}

void HelmTouchButton::SetState(bool state)
{
    if (state == m_ButtonState)
        return;
    m_ButtonState = state;
    buttonSprite->SetPressed(state);
}

Vector3 HelmTouchButton::Position()
{
    if (buttonSprite->Created())
        return buttonSprite->Position();
    return GetTransform()->GetPosition();
}

void HelmTouchButton::SetPosition(Vector3 position)
{
    if (buttonSprite->Created())
        buttonSprite->SetPosition(position);
}

void HelmTouchButton::Update()
{
    if (!ConfigureIfChanged())
        buttonSprite->Refresh();
}

void HelmTouchButton::CreateControl()
{
    buttonSprite->Create(pravix::Literal<"Button">(), GetTransform(), 1000);
}

void HelmTouchButton::DestroyControl()
{
    buttonSprite->Delete();
    LetGo(m_CurrentTouch);
}

void HelmTouchButton::ConfigureControl()
{
    GetTransform()->SetPosition(OffsetToWorldPosition(Anchor(), m_Offset, OffsetUnit(), keepAspect));
    buttonSprite->Refresh(true);
}

void HelmTouchButton::DrawGizmos()
{
    buttonSprite->DrawGizmo(Position(), TessalyEngine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
}

void HelmTouchButton::TouchBegan(HelmTouch* touch)
{
    if (m_CurrentTouch || !buttonSprite->ContainsTouch(touch))
        return;
    SetState(true);
    m_CurrentTouch = touch;
}

void HelmTouchButton::TouchMoved(HelmTouch* touch)
{
    if (touch == m_CurrentTouch.Get() && releaseOnSlideOut && !buttonSprite->ContainsTouch(touch))
    {
        SetState(false);
        m_CurrentTouch = nullptr;
    }
}

void HelmTouchButton::TouchEnded(HelmTouch* touch)
{
    if (touch != m_CurrentTouch.Get())
        return;
    SetState(false);
    m_CurrentTouch = nullptr;
}

void HelmTouchButton::SubmitControlState(uint64_t updateTick, float deltaTime)
{
    if (!m_CurrentTouch && pressOnSlideIn)
    {
        // Ended records still count, so the tick a finger lifts off the button still reads pressed.
        bool over = false;
        const int32_t count = HelmTouchManager::ActiveTouchCount();
        for (int32_t i = 0; i < count && !over; i++)
            over = buttonSprite->ContainsTouch(HelmTouchManager::GetTouch(i));
        SetState(over);
    }
    SubmitButtonState(buttonCode, m_ButtonState, updateTick, deltaTime);
}

void HelmTouchButton::CommitControlState(uint64_t, float)
{
    CommitButton(buttonCode);
}
} // namespace Game
