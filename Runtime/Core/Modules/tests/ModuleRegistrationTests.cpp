#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Modules/ModuleRegistration.h"

namespace moduleregistrationtests
{
std::vector<std::string> g_Calls;

template <char Name> void Register()
{
    g_Calls.push_back(std::string("register ") + Name);
}
template <char Name> void Cleanup()
{
    g_Calls.push_back(std::string("cleanup ") + Name);
}

// d needs b and c, b and c need a; e needs nothing; f needs d; g needs what no list holds; h and i need
// each other; j only cleans up.
TESSALY_MODULE_NEEDS(a);
TESSALY_MODULE_REGISTRATION(a, &Register<'a'>, &Cleanup<'a'>);
TESSALY_MODULE_NEEDS(b, "a");
TESSALY_MODULE_REGISTRATION(b, &Register<'b'>, nullptr);
TESSALY_MODULE_NEEDS(c, "a");
TESSALY_MODULE_REGISTRATION(c, &Register<'c'>, &Cleanup<'c'>);
TESSALY_MODULE_NEEDS(d, "c", "b");
TESSALY_MODULE_REGISTRATION(d, &Register<'d'>, &Cleanup<'d'>);
TESSALY_MODULE_NEEDS(e);
TESSALY_MODULE_REGISTRATION(e, &Register<'e'>, nullptr);
TESSALY_MODULE_NEEDS(f, "d");
TESSALY_MODULE_REGISTRATION(f, &Register<'f'>, nullptr);
TESSALY_MODULE_NEEDS(g, "a", "missing");
TESSALY_MODULE_REGISTRATION(g, &Register<'g'>, nullptr);
TESSALY_MODULE_NEEDS(h, "i");
TESSALY_MODULE_REGISTRATION(h, &Register<'h'>, nullptr);
TESSALY_MODULE_NEEDS(i, "h");
TESSALY_MODULE_REGISTRATION(i, &Register<'i'>, nullptr);
TESSALY_MODULE_NEEDS(j, "a");
TESSALY_MODULE_REGISTRATION(j, nullptr, &Cleanup<'j'>);
constexpr const ModuleRegistration* kA = &TESSALY_MODULE_RECORD(a);
constexpr const ModuleRegistration* kB = &TESSALY_MODULE_RECORD(b);
constexpr const ModuleRegistration* kC = &TESSALY_MODULE_RECORD(c);
constexpr const ModuleRegistration* kD = &TESSALY_MODULE_RECORD(d);
constexpr const ModuleRegistration* kE = &TESSALY_MODULE_RECORD(e);
constexpr const ModuleRegistration* kF = &TESSALY_MODULE_RECORD(f);
constexpr const ModuleRegistration* kG = &TESSALY_MODULE_RECORD(g);
constexpr const ModuleRegistration* kH = &TESSALY_MODULE_RECORD(h);
constexpr const ModuleRegistration* kI = &TESSALY_MODULE_RECORD(i);
constexpr const ModuleRegistration* kJ = &TESSALY_MODULE_RECORD(j);

std::vector<std::string> Registered(std::initializer_list<char> names)
{
    std::vector<std::string> calls;
    for (char name : names)
        calls.push_back(std::string("register ") + name);
    return calls;
}
} // namespace moduleregistrationtests

TEST(ModuleRegistry, StartsEveryModuleAfterItsNeedsInOneOrderWhateverTheListsOrder)
{
    using namespace moduleregistrationtests;
    std::vector<const ModuleRegistration*> list = {kD, kE, kB, kA, kC};
    std::sort(list.begin(), list.end());
    do
    {
        g_Calls.clear();
        ModuleRegistry registry;
        EXPECT_EQ(registry.Start(list), "");
        EXPECT_EQ(g_Calls, Registered({'a', 'b', 'c', 'd', 'e'}));
        ASSERT_EQ(registry.Started().size(), 5u);
        EXPECT_EQ(registry.Started()[3], kD);
    } while (std::next_permutation(list.begin(), list.end()));
}

