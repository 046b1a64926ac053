#include "Classes/Tessaly/ShellRenderingAPIProbe.h"

#include "Classes/Display/GLESContextGlue.h"
#include "Platform/Metal/Device.h"
#include "Platform/iOS/GLES/EAGLContext.h"

namespace shellrenderingapiprobedetail
{
std::shared_ptr<mtl::Device> s_MetalDevice;
} // namespace shellrenderingapiprobedetail

ShellRenderingAPIProbe& ShellRenderingAPIProbe::Instance()
{
    static ShellRenderingAPIProbe probe;
    return probe;
}

bool ShellRenderingAPIProbe::CreateOpenGLESContext(TessalyRenderingAPI api)
{
    std::shared_ptr<ios::EAGLContext> context = ios::EAGLContext::Create(
        api == kRenderingAPIOpenGLES2 ? ios::kEAGLRenderingAPIOpenGLES2 : ios::kEAGLRenderingAPIOpenGLES3);
    if (context == nullptr)
        return false;
    SetShellEAGLContext(std::move(context));
    return true;
}

bool ShellRenderingAPIProbe::CreateMetalDevice()
{
    shellrenderingapiprobedetail::s_MetalDevice = mtl::Device::CreateSystemDefaultDevice();
    return shellrenderingapiprobedetail::s_MetalDevice != nullptr;
}

std::shared_ptr<mtl::Device> ShellMetalDevice()
{
    return shellrenderingapiprobedetail::s_MetalDevice;
}
