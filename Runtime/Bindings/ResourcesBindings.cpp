#include "Runtime/Bindings/ResourcesBindings.h"

#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Scenes/UnloadUnusedAssetsOperation.h"

pravix::Object* ResourcesUnloadUnusedAssets()
{
    return NewManagedAsyncOperation(CreateUnloadUnusedAssetsOperation(true));
}
