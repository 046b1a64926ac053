#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Runtime/Pravix/ManagedThreadAttachment.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/tests/TestScripts.h"
#include "Runtime/Scripting/tests/support/ScriptComponentTestSupport.h"

namespace
{
using ScriptCacheThreads = ScriptComponentTest;

// The loading thread binds the scripts it reads while the main thread rebinds behaviours: both take and
// drop the classes' records and so add and remove registry entries at the same time.
TEST_F(ScriptCacheThreads, TheLoadingThreadBindsScriptsWhileTheMainThreadBindsBehaviours)
{
    PravixScript& mover = NewScript("Game", "Mover");
    PravixScript& fastMover = NewScript("Game", "FastMover");
    PravixBehaviour& behaviour = AddBehaviour(NewGameObject("Player"));
    // Scripts of classes the main thread never binds: the threads share the registry and nothing else.
    const char* const loaded[] = {"CollisionTyped", "ImageEffect", "HashTwin"};
    constexpr int kRounds = 500;
    constexpr int32_t kLoadedScriptID = 515151;

    std::atomic<bool> loaderAttached{false};
    std::atomic<bool> go{false};
    std::atomic<bool> loaderDone{false};
    std::atomic<int> scriptsBound{0};
    std::thread loader(
        [&]
        {
            ScopedRuntimeThreadAttachment attachment;
            loaderAttached = attachment.IsAttached();
            while (!go)
                std::this_thread::yield();
            for (int round = 0; round < kRounds; round++)
            {
                // As a read does it: the script is made off the main thread, prepared, and dropped
                // again before it was ever registered.
                for (const char* className : loaded)
                {
                    Object* object = Object::Produce(PravixScript::GetStaticTypeRecord(), kLoadedScriptID,
                                                     kMemBaseObject, kCreateObjectFromNonMainThread);
                    auto* script = static_cast<PravixScript*>(object);
                    script->SetClassName("Game.dll", "Game", className);
                    script->PostLoadPrepare();
                    if (script->GetScriptType() == kScriptTypeBehaviour)
                        scriptsBound++;
                    Object::DeleteUnregistered(script);
                }
            }
            loaderDone = true;
        });
    go = true;
    // Each rebinding drops one class's record and takes the other's from the registry.
    for (int round = 0; !loaderDone; round++)
        behaviour.SetScript((round & 1) != 0 ? fastMover.GetInstanceID() : mover.GetInstanceID(), nullptr);
    loader.join();
    behaviour.SetScript(fastMover.GetInstanceID(), nullptr);
    behaviour.SetScript(mover.GetInstanceID(), nullptr);

    EXPECT_TRUE(loaderAttached);
    EXPECT_EQ(kRounds * 3, scriptsBound.load()) << "every script the loading thread read found its class";
    ASSERT_NE(nullptr, mover.GetScriptCache());
    EXPECT_EQ(mover.GetScriptCache(), Manager().FindScriptCache(Game::Mover::StaticClass()));
    EXPECT_EQ(fastMover.GetScriptCache(), Manager().FindScriptCache(Game::FastMover::StaticClass()));
    EXPECT_EQ(3, mover.GetScriptCache()->GetReferenceCount()) << "the script, the behaviour and the registry";
    EXPECT_EQ(2, fastMover.GetScriptCache()->GetReferenceCount());
    for (pravix::Class* unheld :
         {Game::CollisionTyped::StaticClass(), Game::ImageEffect::StaticClass(), Game::HashTwin::StaticClass()})
        EXPECT_EQ(nullptr, Manager().FindScriptCache(unheld)) << "a record nobody holds is gone with its entry";
    EXPECT_EQ(Game::Mover::StaticClass(), behaviour.GetScriptClass());
}
} // namespace
