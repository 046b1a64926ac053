#pragma once
#include <cstdint>
#include <map>

#include "Runtime/GameCode/BehaviourListNode.h"

// Runs one per-frame pass over the registered behaviours, grouped by execution order and run key by
// key in ascending order. Behaviours may enable, disable, create or destroy behaviours (themselves
// included) during a pass; whoever registers during a pass is first called in the next one. Main
// thread only.
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    virtual ~BaseBehaviourManager();
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    virtual void Update() = 0;

    // Appends the node to the key's pending list, unlinking it from wherever it was first.
    void AddBehaviour(BehaviourListNode& node, int32_t key);
    // Moves every key's pending nodes, in order, to the tail of its active list.
    void IntegratePending();

protected:
    // Walks every key's active list, calling the pass on each owner.
    template <class CallPass> void RunPass(CallPass callPass);

private:
    struct Lists
    {
        ListLink* active = nullptr;
        ListLink* pending = nullptr;
    };

    // A key's heads stay for the life of the manager; std::map keeps the walk valid when a key is
    // added during a pass.
    std::map<int32_t, Lists> m_Lists;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// The managers live from Behaviour's static initialisation to its static clean-up.
BehaviourManager& BehaviourManagerInstance();
FixedBehaviourManager& FixedBehaviourManagerInstance();
LateBehaviourManager& LateBehaviourManagerInstance();
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
