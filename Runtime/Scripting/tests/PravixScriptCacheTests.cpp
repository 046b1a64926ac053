#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/tests/TestScripts.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace
{
class ScriptCache : public ScriptingManagerTest
{
protected:
    void TearDown() override
    {
        for (PravixScriptCache* cache : m_Caches)
            cache->Release();
        ScriptingManagerTest::TearDown();
    }

    PravixScriptCache& Build(pravix::Class* klass)
    {
        m_Caches.push_back(GetOrBuildScriptCache(klass, nullptr, 0));
        return *m_Caches.back();
    }

    int32_t MessageSlot(const char* name) { return kFixedScriptMethodSlotCount + MessageIDFromName(name); }
    static int32_t MessageIDFromName(const char* name);

    std::vector<PravixScriptCache*> m_Caches;
};

int32_t ScriptCache::MessageIDFromName(const char* name)
{
    return GetMessageRegistry().MessageIDFromName(name);
}

struct SignatureCase
{
    pravix::Class* (*klass)();
    const char* slotName; // a fixed slot by its enum, or a message by name
    int32_t fixedSlot;
    bool kept;
    const char* error; // empty: none
};

class ScriptSignatures : public ScriptCache, public testing::WithParamInterface<SignatureCase>
{
};

TEST_P(ScriptSignatures, KeepOrRefuseEachMethodWithTheCheckedText)
{
    const SignatureCase& c = GetParam();
    if (c.error[0] != '\0')
        ExpectLoggedLine(c.error);
    LogCapture log;
    PravixScriptCache& cache = Build(c.klass());
    const int32_t slot = c.fixedSlot >= 0 ? c.fixedSlot : MessageSlot(c.slotName);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(kScriptTypeBehaviour, cache.GetScriptType());
    EXPECT_EQ(c.kept, static_cast<bool>(cache.GetMethod(static_cast<size_t>(slot)))) << c.slotName;
    if (c.error[0] == '\0')
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    else
        EXPECT_EQ(1, log.Count(c.error)) << c.error;
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ScriptSignatures,
    testing::Values(
        SignatureCase{&Game::Mover::StaticClass, "Start", kStartSlot, false, ""},
        SignatureCase{&Game::Mover::StaticClass, "Start", kStartOrCoroutineSlot, true, ""},
        SignatureCase{&Game::Mover::StaticClass, "Awake", kAwakeSlot, true, ""},
        SignatureCase{&Game::Mover::StaticClass, "OnCollisionEnter", -1, true, ""},
        SignatureCase{&Game::UpdateWithParameter::StaticClass, "Update", kUpdateSlot, false,
                      "Script error (UpdateWithParameter): Update() can not take parameters."},
        SignatureCase{&Game::UpdateCoroutine::StaticClass, "Update", kUpdateSlot, false,
                      "Script error (UpdateCoroutine): Update() can not be a coroutine."},
        SignatureCase{&Game::CollisionWithTwo::StaticClass, "OnCollisionEnter", -1, false,
                      "Script error: OnCollisionEnter\nThe message must have 0 or 1 parameters.\nThe message will be "
                      "ignored."},
        SignatureCase{&Game::CollisionTyped::StaticClass, "OnCollisionEnter", -1, true, ""},
        SignatureCase{&Game::CollisionTyped::StaticClass, "OnJointBreak", -1, true, ""},
        SignatureCase{&Game::CollisionWrongType::StaticClass, "OnCollisionEnter", -1, false,
                      "Script error: OnCollisionEnter\nThis message parameter has to be of type: Collision\nThe "
                      "message will be ignored."},
        SignatureCase{&Game::BecameVisibleWithParameter::StaticClass, "OnBecameVisible", -1, false,
                      "Script error: OnBecameVisible\nThe message may not have any parameters.\nThe message will be "
                      "ignored."},
        SignatureCase{&Game::ImageEffectOneTexture::StaticClass, "OnRenderImage", kOnRenderImageSlot, false,
                      "Script error (ImageEffectOneTexture): OnRenderImage.\nThe function must have exactly 2 "
                      "parameters.\nThe function will be ignored."},
        SignatureCase{&Game::ImageEffectWrongType::StaticClass, "OnRenderImage", kOnRenderImageSlot, false,
                      "Script error(ImageEffectWrongType): OnRenderImage.\nThe function parameters have to be of "
                      "type: RenderTexture and RenderTexture.\nThe function will be ignored."},
        SignatureCase{&Game::ImageEffect::StaticClass, "OnRenderImage", kOnRenderImageSlot, true, ""}));

TEST_F(ScriptCache, ADerivedDeclarationHidesItsBasesAndInheritedMethodsAreFound)
{
    PravixScriptCache& cache = Build(Game::FastMover::StaticClass());
    ASSERT_TRUE(cache.GetMethod(kUpdateSlot));
    EXPECT_EQ(Game::FastMover::StaticClass(), ManagedMethodGetClass(cache.GetMethod(kUpdateSlot)));
    EXPECT_TRUE(cache.GetMethod(kAwakeSlot)) << "inherited from Mover";
}

TEST_F(ScriptCache, ClassesThatCannotBeScriptsGetANegativeTypeAndNoMethods)
{
    EXPECT_EQ(kScriptTypeNoClass, Build(nullptr).GetScriptType());
    EXPECT_EQ(kScriptTypeAbstract, Build(Game::AbstractScript::StaticClass()).GetScriptType());
    EXPECT_EQ(kScriptTypeWrongBaseClass, Build(Game::NotAScript::StaticClass()).GetScriptType());
    EXPECT_EQ(0u, m_Caches.back()->GetMethodCount());
    EXPECT_EQ(kScriptTypeScriptableObject, Build(Game::Settings::StaticClass()).GetScriptType());
}

TEST_F(ScriptCache, TheDeprecatedLevelMessageWarnsAndIsStillKept)
{
    LogCapture log;
    PravixScriptCache& cache = Build(Game::LevelListener::StaticClass());
    EXPECT_EQ(1, log.Count("OnLevelWasLoaded was found on LevelListener\nThis message has been deprecated"));
    EXPECT_TRUE(cache.GetMethod(static_cast<size_t>(MessageSlot("OnLevelWasLoaded"))));
}

TEST_F(ScriptCache, AMethodWhoseNameHashCollidesWithASlotNameIsNotTakenForIt)
{
    ASSERT_EQ(ScriptMethodNameHash("OnSignalofscaa"), ScriptMethodNameHash("OnSignalhihaba")) << "a real collision";
    RegisterScriptMessageSlot(kFirstAnimationStateSlot, nullptr, "OnSignalofscaa");
    const bool takenForTwin =
        static_cast<bool>(Build(Game::HashTwin::StaticClass()).GetMethod(kFirstAnimationStateSlot));
    m_Caches.back()->Release();
    m_Caches.pop_back();
    RegisterScriptMessageSlot(kFirstAnimationStateSlot, nullptr, "OnSignalhihaba");
    const bool foundByItsName =
        static_cast<bool>(Build(Game::HashTwin::StaticClass()).GetMethod(kFirstAnimationStateSlot));
    RegisterScriptMessageSlot(kFirstAnimationStateSlot, nullptr, nullptr);

    EXPECT_FALSE(takenForTwin);
    EXPECT_TRUE(foundByItsName);
}

TEST_F(ScriptCache, OneRecordPerClassLivesExactlyAsLongAsSomeoneHoldsIt)
{
    PravixScriptCache* first = GetOrBuildScriptCache(Game::Mover::StaticClass(), nullptr, 0);
    PravixScriptCache* second = GetOrBuildScriptCache(Game::Mover::StaticClass(), nullptr, 7);
    EXPECT_EQ(first, second);
    EXPECT_EQ(7, first->GetExecutionOrder()) << "a non-zero order replaces the record's";
    EXPECT_EQ(3, first->GetReferenceCount()) << "two holders and the registry";

    first->Release();
    EXPECT_EQ(first, Manager().FindScriptCache(Game::Mover::StaticClass())) << "still held by the second holder";
    second->Release();
    EXPECT_EQ(nullptr, Manager().FindScriptCache(Game::Mover::StaticClass()))
        << "the registry lets go when it would hold the last reference";
}

std::vector<std::string> g_RPCNames;
void RecordRPCName(const char* name, uint8_t)
{
    g_RPCNames.push_back(name);
}

TEST_F(ScriptCache, HandsTheNetworkingModuleEveryInstanceMethodMarkedAsRemoteCall)
{
    g_RPCNames.clear();
    SetRPCMethodCallback(&RecordRPCName);
    Build(Game::Networked::StaticClass());
    SetRPCMethodCallback(nullptr);
    EXPECT_EQ(g_RPCNames, std::vector<std::string>{"Ping"});
}

TEST(ScriptCacheErrorMessages, NameTheScriptOrUnknown)
{
    EXPECT_EQ("The class named 'Game.AbstractScript' is abstract. The script class can't be abstract!",
              ScriptCacheErrorMessage(kScriptTypeAbstract, "Game.AbstractScript"));
    EXPECT_EQ("The class named 'Unknown' does not exist!", ScriptCacheErrorMessage(kScriptTypeClassNotFound, ""));
    EXPECT_EQ("The referenced script on this Behaviour is missing!", ScriptCacheErrorMessage(kScriptTypeNoClass, "X"));
    EXPECT_EQ("", ScriptCacheErrorMessage(kScriptTypeBehaviour, "Game.Mover"));
}
} // namespace
