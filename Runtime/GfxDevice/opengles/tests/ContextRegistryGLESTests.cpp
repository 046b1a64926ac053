#include <gtest/gtest.h>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/GfxDevice/opengles/ContextRegistryGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

TEST(ContextRegistryGLES, TheFirstContextIsTheMasterAndRecordsStayWithTheirKey)
{
    ContextRegistryGLES registry;
    EXPECT_EQ(registry.CurrentKey(), ContextRegistryGLES::kInvalidContext);
    EXPECT_EQ(registry.ActivateMaster(), nullptr);

    // Work without a context is no master.
    registry.Activate(ContextRegistryGLES::kInvalidContext);
    EXPECT_EQ(registry.Master(), nullptr);
    ContextRecordGLES& first = registry.Activate(7);
    first.framebuffer[0] = 12;
    first.framebufferKnown[0] = true;
    registry.Activate(9);
    EXPECT_EQ(registry.MasterKey(), 7u);
    EXPECT_EQ(registry.CurrentKey(), 9u);
    EXPECT_EQ(&registry.Activate(7), &first);
    EXPECT_EQ(registry.Count(), 3u);

    registry.Activate(9);
    EXPECT_EQ(registry.ActivateMaster(), &first);
    registry.ForgetBindings();
    EXPECT_FALSE(first.framebufferKnown[0]);
    registry.ForgetCurrent();
    EXPECT_EQ(registry.Current(), nullptr);
    EXPECT_EQ(registry.MasterKey(), 7u);
}

// Framebuffer bindings belong to one context: the device keeps them per native context, and finds the
// context the shell made current by itself.
TEST(ContextRegistryGLES, TheDeviceKeepsFramebufferBindingsPerContext)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES* device = GetGLESDevice();
    const std::shared_ptr<ios::EAGLContext>& main = glestest::Context();
    ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(main));
    EXPECT_EQ(device->Contexts().MasterKey(), main->Serial());

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    device->BindFramebuffer(0, framebuffer);
    EXPECT_EQ(device->BoundFramebuffer(0), framebuffer);

    auto other = ios::EAGLContext::Create(main->API(), main->Sharegroup());
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(other));
    EXPECT_EQ(device->BoundFramebuffer(0), 0u);
    EXPECT_EQ(device->Contexts().CurrentKey(), other->Serial());
    device->SetActiveContext(reinterpret_cast<void*>(uintptr_t(1)));
    EXPECT_EQ(device->Contexts().CurrentKey(), other->Serial());
    EXPECT_EQ(device->Contexts().MasterKey(), main->Serial());

    ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(main));
    EXPECT_EQ(device->BoundFramebuffer(0), framebuffer);
    device->BindFramebuffer(0, 0);
    glDeleteFramebuffers(1, &framebuffer);
    device->ResetCachedState();
}
