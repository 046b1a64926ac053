#include "managed/game/screens/NavCursor.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/screens/NavSelector.h"

GAME_CLASS(NavCursor, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void NavCursor::Update()
{
    NavSelector* selector = NavNode::SelectorAbove(this);
    TessalyEngine::Transform* transform = GetTransform();
    transform->SetPosition(TessalyEngine::Vector3::StepTowards(
        transform->GetPosition(), pravix::Ref<NavNode>(selector->Current)->GetTransform()->GetPosition(),
        TessalyEngine::Time::GetDeltaTime() * 10.0f));
}
} // namespace Game
