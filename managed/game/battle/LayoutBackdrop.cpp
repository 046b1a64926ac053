#include "managed/game/battle/LayoutBackdrop.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/battle/TimedChild.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(LayoutBackdrop, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
// How far the texture moves up a frame, in its own heights.
constexpr float kScrollStep = 0.025f;

constexpr pravix::TextConstant<"ScrollRoutine"> ScrollRoutineName{};

constexpr pravix::TextConstant<"CycleRoutine"> CycleRoutineName{};

TimedChild* TimedChildOf(TessalyEngine::Component* child)
{
    return pravix::Ref<TessalyEngine::Component>(child)->GetComponent<TimedChild>();
}
} // namespace

LayoutBackdrop::LayoutBackdrop() : children(pravix::NewObject<ChildList>()) {}

void LayoutBackdrop::Awake()
{
    texture = GetComponent<KiteTexture>();
}

void LayoutBackdrop::Begin()
{
    StartCoroutine(ScrollRoutineName());
    StartCoroutine(CycleRoutineName());
}

void LayoutBackdrop::Stop()
{
    StopCoroutine(CycleRoutineName());
    ResetChildren();
    pravix::Ref<TimedChild>(TimedChildOf(defaultChild))->SetEnabled(true);
    StopCoroutine(ScrollRoutineName());
}

pravix::Routine LayoutBackdrop::ScrollRoutine()
{
    const TessalyEngine::Rect uv = texture->GetUvRect();
    texture->SetUvRect(TessalyEngine::Rect(0, uv.y + kScrollStep, 1, 1));
    co_yield nullptr;
    StartCoroutine(ScrollRoutineName());
}

pravix::Routine LayoutBackdrop::CycleRoutine()
{
    for (int32_t i = 0; i < children->Count(); i++)
    {
        TessalyEngine::GameObject* child = (*children)[i]->GetGameObject();
        child->SetActive(true);
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(
            pravix::Ref<TimedChild>(TimedChildOf((*children)[i]))->showTime);
        child->SetActive(false);
    }
    co_yield nullptr;
    StartCoroutine(CycleRoutineName());
}

void LayoutBackdrop::ResetChildren()
{
    for (int32_t i = 0; i < children->Count(); i++)
    {
        TessalyEngine::Component* child = (*children)[i];
        const pravix::Ref<TimedChild> timed = TimedChildOf(child);
        if (child->GetGameObject()->GetName()->Equals(DefaultChildName()))
        {
            timed->GetGameObject()->SetActive(true);
            timed->SetEnabled(true);
            timed->firstValue = 1;
            timed->secondValue = 1;
            timed->showTime = 1;
        }
        else
        {
            timed->SetEnabled(false);
            child->GetGameObject()->SetActive(false);
        }
    }
}
} // namespace Game
