#include "Runtime/Bindings/CullingGroupBindings.h"

#include "Runtime/Camera/Culling/CullingGroup.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"

namespace cullinggroupbindingdetail
{
// Takes the record out of the managed object, so no second call can reach it.
CullingGroup* TakeRecord(pravix::Object* self)
{
    CullingGroup* group = static_cast<CullingGroup*>(ManagedObjectGetNativePointer(self));
    if (group != nullptr)
        ManagedObjectSetNativePointer(self, nullptr);
    return group;
}
} // namespace cullinggroupbindingdetail

void CullingGroupDispose(pravix::Object* self)
{
    if (CullingGroup* group = cullinggroupbindingdetail::TakeRecord(ManagedCheckNotNull(self)))
        group->Destroy();
}

void CullingGroupFinalizerFailure(pravix::Object* self)
{
    if (CullingGroup* group = cullinggroupbindingdetail::TakeRecord(ManagedCheckNotNull(self)))
        CullingGroup::DestroyFromFinalizer(group);
}
