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
