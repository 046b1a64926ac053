#include "Classes/Display/ShellDisplayModule.h"

#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/GLESContextGlue.h"
#include "Runtime/Core/Modules/IDisplaySizes.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"

namespace shelldisplaymoduledetail
{
const GLESPlatformTable kGLESPlatform = {
    &InitGLESContext,
    &PresentGLESFrame,
    &MakeGLESContextCurrent,
};

// The managed display list names screens by their system screen objects.
class ShellDisplaySizes : public IDisplaySizes
{
public:
    void GetSystemSize(const void* display, int32_t& width, int32_t& height) override
    {
        int w = 0, h = 0;
        DisplayManagerGetSystemResolution(static_cast<const ios::Screen*>(display), &w, &h);
        width = w;
        height = h;
    }
    void GetRenderingSize(const void* display, int32_t& width, int32_t& height) override
    {
        int w = 0, h = 0;
        DisplayManagerGetRenderingResolution(static_cast<const ios::Screen*>(display), &w, &h);
        width = w;
        height = h;
    }
};

ShellDisplaySizes s_DisplaySizes;
} // namespace shelldisplaymoduledetail

void RegisterShellDisplayModule()
{
    RegisterGLESPlatformTable(&shelldisplaymoduledetail::kGLESPlatform);
    SetDisplaySizes(&shelldisplaymoduledetail::s_DisplaySizes);
}

TESSALY_MODULE_REGISTRATION(tessaly_classes_display, &RegisterShellDisplayModule, nullptr);
