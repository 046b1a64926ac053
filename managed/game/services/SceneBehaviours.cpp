#include "managed/game/services/SceneBehaviours.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"

GAME_CLASS(ScrollHandler, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(Spinner, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(InputModeVisibility, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(PingPongMover, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ScrollHandler::OnScroll(float delta)
{
    TessalyEngine::Transform* transform = GetTransform();
    if (forwardToParent)
    {
        transform->GetParent()->SendMessage(UICameraMessages::OnScroll(), pravix::BoxValue(delta),
                                            TessalyEngine::kRequireReceiver);
        return;
    }
    TessalyEngine::Vector3 position = transform->GetLocalPosition();
    const float y = position.y - kUnitsPerStep * delta;
    position.y = y < kLowest ? kLowest : (y > kHighest ? kHighest : y);
    transform->SetLocalPosition(position);
}

void Spinner::Update()
{
    GetTransform()->RotateLocal(TessalyEngine::Vector3(0, 0, degreesPerSecond * TessalyEngine::Time::GetDeltaTime()));
}

void InputModeVisibility::Update()
{
    const int32_t current = static_cast<int32_t>(PointerPicker::InputMode);
    const int32_t shownIn = mode == 0 && current == static_cast<int32_t>(PointerInputMode::Touch) ? current : mode;
    if (!TessalyEngine::Object::IsAlive(target.Get()))
        return;
    if (shownIn == current && !target->GetActiveSelf())
        target->SetActive(true);
    else if (shownIn != current && target->GetActiveSelf())
        target->SetActive(false);
}

void PingPongMover::Awake()
{
    sprite = GetComponent<KiteSprite>();
}

void PingPongMover::Start()
{
    StartCoroutine(Move(1.0f).Get());
}

pravix::Routine PingPongMover::Move(float direction)
{
    auto* elements = pravix::Array<pravix::Ref<pravix::Object>>::New(6);
    elements->Data()[0] = TweenText::Amount();
    elements->Data()[1] = pravix::BoxValue(TessalyEngine::Vector3(distance * direction, 0, 0));
    elements->Data()[2] = TweenText::Duration();
    elements->Data()[3] = pravix::BoxValue(duration);
    elements->Data()[4] = TweenText::EaseCode();
    elements->Data()[5] = pravix::BoxValue(kEaseCode);
    TweenEngine::StartMoveVariant(sprite->GetGameObject(), TweenEngine::MakeArgs(elements));
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(duration);
    StartCoroutine(Move(-direction).Get());
}
} // namespace Game
