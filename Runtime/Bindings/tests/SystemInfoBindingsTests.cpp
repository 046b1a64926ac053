#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/Bindings/BindingsModule.h"
#include "Runtime/Bindings/SystemInfoBindings.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
template <typename Function> Function Resolve(const char* name)
{
    return reinterpret_cast<Function>(pravix::ResolveInternalCall(name));
}

std::string Utf8(ManagedObjectPtr string)
{
    const char16_t* chars = ManagedStringChars(string);
    std::string text;
    for (int32_t i = 0; i < ManagedStringLength(string); ++i)
        text.push_back(static_cast<char>(chars[i]));
    return text;
}
} // namespace

// The managed SystemInfo properties read the capabilities record through their registered names.
TEST(SystemInfoBindings, TheGraphicsPropertiesReadTheCapabilitiesByTheirManagedNames)
{
    RegisterBindingsModule();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    caps.deviceId = 7;
    caps.shaderLevel = 40;
    caps.deviceVersionString = "OpenGL ES 3.0 Test";

    const auto deviceId = Resolve<int32_t (*)()>("TessalyEngine.SystemInfo::get_graphicsDeviceID");
    const auto version = Resolve<ManagedObjectPtr (*)()>("TessalyEngine.SystemInfo::get_graphicsDeviceVersion");
    const auto shaderLevel = Resolve<int32_t (*)()>("TessalyEngine.SystemInfo::get_graphicsShaderLevel");
    const auto imageEffects = Resolve<bool (*)()>("TessalyEngine.SystemInfo::get_supportsImageEffects");
    ASSERT_TRUE(deviceId && version && shaderLevel && imageEffects);
    EXPECT_EQ(deviceId(), 7);
    EXPECT_EQ(shaderLevel(), 40);
    EXPECT_EQ(Utf8(version()), "OpenGL ES 3.0 Test");
    // Image effects need non-power-of-two render textures.
    for (int32_t level : {0, 1, 2})
    {
        caps.npotRenderTextureLevel = level;
        EXPECT_EQ(imageEffects(), level > 0) << level;
    }
    caps = GraphicsCaps();
}