TEST(ModuleRegistry, ALaterListMayNeedAModuleAnEarlierListStartedAndStartsNoModuleTwice)
{
    using namespace moduleregistrationtests;
    g_Calls.clear();
    ModuleRegistry registry;
    const ModuleRegistration* const engine[] = {kB, kA, kA};
    const ModuleRegistration* const shell[] = {kF, kD, kC, kB};
    EXPECT_EQ(registry.Start(engine), "");
    EXPECT_EQ(registry.Start(shell), "");
    EXPECT_EQ(registry.Start(engine), "");
    EXPECT_EQ(g_Calls, Registered({'a', 'b', 'c', 'd', 'f'}));
    EXPECT_TRUE(registry.IsStarted("f"));
    EXPECT_FALSE(registry.IsStarted("e"));
}

TEST(ModuleRegistry, AListThatCannotStartSaysWhyAndStartsNothing)
{
    using namespace moduleregistrationtests;
    struct Case
    {
        std::vector<const ModuleRegistration*> list;
        const char* error;
    };
    const Case cases[] = {
        {{kA, kG}, "Module 'g' needs module 'missing', which this program does not link"},
        {{kA, kB, kD}, "Module 'd' needs module 'c', which this program does not link"},
        {{kE, kH, kI}, "Modules 'h', 'i' need each other in a cycle"},
    };
    for (const Case& c : cases)
    {
        g_Calls.clear();
        ModuleRegistry registry;
        EXPECT_EQ(registry.Start(c.list), c.error);
        EXPECT_TRUE(g_Calls.empty()) << c.error;
        EXPECT_TRUE(registry.Started().empty()) << c.error;
    }
}

TEST(ModuleRegistry, StartsANamedModuleAfterWhatItNeedsThroughOthersAndLeavesTheRestOfTheList)
{
    using namespace moduleregistrationtests;
    g_Calls.clear();
    ModuleRegistry registry;
    const ModuleRegistration* const linked[] = {kA, kB, kC, kD, kE, kF};
    EXPECT_EQ(registry.StartWithNeeds(linked, "d"), "");
    EXPECT_EQ(g_Calls, Registered({'a', 'b', 'c', 'd'}));
    EXPECT_EQ(registry.StartWithNeeds(linked, "f"), "");
    EXPECT_EQ(g_Calls, Registered({'a', 'b', 'c', 'd', 'f'}));
    EXPECT_FALSE(registry.IsStarted("e"));

    const ModuleRegistration* const missing[] = {kA, kG};
    EXPECT_EQ(registry.StartWithNeeds(linked, "g"), "Module 'g' is not linked into this program");
    EXPECT_EQ(registry.StartWithNeeds(missing, "g"),
              "Module 'g' needs module 'missing', which this program does not link");
    EXPECT_FALSE(registry.IsStarted("g"));
}

TEST(ModuleRegistry, CleansUpTheStartedModulesInReverseAndCanStartThemAgain)
{
    using namespace moduleregistrationtests;
    g_Calls.clear();
    ModuleRegistry registry;
    const ModuleRegistration* const list[] = {kD, kJ, kB, kC, kA};
    ASSERT_EQ(registry.Start(list), "");
    registry.Cleanup();
    EXPECT_TRUE(registry.Started().empty());
    ASSERT_EQ(registry.Start(list), "");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"register a", "register b", "register c", "register d", "cleanup j",
                                                 "cleanup d", "cleanup c", "cleanup a", "register a", "register b",
                                                 "register c", "register d"}));
}

TEST(ModuleRegistry, AProgramMissingANeededModuleEndsAtStartUp)
{
    using namespace moduleregistrationtests;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ModuleRegistration* const list[] = {kA, kG};
    EXPECT_EXIT(StartModules(list), testing::ExitedWithCode(1),
                "Module 'g' needs module 'missing', which this program does not link");
}
