#pragma once
#include <atomic>
#include <cstdint>
#include <optional>

#include "Runtime/BaseClasses/OpenAddressingMap.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/GenerateIDFunctor.h"
#include "Runtime/Transfer/PPtrRemapVisitor.h"

class Object;
// The managed scan's state, only carried here: the scripting runtime stays a private dependency.
namespace pravix
{
class LivenessState;
}
struct UnusedAssetMarkContext;
struct UnusedAssetCollectionState;

// One registered object as the collection sees it: its class ID and three state bits in one word.
struct UnusedAssetCandidate
{
    static constexpr uint32_t kClassIDMask = 0x1FFFFFFF;
    static constexpr uint32_t kMarkedBit = 1u << 29;
    static constexpr uint32_t kPersistentBit = 1u << 30;
    static constexpr uint32_t kDontUnloadBit = 1u << 31;

    Object* object;
    uint32_t word;

    int32_t GetClassID() const { return static_cast<int32_t>(word & kClassIDMask); }
    bool IsMarked() const { return (word & kMarkedBit) != 0; }
    bool IsPersistent() const { return (word & kPersistentBit) != 0; }
    bool IsDontUnload() const { return (word & kDontUnloadBit) != 0; }
};

using UnusedAssetObjectMap = OpenAddressingMap<int32_t, int32_t, InstanceIDKeyTraits>;

// Everything one collection builds; it lives on the stack of CollectUnusedAssets.
struct UnusedAssetCollectionState
{
    dynamic_array<UnusedAssetCandidate> candidates{kMemTempAlloc};
    dynamic_array<int32_t> rootStack{kMemDynamicArray};
    std::atomic<int32_t> rootCounter{0};
    // Instance ID to candidate index, for the candidates not marked as roots; made once their number is
    // known, sized so that it never grows while marking.
    std::optional<UnusedAssetObjectMap> objectMap;
    int32_t objectCountAtStart = 0;
    bool managedScan = false;
};

// Marks every reference that an object's reference-remapping transfer visits; nothing is written back.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(UnusedAssetMarkContext& context) : m_Context(&context) {}

    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) override;

    // 0, an ID that is not a candidate and an already marked candidate change nothing.
    static void MarkInstanceID(int32_t instanceID, UnusedAssetMarkContext& context);
    static void MarkObject(Object* object, UnusedAssetMarkContext& context);
    // Sets the mark; unless the class is a leaf, pushes the index for its references to be followed.
    static void MarkIndex(int32_t index, UnusedAssetCollectionState& state, dynamic_array<int32_t>& stack);

private:
    UnusedAssetMarkContext* m_Context;
};

// The one marker of a collection.
struct UnusedAssetMarkContext
{
    static constexpr uint32_t kRemapTransferFlags = 0x2002000;

    explicit UnusedAssetMarkContext(UnusedAssetCollectionState& collection)
        : state(&collection), functor(*this), transfer(functor, false, kRemapTransferFlags)
    {
    }

    pravix::LivenessState* liveness = nullptr;
    UnusedAssetCollectionState* state;
    dynamic_array<int32_t> workStack{kMemDynamicArray};
    int32_t rootsTaken = 0;
    GenericSlowGarbageCollector functor;
    PPtrRemapVisitor transfer;
};

// Marks a root: like GenericSlowGarbageCollector::MarkInstanceID, onto the root stack.
void MarkRootInstanceID(int32_t instanceID, UnusedAssetCollectionState& state);

// Destroys every loaded object that nothing in use reaches; with managedScan, references held by managed
// objects count too. Main thread.
void CollectUnusedAssets(bool managedScan);

// The durations of one collection's phases, in milliseconds, as the console line prints them.
struct UnusedAssetPhaseTimes
{
    float total = 0.0f;
    float findLiveObjects = 0.0f;
    float createObjectMapping = 0.0f;
    float markObjects = 0.0f;
    float deleteObjects = 0.0f;
};
UnusedAssetPhaseTimes CollectUnusedAssetsTimed(bool managedScan);

// What marks the IDs held in the process-wide asset reference storage.
void MarkAssetReferenceStorage(UnusedAssetMarkContext& context);
