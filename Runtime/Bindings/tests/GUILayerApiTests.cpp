#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GUILayer/GUIElementRegistry.h"
#include "Runtime/Camera/GUILayer/GUILayer.h"
#include "Runtime/Camera/GUILayer/GUITexture.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Transform/Transform.h"
#include "managed/engine/GUILayer.h"
#include "managed/engine/GUITexture.h"
#include "managed/engine/InternalCalls/GUILayerCalls.h"
#include "managed/engine/InternalCalls/GUITextureCalls.h"
#include "managed/engine/Texture.h"

namespace
{
using ManagedGUILayer = TessalyEngine::GUILayer;
using ManagedGUITexture = TessalyEngine::GUITexture;
using TessalyEngine::Color;
using TessalyEngine::Vector3;

class Screen200x100 : public ScreenManager
{
public:
    int GetWidth() const override { return 200; }
    int GetHeight() const override { return 100; }
};

std::string Text(const Color& c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

template <class T> T* ManagedOf(Object* object)
{
    return pravix::Cast<T>(static_cast<pravix::Object*>(GetOrCreateManagedWrapper(object)));
}

// A camera with a GUI layer on a 200 × 100 screen, and GUI textures the scripts reach.
class GUILayerApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        InitScreenManager(new Screen200x100);
        GameObject* cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", "GUILayer", nullptr);
        m_Objects.push_back(cameraObject);
        m_Camera = static_cast<Camera*>(cameraObject->GetComponentOfType(*Camera::GetStaticTypeRecord()));
        m_Camera->ResetAspect();
        m_Layer = ManagedOf<ManagedGUILayer>(cameraObject->GetComponentOfType(*GUILayer::GetStaticTypeRecord()));
        ASSERT_NE(m_Layer, nullptr);
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroyObjectChecked(object, false);
        GUIElementRegistry::Instance()->ApplyPendingChanges();
        ReleaseScreenManager();
        EngineApiTest::TearDown();
    }
    // Over the camera's pixels [x, x + 40) × [y, y + 40), at local z, on a layer.
    GUITexture* AddElement(float x, float y, float z, uint32_t layer = 0)
    {
        GameObject* gameObject = CreateGameObjectWithComponents("Element", "Transform", "GUITexture", nullptr);
        m_Objects.push_back(gameObject);
        gameObject->SetLayer(layer);
        static_cast<Transform*>(gameObject->FindTransform())->SetLocalPosition(Vector3f(0.5f, 0.5f, z));
        auto* element = static_cast<GUITexture*>(gameObject->GetComponentOfType(*GUITexture::GetStaticTypeRecord()));
        const Rectf pixels = m_Camera->ComputePixelRect();
        element->m_PixelInset = Rectf(x, y, 40.0f - pixels.width, 40.0f - pixels.height);
        GUIElementRegistry::Instance()->ApplyPendingChanges();
        return element;
    }
    pravix::Object* Hit(float x, float y) { return m_Layer->HitTest(Vector3(x, y, 0.0f)); }

    Camera* m_Camera = nullptr;
    ManagedGUILayer* m_Layer = nullptr;
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(GUILayerApi, HitTestReturnsTheElementWithTheLargerLocalZAsItsManagedObject)
{
    GUITexture* below = AddElement(20.0f, 20.0f, 1.0f);
    GUITexture* above = AddElement(40.0f, 20.0f, 3.0f);
    EXPECT_EQ(Hit(50.0f, 30.0f), ManagedOf<ManagedGUITexture>(above));
    EXPECT_EQ(Hit(30.0f, 30.0f), ManagedOf<ManagedGUITexture>(below));
    EXPECT_EQ(Hit(90.0f, 30.0f), nullptr);
}

TEST_F(GUILayerApi, HitTestFindsNothingOnLayerTwoOrOutsideTheViewport)
{
    AddElement(0.0f, 0.0f, 0.0f, 2);
    EXPECT_EQ(Hit(10.0f, 10.0f), nullptr);

    // Over the right half of the screen: the element covers camera pixels [0, 40), screen pixels [100, 140).
    m_Camera->SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    AddElement(0.0f, 0.0f, 0.0f);
    EXPECT_NE(Hit(110.0f, 10.0f), nullptr);
    EXPECT_EQ(Hit(99.5f, 10.0f), nullptr);
    EXPECT_EQ(Hit(10.0f, 10.0f), nullptr);
    EXPECT_EQ(Hit(110.0f, -1.0f), nullptr);
}

TEST_F(GUILayerApi, TheColourAndTextureOfAGUITextureAreTheElementsOwn)
{
    GUITexture* element = AddElement(0.0f, 0.0f, 0.0f);
    ManagedGUITexture* managed = ManagedOf<ManagedGUITexture>(element);
    EXPECT_EQ(Text(managed->GetColor()), Text(Color(0.5f, 0.5f, 0.5f, 0.5f)));
    managed->SetColor(Color(1.0f, 0.25f, 0.0f, 0.75f));
    EXPECT_EQ(Text(managed->GetColor()), Text(Color(1.0f, 0.25f, 0.0f, 0.75f)));
    EXPECT_EQ(element->GetColor().g, 0.25f);

    EXPECT_EQ(managed->GetTexture(), nullptr);
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    auto* managedTexture = ManagedOf<TessalyEngine::Texture>(texture);
    managed->SetTexture(managedTexture);
    EXPECT_EQ(element->GetTexture(), texture);
    EXPECT_EQ(managed->GetTexture(), managedTexture);

    // A destroyed texture counts as none.
    DestroyObjectChecked(texture, false);
    managed->SetTexture(managedTexture);
    EXPECT_TRUE(element->m_Texture.IsNull());
    EXPECT_EQ(managed->GetTexture(), nullptr);
}

TEST_F(GUILayerApi, CallsOnANullOrDestroyedReceiverRaiseAnEmptyNullReference)
{
    GUITexture* element = AddElement(0.0f, 0.0f, 0.0f);
    pravix::Object* stale = ManagedOf<ManagedGUITexture>(element);
    DestroyObjectChecked(&element->GetGameObject(), false);
    m_Objects.pop_back();
    for (pravix::Object* receiver : {static_cast<pravix::Object*>(nullptr), stale})
    {
        Color color;
        Vector3 position(0.0f, 0.0f, 0.0f);
        const std::vector<std::function<void()>> calls = {
            [&] { TessalyEngine::InternalCalls::GUITextureGetColor(receiver, &color); },
            [&] { TessalyEngine::InternalCalls::GUITextureSetColor(receiver, &color); },
            [&] { TessalyEngine::InternalCalls::GUITextureGetTexture(receiver); },
            [&] { TessalyEngine::InternalCalls::GUITextureSetTexture(receiver, nullptr); },
            [&] { TessalyEngine::InternalCalls::GUILayerHitTest(receiver, &position); },
        };
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ("NullReferenceException: ", ManagedOutcome(
                                                      [&]
                                                      {
                                                          calls[i]();
                                                          return std::string("no exception");
                                                      }))
                << i;
    }
}
