#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Settings/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Settings/tests/SettingsTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace settingstests;

TEST(RuntimeInitializeOnLoadManagerTest, RoundTripKeepsTheMethodTables)
{
    Owned<RuntimeInitializeOnLoadManager> manager = NewReset<RuntimeInitializeOnLoadManager>();
    manager->m_AssemblyNames = {EngineString("Game.dll")};
    manager->m_NamespaceNames = {EngineString(""), EngineString("Game.Boot")};
    RuntimeInitializeClassInfo info;
    info.m_NamespaceIndex = 1;
    info.m_ClassName = "Loader";
    info.m_NumOfMethods = 2;
    info.m_IsTessalyClass = true;
    manager->m_ClassInfos.push_back(info);
    RuntimeInitializeMethodInfo method;
    method.m_MethodName = "Boot";
    method.m_OrderNumber = -5;
    manager->m_ClassMethodInfos.push_back(method);
    manager->m_BeforeMethodExecutionOrders.push_back(0);
    manager->m_AfterTessalyMethodExecutionOrders.push_back(0);
    ExpectRoundTripInEveryBackend<RuntimeInitializeOnLoadManager>(
        *manager,
        [](RuntimeInitializeOnLoadManager& read)
        {
            ASSERT_EQ(read.m_NamespaceNames.size(), 2u);
            EXPECT_STREQ(read.m_NamespaceNames[1].c_str(), "Game.Boot");
            ASSERT_EQ(read.m_ClassInfos.size(), 1u);
            EXPECT_STREQ(read.m_ClassInfos[0].m_ClassName.c_str(), "Loader");
            EXPECT_EQ(read.m_ClassInfos[0].m_NumOfMethods, 2);
            EXPECT_TRUE(read.m_ClassInfos[0].m_IsTessalyClass);
            ASSERT_EQ(read.m_ClassMethodInfos.size(), 1u);
            EXPECT_STREQ(read.m_ClassMethodInfos[0].m_MethodName.c_str(), "Boot");
            EXPECT_EQ(read.m_ClassMethodInfos[0].m_OrderNumber, -5);
            EXPECT_EQ(read.m_BeforeMethodExecutionOrders.size(), 1u);
            EXPECT_EQ(read.m_AfterTessalyMethodExecutionOrders.size(), 1u);
            EXPECT_TRUE(read.m_BeforeTessalyMethodExecutionOrders.empty());
        });
}

std::vector<std::string> s_Ran;
void RecordRun(const char* assemblyName, const char* nameSpace, const char* className, const char* methodName)
{
    s_Ran.push_back(std::string(assemblyName) + ":" + nameSpace + "." + className + "::" + methodName);
}

class RuntimeInitializeRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Ran.clear();
        RuntimeInitializeOnLoadManager::SetMethodRunner(&RecordRun);
        m_Manager->m_AssemblyNames = {EngineString("Engine.dll"), EngineString("Game.dll")};
        m_Manager->m_NamespaceNames = {EngineString("Boot")};
        m_Manager->m_ClassInfos.resize(2);
        m_Manager->m_ClassInfos[0].m_ClassName = "EngineStart";
        m_Manager->m_ClassInfos[1].m_AssemblyNameIndex = 1;
        m_Manager->m_ClassInfos[1].m_ClassName = "GameStart";
        m_Manager->m_ClassMethodInfos.resize(3);
        m_Manager->m_ClassMethodInfos[0].m_MethodName = "Early";
        m_Manager->m_ClassMethodInfos[1].m_ClassIndex = 1;
        m_Manager->m_ClassMethodInfos[1].m_MethodName = "Setup";
        m_Manager->m_ClassMethodInfos[2].m_ClassIndex = 1;
        m_Manager->m_ClassMethodInfos[2].m_MethodName = "Late";
        SetGameManagerByIndex(kRuntimeInitializeOnLoadManager, m_Manager.get());
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kRuntimeInitializeOnLoadManager, nullptr);
        RuntimeInitializeOnLoadManager::SetMethodRunner(nullptr);
    }

    Owned<RuntimeInitializeOnLoadManager> m_Manager = NewReset<RuntimeInitializeOnLoadManager>();
};

TEST_F(RuntimeInitializeRunTest, TheFirstSceneRunsEngineMethodsBeforeGameMethodsInEachPhase)
{
    m_Manager->m_BeforeMethodExecutionOrders.push_back(1);
    m_Manager->m_BeforeTessalyMethodExecutionOrders.push_back(0);
    m_Manager->m_BeforeTessalyMethodExecutionOrders.push_back(1);
    m_Manager->m_AfterMethodExecutionOrders.push_back(2);
    EngineCallbacks::Get().integratingScene.Invoke(-2, nullptr, 2);
    EXPECT_EQ(s_Ran, (std::vector<std::string>{"Engine.dll:Boot.EngineStart::Early", "Game.dll:Boot.GameStart::Setup",
                                               "Game.dll:Boot.GameStart::Setup"}));
    s_Ran.clear();
    EngineCallbacks::Get().integratedScene.Invoke(-2, nullptr, 2);
    EXPECT_EQ(s_Ran, (std::vector<std::string>{"Game.dll:Boot.GameStart::Late"}));
}

TEST_F(RuntimeInitializeRunTest, ScenesLoadedByScriptsRunNothing)
{
    m_Manager->m_BeforeMethodExecutionOrders.push_back(1);
    m_Manager->m_AfterMethodExecutionOrders.push_back(2);
    for (int mode : {0, 1, 3})
    {
        EngineCallbacks::Get().integratingScene.Invoke(-2, nullptr, mode);
        EngineCallbacks::Get().integratedScene.Invoke(-2, nullptr, mode);
    }
    EXPECT_TRUE(s_Ran.empty());
}

TEST_F(RuntimeInitializeRunTest, EntriesOutsideTheStoredTablesAreReportedAndSkipped)
{
    m_Manager->m_ClassMethodInfos[2].m_ClassIndex = 5;
    m_Manager->m_ClassInfos[1].m_NamespaceIndex = 3;
    m_Manager->m_ClassMethodInfos.resize(4);
    m_Manager->m_ClassMethodInfos[3].m_MethodName = "Valid";
    for (int32_t order : {-1, 9, 2, 1, 3})
        m_Manager->m_BeforeMethodExecutionOrders.push_back(order);
    LogCapture log;
    m_Manager->ExecuteInitializeOnLoad(true);
    EXPECT_EQ(s_Ran, (std::vector<std::string>{"Engine.dll:Boot.EngineStart::Valid"}));
    EXPECT_EQ(log.Count("does not name a stored method and class"), 3);
    EXPECT_EQ(log.Count("does not name a stored assembly and namespace"), 1);
}
} // namespace
