#include "Runtime/GameCode/BehaviourManager.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GameCode/Behaviour.h"

namespace behaviourmanagerdetail
{
BehaviourManager* s_Update = nullptr;
FixedBehaviourManager* s_Fixed = nullptr;
LateBehaviourManager* s_Late = nullptr;

ListLink* NewSentinel()
{
    void* memory = AllocateWithLabel(sizeof(ListLink), 16, kMemBaseObject, 0, __FILE__, __LINE__);
    ListLink* link = new (memory) ListLink();
    link->InitAsSentinel();
    return link;
}

template <class T> T* NewManager()
{
    return new (AllocateWithLabel(sizeof(T), 16, kMemBaseObject, 0, __FILE__, __LINE__)) T();
}

template <class T> void DeleteManager(T*& manager)
{
    if (manager == nullptr)
        return;
    manager->~T();
    FreeWithLabel(manager, kMemBaseObject);
    manager = nullptr;
}
} // namespace behaviourmanagerdetail

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& entry : m_Lists)
    {
        FreeWithLabel(entry.second.active, kMemBaseObject);
        FreeWithLabel(entry.second.pending, kMemBaseObject);
    }
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t key)
{
    Lists& lists = m_Lists[key];
    if (lists.active == nullptr)
    {
        lists.active = behaviourmanagerdetail::NewSentinel();
        lists.pending = behaviourmanagerdetail::NewSentinel();
    }
    node.Unlink();
    node.InsertBefore(*lists.pending);
}

void BaseBehaviourManager::IntegratePending()
{
    for (auto& entry : m_Lists)
        SpliceListToTail(*entry.second.pending, *entry.second.active);
}

template <class CallPass> void BaseBehaviourManager::RunPass(CallPass callPass)
{
    IntegratePending();
    for (auto it = m_Lists.begin(); it != m_Lists.end(); ++it)
    {
        // The nodes wait on a list of their own; each goes back to the active list just before its
        // call, so anything unlinked before its turn is never reached.
        ListLink waiting;
        waiting.InitAsSentinel();
        ListLink& active = *it->second.active;
        SwapListContents(active, waiting);
        while (!waiting.IsEmptyList())
        {
            BehaviourListNode* node = static_cast<BehaviourListNode*>(waiting.next);
            node->Unlink();
            node->InsertBefore(active);
            callPass(*node->owner);
        }
    }
}

void BehaviourManager::Update()
{
    RunPass([](Behaviour& behaviour) { behaviour.Update(); });
}

void FixedBehaviourManager::Update()
{
    RunPass([](Behaviour& behaviour) { behaviour.FixedUpdate(); });
}

void LateBehaviourManager::Update()
{
    RunPass([](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

BehaviourManager& BehaviourManagerInstance()
{
    return *behaviourmanagerdetail::s_Update;
}

FixedBehaviourManager& FixedBehaviourManagerInstance()
{
    return *behaviourmanagerdetail::s_Fixed;
}

LateBehaviourManager& LateBehaviourManagerInstance()
{
    return *behaviourmanagerdetail::s_Late;
}

void CreateBehaviourManagers()
{
    using namespace behaviourmanagerdetail;
    if (s_Update == nullptr)
        s_Update = NewManager<BehaviourManager>();
    if (s_Fixed == nullptr)
        s_Fixed = NewManager<FixedBehaviourManager>();
    if (s_Late == nullptr)
        s_Late = NewManager<LateBehaviourManager>();
}

void DestroyBehaviourManagers()
{
    using namespace behaviourmanagerdetail;
    DeleteManager(s_Update);
    DeleteManager(s_Fixed);
    DeleteManager(s_Late);
}
