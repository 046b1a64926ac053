#include <gtest/gtest.h>

#include "Runtime/BaseClasses/Texture2DCreationService.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/tests/Texture2DTestDevice.h"

namespace
{
using Texture2DCreation = Texture2DDeviceTest;

// The graphics module's start-up (the tests' environment) fills the slot the lower modules call.
TEST_F(Texture2DCreation, TheGraphicsModuleMakesRegisteredTexturesFromCodeForTheModulesBelow)
{
    Texture2D* first = CreateTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemTexture);
    ASSERT_NE(first, nullptr);
    textures.push_back(first);
    Texture2D* second = CreateTexture2DObject(kDidLoadFromCode, kMemBaseObject);
    ASSERT_NE(second, nullptr);
    textures.push_back(second);

    EXPECT_NE(first->GetInstanceID(), second->GetInstanceID());
    for (Texture2D* texture : {first, second})
    {
        EXPECT_EQ(InstanceIDToObjectThreadSafe(texture->GetInstanceID(), 0), texture);
        EXPECT_TRUE(texture->IsDerivedFrom(*Texture2D::GetStaticTypeRecord()));
    }
    EXPECT_EQ(first->GetMemoryLabel(), kMemTexture);
    EXPECT_EQ(second->GetMemoryLabel(), kMemBaseObject);

    // Made from code, it takes pixels and uploads them like any other.
    ASSERT_TRUE(first->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, -1, nullptr));
    first->Apply(false, false);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].desc.width, 4);
}
} // namespace
