#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"

struct ClassTypeRecord;

// Loaded objects waiting for AwakeAfterLoad, in 14 class buckets: managers, game objects,
// transforms, textures, shaders, materials, (unused), other objects, canvases, rigidbodies, 2D
// colliders, other components, animators, behaviours. Main thread only.
class AwakeQueue
{
public:
    static constexpr int kBucketCount = 14;

    struct Item
    {
        Object* object;
        int32_t instanceID;
        const ClassTypeRecord* type;
    };

    explicit AwakeQueue(MemLabel label) : m_Label(label) {}

    static int GetBucket(const ClassTypeRecord& type);

    void Reserve(size_t count);
    void Add(Object& object);
    // Registers every queued object in the instance-id map under the registry lock.
    void RegisterObjects();
    void AwakeBucket(int bucket, AwakeMode awakeMode);
    void AwakeAll();
    // Every queued object's CheckConsistency, transforms first, then game objects, then the rest; objects
    // a check destroyed are skipped. Loads run it between registering and awaking their objects.
    void CheckConsistencyOfAll();
    // Behaviours sorted by execution order, the other buckets as queued. With checkConsistency every
    // object's CheckConsistency runs first: transforms and game objects before any awake, the other
    // buckets before their own awakes. Objects destroyed meanwhile (by a check or an awake) are skipped.
    void AwakeForActivation(AwakeMode awakeMode, bool checkConsistency);
    void Clear();
    const std::vector<Item>& Bucket(int bucket) const { return m_Buckets[bucket]; }

private:
    MemLabel m_Label;
    std::vector<Item> m_Buckets[kBucketCount];
};
