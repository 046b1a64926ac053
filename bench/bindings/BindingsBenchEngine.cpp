#include "BindingsBenchEngine.h"

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace
{
// The engine assembly alone, where the bindings find their classes and array classes.
class EngineImageOnly : public ManagedImageListService
{
public:
    int GetImageCount() const override { return 1; }
    ManagedImageHandle GetImage(int) const override
    {
        return ManagedDomainOpenAssembly(ManagedCurrentDomain(), "TessalyEngine.dll");
    }
};
} // namespace

void EnsureBindingsBenchEngine()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    SetCurrentThreadAsMain();
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    StartRegisteredClasses();
    RegisterAllInternalCalls();
    InstallManagedObjectService();
    static const EngineImageOnly s_Images;
    SetManagedImageListService(&s_Images);
}
