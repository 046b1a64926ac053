#pragma once
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"

// Scripts drawing through the OpenGL ES device into the main target, which is the back buffer, with a file
// root and the global shader state; what a test made for itself goes before this fixture's tear-down.
class MainTargetGLESTest : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        gles = glestest::DrawIntoMainTarget();
        device = GfxDeviceInstance();
        const glestest::Target& main = glestest::MainTarget();
        device->SetBackBufferSurfaces(main.color, main.depth);
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        ownState = GlobalShaderStateInstance() == nullptr;
        if (ownState)
            GlobalShaderState::Create();
    }
    void TearDown() override
    {
        if (ownState)
            GlobalShaderState::Destroy();
        device->SetBackBufferSurfaces(nullptr, nullptr);
        device->ResetCachedState();
        EngineApiTest::TearDown();
    }

    GfxDeviceGLES* gles = nullptr;
    GfxDevice* device = nullptr;
    bool ownState = false;
};
