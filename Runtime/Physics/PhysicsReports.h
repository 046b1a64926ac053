#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/Collision.h"

class Collider;
class Rigidbody;
struct MessageDef;

namespace physx
{
class PxSimulationEventCallback;
class Shape;
struct ContactPair;
struct ContactPairHeader;
struct TriggerPair;
} // namespace physx

// The engine's contact and trigger reports of a step, queued during the fetch and turned into
// messages once the poses are written back; and the trigger pairs now overlapping, so that stays can be
// sent every step and pairs of colliders that go away can be dropped. Main thread.
class PhysicsReports
{
public:
    static constexpr uint32_t kTouchFound = 4;
    static constexpr uint32_t kTouchPersists = 8;
    static constexpr uint32_t kTouchLost = 16;

    PhysicsReports();
    PhysicsReports(const PhysicsReports&) = delete;
    PhysicsReports& operator=(const PhysicsReports&) = delete;
    ~PhysicsReports();

    // What the scene calls during the fetch; it forwards the contacts and triggers here. Wake, sleep
    // and constraint-break reports are ignored: no joint class exists.
    physx::PxSimulationEventCallback& GetEngineCallback();
    void OnContact(const physx::ContactPairHeader& header, const physx::ContactPair* pairs, uint32_t count);
    void OnTrigger(physx::TriggerPair* pairs, uint32_t count);

    // Trigger pairs forgotten here end without an exit message.
    void ForgetColliderTriggerPairs(Collider& collider);
    void ForgetRigidbodyTriggerPairs(Rigidbody& body);
    // Copies silent pairs into the stay-reporting map once a script handles the stays.
    void PromoteColliderTriggerPairs(Collider& collider);
    void PromoteRigidbodyTriggerPairs(Rigidbody& body);

    void ProcessReports();
    void EraseRemovedTriggerPairs();
    // Scene re-creation and reset.
    void Clear();

    size_t GetStayPairCount() const { return m_StayPairs.size(); }
    size_t GetSilentPairCount() const { return m_SilentPairs.size(); }

private:
    using PairKey = std::pair<physx::Shape*, physx::Shape*>;
    struct TriggerPairEntry
    {
        bool removed = false;
        Collider* trigger = nullptr;
        Collider* other = nullptr;
        int32_t triggerID = 0;
        int32_t otherID = 0;
    };
    struct TriggerPairMap
    {
        std::map<PairKey, TriggerPairEntry> pairs;
        std::vector<PairKey> removals;

        size_t size() const { return pairs.size(); }
        // Marks an unmarked entry and queues its key; the entry, when one was marked.
        TriggerPairEntry* Mark(const PairKey& key);
        template <class Matches> void MarkWhere(Matches&& matches);
        void Erase();
    };
    struct TriggerEvent
    {
        uint32_t status;
        Collider* trigger;
        Collider* other;
        // A removed shape's collider may be gone by the delivery: the ids say whether it still is.
        int32_t triggerID;
        int32_t otherID;
    };

    void ProcessTriggerEvents();
    void ProcessTriggerStay();
    void ProcessCollisionEvents();
    void PromoteWhere(bool (*matches)(const TriggerPairEntry&, const void*), const void* subject);
    static void SendTriggerMessage(Collider& trigger, Collider& other, const MessageDef& message);

    class EngineCallback;
    std::unique_ptr<EngineCallback> m_EngineCallback;
    std::vector<TriggerEvent> m_TriggerEvents;
    // The step's collisions are the first m_CollisionCount; the ones after them wait to be reused with
    // the contact arrays they grew, so that a steady stream of contacts allocates nothing.
    std::vector<Collision> m_Collisions;
    size_t m_CollisionCount = 0;
    // The stay walk's copy of the pair keys, kept from step to step.
    std::vector<PairKey> m_StayKeys;
    TriggerPairMap m_StayPairs;
    TriggerPairMap m_SilentPairs;
};
