#include "Runtime/Bindings/BindingsModule.h"

#include "Runtime/Bindings/AudioBindings.h"
#include "Runtime/Bindings/CameraScriptCallbacks.h"
#include "Runtime/Bindings/FontBindings.h"
#include "Runtime/Bindings/FormerFieldNames.h"
#include "Runtime/Bindings/IMGUIModuleBindings.h"
#include "Runtime/Bindings/MouseEvents.h"
#include "Runtime/Bindings/RectTransformBindings.h"
#include "Runtime/Bindings/SceneBindings.h"
#include "Runtime/IMGUI/Events/GUIEventProcessor.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"

void RegisterBindingsModule()
{
    InstallSceneScriptEvents();
    InstallRectTransformAwakeCallback();
    InstallFontTextureRebuiltCallback();
    InstallCameraScriptCallbacks();
    InstallAudioConfigurationChangedCall();
    SetGUIMouseMovedNotifier(&NotifyManagedMouseMoved);
    RegisterManagedTypeTableCallbacks(&RegisterFormerFieldNames, nullptr);
    InstallIMGUIModule();
}

void CleanupBindingsModule()
{
    UninstallIMGUIModule();
}

TESSALY_MODULE_REGISTRATION(tessaly_bindings, &RegisterBindingsModule, &CleanupBindingsModule);
