#include "managed/game/screens/NavSelector.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmInputManager.h"

GAME_CLASS(NavSelector, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void NavSelector::Awake()
{
    m_Stick = pravix::NewObject<HelmStick>();
    m_Stick->SetPressThreshold(0.5f);
}

void NavSelector::Update()
{
    m_Stick->UpdateFromStick(pravix::Ref<HelmDevice>(HelmInputManager::CurrentDevice())->MostRecentStick(),
                             TessalyEngine::Time::GetDeltaTime());
    if (m_Stick->Left()->RepeatedThisTick())
        TessalyEngine::Debug::WriteInfo(pravix::Literal<"The selection's left repeats.">());
    // Each test reads the current node anew, so up and right in one frame move up, then right from there.
    if (m_Stick->Up()->WasPressedThisTick())
        MoveTo(pravix::Ref<NavNode>(Current)->UpNeighbour);
    if (m_Stick->Down()->WasPressedThisTick())
        MoveTo(pravix::Ref<NavNode>(Current)->DownNeighbour);
    if (m_Stick->Left()->WasPressedThisTick())
        MoveTo(pravix::Ref<NavNode>(Current)->LeftNeighbour);
    if (m_Stick->Right()->WasPressedThisTick())
        MoveTo(pravix::Ref<NavNode>(Current)->RightNeighbour);
}

void NavSelector::MoveTo(NavNode* neighbour)
{
    if (TessalyEngine::Object::IsAlive(neighbour))
        Current = neighbour;
}
} // namespace Game
