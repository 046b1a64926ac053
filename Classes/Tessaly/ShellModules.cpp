#include "Classes/Tessaly/ShellModules.h"

#include "Classes/Display/ShellDisplayModule.h"
#include "Classes/Input/ShellInputModule.h"
#include "Classes/Services/ShellServicesModule.h"
#include "Classes/UI/ShellUIModule.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalModule.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESModule.h"

namespace shellmodulesdetail
{
// The graphics backends the shell builds in and the shell's own libraries; referencing each record
// links its unit (see the engine's list in the player's start-up).
constexpr const ModuleRegistration* kShellModules[] = {
    &kGfxDeviceGLESModule, &kGfxDeviceMetalModule, &kShellDisplayModule,
    &kShellInputModule,    &kShellServicesModule,  &kShellUIModule,
};
} // namespace shellmodulesdetail

void RegisterShellModules()
{
    StartModules(shellmodulesdetail::kShellModules);
}
