#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Modules/ModuleCallbackRegistry.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace modulecallbacktests
{
std::vector<std::string> g_Calls;

template <char Name> void Create()
{
    g_Calls.push_back(std::string("create ") + Name);
}
template <char Name> void Destroy()
{
    g_Calls.push_back(std::string("destroy ") + Name);
}
void FurtherSetup()
{
    g_Calls.push_back("setup");
}
void AfterModules(ModuleCallbackRegistry*)
{
    g_Calls.push_back("after");
}
void AfterModulesWithData(void* userData, ModuleCallbackRegistry*)
{
    g_Calls.push_back(std::string("after ") + static_cast<const char*>(userData));
}
void StaticInitialization(void*)
{
    g_Calls.push_back("static initialisation");
}
} // namespace modulecallbacktests

TEST(ModuleCallbackRegistry, CreatesAndDestroysModulesInRegistrationOrder)
{
    using namespace modulecallbacktests;
    g_Calls.clear();
    ModuleCallbackRegistry registry;
    registry.Register(&Create<'A'>, &FurtherSetup, &Destroy<'A'>);
    registry.Register(&Create<'B'>, nullptr, &Destroy<'B'>);
    registry.Register(&Create<'C'>, nullptr, &Destroy<'C'>);

    registry.InitializeOnce();
    registry.InitializeModules();
    registry.CleanupModules();

    EXPECT_EQ(g_Calls,
              (std::vector<std::string>{"create A", "create B", "create C", "destroy A", "destroy B", "destroy C"}))
        << "the further registration point is not part of start-up or clean-up";
}

TEST(ModuleCallbackRegistry, RunsPendingStaticInitialisationsThenTheAfterModulesListOnce)
{
    using namespace modulecallbacktests;
    g_Calls.clear();
    ModuleCallbackRegistry registry;
    static char s_Name[] = "with data";
    registry.RegisterAfterModules(&AfterModules);
    registry.RegisterAfterModules(&AfterModulesWithData, s_Name);
    InitCleanupRegistry::Global().Register(&StaticInitialization, nullptr, 0, nullptr);

    registry.InitializeOnce();
    registry.InitializeOnce();

    EXPECT_EQ(g_Calls, (std::vector<std::string>{"static initialisation", "after", "after with data"}));
}
