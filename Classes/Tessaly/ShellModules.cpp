#include "Classes/Tessaly/ShellModules.h"

#include "Classes/Display/ShellDisplayModule.h"
#include "Classes/Input/ShellInputModule.h"
#include "Classes/Services/ShellServicesModule.h"
#include "Classes/UI/ShellUIModule.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalModule.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESModule.h"

namespace shellmodulesdetail
{
// Each backend before the shell library that fills its platform table.
constexpr void (*kShellModuleRegistrations[])() = {
    &RegisterGfxDeviceGLESModule, &RegisterGfxDeviceMetalModule, &RegisterShellDisplayModule,
    &RegisterShellInputModule,    &RegisterShellUIModule,        &RegisterShellServicesModule,
};
} // namespace shellmodulesdetail

void RegisterShellModules()
{
    for (void (*registerModule)() : shellmodulesdetail::kShellModuleRegistrations)
        registerModule();
}
