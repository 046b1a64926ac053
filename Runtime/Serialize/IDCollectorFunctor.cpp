#include "Runtime/Serialize/IDCollectorFunctor.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Transfer/PPtrRemapVisitor.h"

int32_t IDCollectorFunctor::GenerateInstanceID(int32_t instanceID, uint32_t metaFlags)
{
    if ((metaFlags & kCollectFlag) == 0)
        return instanceID;
    Object* object = DereferencePPtr(instanceID);
    if (object != nullptr && m_InstanceIDs->insert(instanceID).second)
    {
        PPtrRemapVisitor visitor(*this, false);
        object->TransferRemapPPtrs(visitor);
    }
    return instanceID;
}

void CollectReferencedObjects(Object& object, std::set<int32_t>& instanceIDs)
{
    IDCollectorFunctor collector(instanceIDs);
    collector.GenerateInstanceID(object.GetInstanceID(), IDCollectorFunctor::kCollectFlag);
}
