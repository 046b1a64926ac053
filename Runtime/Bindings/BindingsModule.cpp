#include "Runtime/Bindings/BindingsModule.h"

#include "Runtime/Bindings/FormerFieldNames.h"
#include "Runtime/Bindings/SceneBindings.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"

void RegisterBindingsModule()
{
    InstallSceneScriptEvents();
    RegisterManagedTypeTableCallbacks(&RegisterFormerFieldNames, nullptr);
}
