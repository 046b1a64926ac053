#include "Classes/Tessaly/ShellModules.h"

#include "Classes/Display/ShellDisplayModule.h"
#include "Classes/Input/ShellInputModule.h"
#include "Classes/Services/ShellServicesModule.h"
#include "Classes/UI/ShellUIModule.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalExports.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"

namespace shellmodulesdetail
{
// Each backend before the shell library that fills its platform table.
constexpr void (*kShellModuleRegistrations[])() = {
    &RegisterGLESGfxBackend,   &RegisterMetalGfxBackend, &RegisterShellDisplayModule,
    &RegisterShellInputModule, &RegisterShellUIModule,   &RegisterShellServicesModule,
};
} // namespace shellmodulesdetail

void RegisterShellModules()
{
    for (void (*registerModule)() : shellmodulesdetail::kShellModuleRegistrations)
        registerModule();
}
