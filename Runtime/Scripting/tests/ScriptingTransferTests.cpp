#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/tests/TestScripts.h"
#include "Runtime/Scripting/tests/support/ScriptComponentTestSupport.h"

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

// A script as version 1 stored it: the assembly named by its identifier.
struct VersionOneScriptLayout
{
    static const char* GetTypeString() { return "PravixScript"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(executionOrder, "m_ExecutionOrder");
        transfer.Transfer(className, "m_ClassName");
        transfer.Transfer(nameSpace, "m_Namespace");
        transfer.Transfer(identifier, "m_AssemblyIdentifier");
        transfer.Transfer(isEditorScript, "m_IsEditorScript");
    }
    EngineString name, className, nameSpace, identifier;
    int32_t executionOrder = 0;
    bool isEditorScript = false;
};

TEST_F(ScriptingTransfer, AVersionOneScriptNamesItsAssemblyFromTheStoredIdentifier)
{
    struct Case
    {
        const char* identifier;
        const char* assembly;
        const char* nameSpace;
    };
    for (const Case& c : {Case{"Tessaly Engine Special", "TessalyEngine.dll", "TessalyEngine"},
                          Case{"Tessaly Editor Special", "TessalyEditor.dll", "TessalyEditor"},
                          Case{"Game", "Assembly - Game.dll", "Stored"}})
    {
        SCOPED_TRACE(c.identifier);
        VersionOneScriptLayout layout;
        TypeTree stored;
        StoredTree(layout, stored);
        const Bytes bytes = StoredBytes(false)
                                .String("Old")
                                .U32(5)
                                .String("Mover")
                                .String("Stored")
                                .String(c.identifier)
                                .Value(0, 1)
                                .Get();
        Owned<PravixScript> script = NewReset<PravixScript>();
        EXPECT_EQ(bytes.size(), SafeRead(*script, stored, bytes));
        EXPECT_EQ(c.assembly, script->GetAssemblyName());
        EXPECT_EQ(c.nameSpace, script->GetNamespace());
        EXPECT_EQ("Mover", script->GetScriptClassName());
        EXPECT_EQ(5, script->GetExecutionOrder());
    }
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
