#include "Runtime/Bindings/IMGUIModuleBindings.h"

#include "Runtime/IMGUI/IIMGUI.h"
#include "managed/engine/GUIStyle.h"

namespace
{
class ManagedIMGUIModule : public IIMGUI
{
public:
    const void* GetGUIStyleClass() override { return TessalyEngine::GUIStyle::StaticClass(); }
};

ManagedIMGUIModule s_Module;
} // namespace

void InstallIMGUIModule()
{
    SetImmediateGuiModuleInstance(&s_Module);
}

void UninstallIMGUIModule()
{
    if (ImmediateGuiModuleInstance() == &s_Module)
        SetImmediateGuiModuleInstance(nullptr);
}
