#include "Runtime/Bindings/BindingsModule.h"

#include "Runtime/Bindings/SceneBindings.h"

void RegisterBindingsModule()
{
    InstallSceneScriptEvents();
}
