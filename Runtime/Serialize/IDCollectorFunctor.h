#pragma once
#include <cstdint>
#include <set>

#include "Runtime/Transfer/GenerateIDFunctor.h"

class Object;

// Gathers what an object depends on: every reference reached through fields that carry meta flag
// 0x40, loading the referenced objects when needed and following their references in turn. Ids are
// passed through unchanged. Main thread.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    static constexpr uint32_t kCollectFlag = 0x40;

    explicit IDCollectorFunctor(std::set<int32_t>& instanceIDs) : m_InstanceIDs(&instanceIDs) {}
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override;

private:
    std::set<int32_t>* m_InstanceIDs;
};

// The object itself and everything it reaches as above.
void CollectReferencedObjects(Object& object, std::set<int32_t>& instanceIDs);
