#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Cast.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/InternalCalls/LightCalls.h"
#include "managed/engine/Light.h"

namespace
{
using ManagedLight = TessalyEngine::Light;
using TessalyEngine::Color;

std::string Text(const Color& c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

std::string Text(const ColorRGBAf& c)
{
    return Text(Color(c.r, c.g, c.b, c.a));
}

// A light component on a game object, as a script reaches it.
class LightApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        m_GameObject = CreateGameObjectWithComponents("Lamp", "Transform", "Light", nullptr);
        m_Light = static_cast<Light*>(m_GameObject->GetComponentOfType(*Light::GetStaticTypeRecord()));
        ASSERT_NE(m_Light, nullptr);
        m_Managed = pravix::Cast<ManagedLight>(static_cast<pravix::Object*>(GetOrCreateManagedWrapper(m_Light)));
        ASSERT_NE(m_Managed, nullptr);
    }
    void TearDown() override
    {
        if (m_GameObject != nullptr)
            DestroyObjectChecked(m_GameObject, false);
        EngineApiTest::TearDown();
    }

    GameObject* m_GameObject = nullptr;
    Light* m_Light = nullptr;
    ManagedLight* m_Managed = nullptr;
};
} // namespace

TEST_F(LightApi, TheColourIsTheLightsOwnAndStoredUnclamped)
{
    m_Light->SetColor(ColorRGBAf(0.125f, 0.375f, 0.625f, 0.875f));
    EXPECT_EQ(Text(m_Managed->GetColor()), Text(Color(0.125f, 0.375f, 0.625f, 0.875f)));

    struct Case
    {
        const char* what;
        Color color;
    };
    const Case cases[] = {
        {"plain", Color(1.0f, 0.5f, 0.25f, 1.0f)},
        {"brighter than white, below black", Color(4.0f, -1.0f, 0.0f, 0.5f)},
        {"transparent black", Color(0.0f, 0.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        m_Managed->SetColor(c.color);
        EXPECT_EQ(Text(m_Light->GetSharedData().m_Color), Text(c.color)) << c.what;
        EXPECT_EQ(Text(m_Managed->GetColor()), Text(c.color)) << c.what;
    }
}

TEST_F(LightApi, ASetColourLeavesARecordHeldForDrawingAsItWas)
{
    m_Managed->SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    SharedLightData* held = m_Light->GetSharedDataPtr();
    held->AddReference();
    m_Managed->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NE(m_Light->GetSharedDataPtr(), held);
    EXPECT_EQ(Text(held->m_Color), Text(Color(0.0f, 1.0f, 0.0f, 1.0f)));
    EXPECT_EQ(Text(m_Managed->GetColor()), Text(Color(1.0f, 0.0f, 0.0f, 1.0f)));
    held->Release();
}

TEST_F(LightApi, CallsOnANullOrDestroyedLightRaiseAnEmptyNullReference)
{
    pravix::Object* stale = m_Managed;
    DestroyObjectChecked(m_GameObject, false);
    m_GameObject = nullptr;

    // A script's call through a null reference hands the internal call a null receiver.
    struct Case
    {
        const char* what;
        pravix::Object* light;
    };
    for (const Case& c : {Case{"null", nullptr}, Case{"destroyed", stale}})
    {
        Color color(1.0f, 1.0f, 1.0f, 1.0f);
        EXPECT_EQ("NullReferenceException: ", ManagedOutcome(
                                                  [&]
                                                  {
                                                      TessalyEngine::InternalCalls::LightGetColor(c.light, &color);
                                                      return std::string("no exception");
                                                  }))
            << c.what;
        EXPECT_EQ(Text(color), Text(Color(1.0f, 1.0f, 1.0f, 1.0f))) << c.what;
        EXPECT_EQ("NullReferenceException: ", ManagedOutcome(
                                                  [&]
                                                  {
                                                      TessalyEngine::InternalCalls::LightSetColor(c.light, &color);
                                                      return std::string("no exception");
                                                  }))
            << c.what;
    }
}
