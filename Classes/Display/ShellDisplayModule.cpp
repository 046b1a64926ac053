#include "Classes/Display/ShellDisplayModule.h"

#include "Classes/Display/GLESContextGlue.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"

namespace shelldisplaymoduledetail
{
const GLESPlatformTable kGLESPlatform = {
    &InitGLESContext,
    &PresentGLESFrame,
    &MakeGLESContextCurrent,
};
} // namespace shelldisplaymoduledetail

void RegisterShellDisplayModule()
{
    RegisterGLESPlatformTable(&shelldisplaymoduledetail::kGLESPlatform);
}

TESSALY_MODULE_REGISTRATION(kShellDisplayModule, "tessaly_classes_display", &RegisterShellDisplayModule, nullptr,
                            "tessaly_gfxdevice_gles");
