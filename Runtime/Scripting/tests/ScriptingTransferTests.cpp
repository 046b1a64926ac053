#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/tests/ScriptComponentTestSupport.h"
#include "Runtime/Scripting/tests/TestScripts.h"

namespace
{
using namespace objecttransfertests;
using ScriptingTransfer = ScriptComponentTest;

TEST_F(ScriptingTransfer, AScriptKeepsItsClassNamesAndOrderInEveryBackend)
{
    Owned<PravixScript> script = NewReset<PravixScript>();
    script->SetClassName("Game.dll", "Game", "Mover");
    script->SetExecutionOrder(-20);
    ExpectRoundTripInEveryBackend<PravixScript>(*script,
                                                [](PravixScript& read)
                                                {
                                                    EXPECT_EQ("Game.dll", read.GetAssemblyName());
                                                    EXPECT_EQ("Game.Mover", read.GetFullClassName());
                                                    EXPECT_EQ(-20, read.GetExecutionOrder());
                                                });
}

TEST_F(ScriptingTransfer, TheManagerKeepsItsScriptsAndAssemblyNamesInOrder)
{
    Owned<PravixManager> manager = NewReset<PravixManager>();
    manager->SetAssemblyNames({EngineString("TessalyEngine.dll"), EngineString(""), EngineString("Game.dll")});
    manager->AddScript(40);
    manager->AddScript(8);
    ExpectRoundTripInEveryBackend<PravixManager>(
        *manager,
        [](PravixManager& read)
        {
            EXPECT_EQ(read.GetAssemblyNames(), (std::vector<EngineString>{EngineString("TessalyEngine.dll"),
                                                                          EngineString(""), EngineString("Game.dll")}));
            ASSERT_EQ(2u, read.GetScripts().size());
            EXPECT_EQ(8, read.GetScripts()[0].GetInstanceID());
            EXPECT_EQ(40, read.GetScripts()[1].GetInstanceID());
        });
}

TEST_F(ScriptingTransfer, ReadingAScriptComponentBindsItsScriptAndCreatesTheInstance)
{
    PravixScript& script = NewScript("Game", "Mover");
    PravixBehaviour& written = NewDetachedBehaviour();
    written.SetScript(script.GetInstanceID(), nullptr);
    written.SetName("Tuning");
    ExpectRoundTripInEveryBackend<PravixBehaviour>(written,
                                                   [&script](PravixBehaviour& read)
                                                   {
                                                       EXPECT_EQ(script.GetInstanceID(), read.GetScriptInstanceID());
                                                       EXPECT_STREQ("Tuning", read.GetName());
                                                       ASSERT_NE(nullptr, read.GetInstance());
                                                       EXPECT_EQ(Game::Mover::StaticClass(),
                                                                 ManagedObjectGetClass(read.GetInstance()));
                                                   });
}
} // namespace
