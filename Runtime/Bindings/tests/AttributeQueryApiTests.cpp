#include <gtest/gtest.h>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Attributes.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class Ammo : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Ammo, TessalyEngine::PravixBehaviour)
public:
    Ammo() = default;
};

class Turret : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Turret, TessalyEngine::PravixBehaviour)
public:
    Turret() = default;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::Ammo, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Ammo") {}
PRAVIX_DEFINE_CLASS(Game::Turret, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Turret")
{
    c.Attribute<TessalyEngine::RequiredComponents>(::TypeOf<Game::Ammo>());
    c.Attribute<TessalyEngine::DisallowMultipleInclusion>();
}

namespace
{
class AttributeQueryApi : public EngineApiTest
{
};
} // namespace

// The engine asks the attribute helper when it adds a script: the required component comes along, and a
// second instance of a class that disallows it is refused.
TEST_F(AttributeQueryApi, AddingAScriptHonoursItsRequiredAndSingleInstanceAttributes)
{
    ExpectLoggedLine("Can't add 'Turret' to Tower because a 'Turret' is already added to the game object!");
    // A required script is added through its script, which the first Ammo brings into being.
    auto* depot = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Depot"));
    ASSERT_NE(nullptr, depot->AddComponent<Game::Ammo>());
    auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Tower"));
    Game::Turret* turret = gameObject->AddComponent<Game::Turret>();
    ASSERT_NE(nullptr, turret);
    EXPECT_NE(nullptr, gameObject->GetComponent<Game::Ammo>());
    {
        LogCapture log;
        EXPECT_EQ(nullptr, gameObject->AddComponent<Game::Turret>());
        EXPECT_FALSE(log.Entries().empty());
    }
    EXPECT_EQ(1, gameObject->CollectComponents<Game::Turret>()->Length());
    TessalyEngine::Object::DestroyImmediate(gameObject);
    TessalyEngine::Object::DestroyImmediate(depot);
}
