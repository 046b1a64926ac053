#include <gtest/gtest.h>

#include "Platform/Pravix/String.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "managed/engine/Device.h"
#include "managed/engine/InternalCallWrappers.h"

// The managed SystemInfo properties read the capabilities record through their wrappers.
TEST(SystemInfoBindings, TheGraphicsPropertiesReadTheCapabilitiesThroughTheirWrappers)
{
    using namespace TessalyEngine::InternalCalls;
    RegisterAllInternalCalls();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    caps.deviceId = 7;
    caps.shaderLevel = 40;
    caps.deviceVersionString = "OpenGL ES 3.0 Test";

    EXPECT_EQ(SystemInfoGraphicsDeviceID(), 7);
    EXPECT_EQ(SystemInfoGraphicsShaderLevel(), 40);
    EXPECT_EQ(SystemInfoGraphicsDeviceVersion()->ToUTF8(), "OpenGL ES 3.0 Test");
    // Image effects need non-power-of-two render textures.
    for (int32_t level : {0, 1, 2})
    {
        caps.npotRenderTextureLevel = level;
        EXPECT_EQ(SystemInfoSupportsImageEffects(), level > 0) << level;
    }
    caps = GraphicsCaps();
}

// The device generation is the platform's code unchanged: the models' codes are the platform's own.
TEST(SystemInfoBindings, TheDeviceGenerationPassesThePlatformsCodeThrough)
{
    RegisterAllInternalCalls();
    static uint32_t s_Code = 0;
    SetDeviceGenerationProvider([] { return s_Code; });
    for (uint32_t code : {3u, 8u, 11u, 10001u})
    {
        s_Code = code;
        EXPECT_EQ(static_cast<int32_t>(code), TessalyEngine::iOS::Device::GetGeneration());
    }
    SetDeviceGenerationProvider(nullptr);
    EXPECT_EQ(0, TessalyEngine::iOS::Device::GetGeneration());
}
