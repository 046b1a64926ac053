#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Renderer/Renderer.h"

// A concrete renderer whose local bounds are a fixed box; a test may act when it updates its membership.
// Of a type that registers no node extractor (the mesh renderer's would take it for a mesh renderer), so
// its nodes are filled through the default path.
class TestRenderer : public Renderer
{
    TESSALY_DECLARE_OBJECT_CLASS(TestRenderer)

public:
    TestRenderer(MemLabel label, ObjectCreationMode creationMode)
        : Renderer(label, creationMode, kParticleSystemRendererType)
    {
    }
    void UpdateLocalAABB() override
    {
        m_RendererData.localAABB = AABB(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f));
    }
    void UpdateSceneMembership() override
    {
        Renderer::UpdateSceneMembership();
        if (onMembershipUpdate)
            onMembershipUpdate();
    }

    bool HasAdditionalVertexStreams() const override { return additionalVertexStreams; }

    std::function<void()> onMembershipUpdate;
    bool additionalVertexStreams = false;
};

// Hears the renderer's visibility messages and the mesh filter's announcements on its game object.
class MessageListener : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(MessageListener)

public:
    MessageListener(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    std::vector<std::string> heard;
};

template <class T> T* NewTestObject()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

// An active game object with a transform, as the engine creates one.
GameObject* NewGameObject(const char* name);
template <class T> T* AddTestComponent(GameObject& gameObject)
{
    T* component = NewTestObject<T>();
    gameObject.AttachComponent(*component);
    return component;
}
// Destroys the game object and its components.
void DestroyGameObject(GameObject* gameObject);

// The test classes and their handlers, for the test start-up.
void RegisterRendererTestClasses();
void RegisterRendererTestHandlers();
