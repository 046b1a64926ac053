#include "Runtime/Player/tests/DriftingWorld.h"

#include <cmath>
#include <new>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Transform/Transform.h"

int64_t DriftingWorld::s_Updates = 0;
int64_t DriftingWorld::s_LateUpdates = 0;
int64_t DriftingWorld::s_DelayedCalls = 0;

namespace
{
// A game script's shape without the scripting layer: it moves its transform in the update pass and
// turns it in the late one. It keeps the record of the class it derives from.
class DriftingBehaviour : public Behaviour
{
public:
    DriftingBehaviour(MemLabel label, ObjectCreationMode creationMode)
        : Behaviour(label, creationMode), m_UpdateNode(this), m_LateNode(this)
    {
    }

    void Update() override
    {
        DriftingWorld::s_Updates++;
        Transform& transform = OwnTransform();
        transform.SetLocalPosition(transform.GetLocalPosition() + Vector3f(0.1f, 0.0f, 0.0f));
    }
    void LateUpdate() override
    {
        DriftingWorld::s_LateUpdates++;
        m_Angle += 0.05f;
        OwnTransform().SetLocalRotation(Quaternionf(0.0f, std::sin(m_Angle), 0.0f, std::cos(m_Angle)));
    }
    void RegisterWithManagers() override
    {
        BehaviourManagerInstance().AddBehaviour(m_UpdateNode, 0);
        LateBehaviourManagerInstance().AddBehaviour(m_LateNode, 0);
    }
    void UnregisterFromManagers() override
    {
        m_UpdateNode.Unlink();
        m_LateNode.Unlink();
    }

private:
    Transform& OwnTransform() { return *static_cast<Transform*>(GetGameObject().FindTransform()); }

    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_LateNode;
    float m_Angle = 0.0f;
};

int32_t CountDelayedCall(Object*, void*)
{
    DriftingWorld::s_DelayedCalls++;
    return 0;
}

GameObject* NewMover(const char* name)
{
    GameObject* gameObject = CreateGameObjectWithComponents(name, "Transform", nullptr);
    void* memory = AllocateWithLabel(sizeof(DriftingBehaviour), 16, kMemBaseObject, 0, __FILE__, __LINE__);
    DriftingBehaviour* behaviour = new (memory) DriftingBehaviour(kMemBaseObject, kCreateObjectDefault);
    Object::RegisterNewInstance(behaviour);
    gameObject->AttachComponent(*behaviour);
    return gameObject;
}

Transform* TransformOf(GameObject& gameObject)
{
    return static_cast<Transform*>(gameObject.FindTransform());
}
} // namespace

DriftingWorld::DriftingWorld(DelayedCallManager& delayedCalls, int movers, int childrenOfFirst)
{
    for (int i = 0; i < movers; i++)
    {
        GameObject* mover = NewMover("Mover");
        const int32_t target = mover->GetComponentAtIndex(1).GetInstanceID();
        delayedCalls.Schedule(&CountDelayedCall, target, nullptr, nullptr, kRunDynamicFrameRate, 0.0f, 0.3f);
        delayedCalls.Schedule(&CountDelayedCall, target, nullptr, nullptr, kRunFixedFrameRate, 0.0f, 0.25f);
        m_Movers.push_back(mover);
    }
    if (m_Movers.empty())
        return;
    Transform* first = TransformOf(*m_Movers.front());
    for (int i = 0; i < childrenOfFirst; i++)
        TransformOf(*NewMover("Child"))->SetParent(first, kWorldPositionStays);
}

DriftingWorld::~DriftingWorld()
{
    for (GameObject* mover : m_Movers)
        DestroyObjectChecked(mover, true);
}
