#pragma once
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Graphics/Renderer/Renderer.h"

// A concrete renderer whose local bounds are a fixed box.
class TestRenderer : public Renderer
{
    TESSALY_DECLARE_OBJECT_CLASS(TestRenderer)

public:
    TestRenderer(MemLabel label, ObjectCreationMode creationMode) : Renderer(label, creationMode, kMeshRendererType) {}
    void UpdateLocalAABB() override
    {
        m_RendererData.localAABB = AABB(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f));
    }
};

// Hears the renderer's visibility messages and the mesh filter's announcements on its game object.
class MessageListener : public TestReceiver
{
    TESSALY_DECLARE_OBJECT_CLASS(MessageListener)

public:
    MessageListener(MemLabel label, ObjectCreationMode creationMode) : TestReceiver(label, creationMode) {}
    std::vector<std::string> heard;
};

// The test classes and their handlers, for the test start-up.
void RegisterRendererTestClasses();
void RegisterRendererTestHandlers();
