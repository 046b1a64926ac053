#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Mesh/SharedGfxBuffer.h"

namespace
{
class SharedGfxBufferTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxThreadingOption(kGfxThreadingForceDirect);
        SelectRenderingAPIForTest(kRenderingAPIMetal);
        RegisterGfxDeviceFactory(kGfxRendererMetal,
                                 [](GfxDeviceRenderer renderer) -> GfxDevice* { return new TestGfxDevice(renderer); });
        ASSERT_NE(CreateGfxDevice(0), nullptr);
    }
    void TearDown() override
    {
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    static int Deletes()
    {
        const auto& calls = TestGfxDevice::Calls();
        return int(std::count(calls.begin(), calls.end(), "DeleteBuffer"));
    }
};

TEST_F(SharedGfxBufferTest, TheLastReferenceDeletesTheDeviceBuffer)
{
    GfxBuffer* buffer = GfxDeviceInstance()->CreateVertexBuffer();
    SharedGfxBuffer* shared = SharedGfxBuffer::Create(buffer);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetBuffer(), buffer);
    const int before = Deletes();
    // A frame still drawing from the buffer holds its own reference.
    shared->AddReference();
    shared->Release();
    EXPECT_EQ(Deletes(), before);
    shared->Release();
    EXPECT_EQ(Deletes(), before + 1);
}
} // namespace
