#include <gtest/gtest.h>

#include "Platform/Pravix/String.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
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
