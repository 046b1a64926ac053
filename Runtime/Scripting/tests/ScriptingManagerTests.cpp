#include <gtest/gtest.h>

#include "Platform/Pravix/Class.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/tests/support/FakeEngineApi.h"

namespace
{
int g_TypeTableBuilds = 0;
void CountTypeTableBuild()
{
    g_TypeTableBuilds++;
}

class PravixManagerStartup : public ScriptingManagerTest
{
protected:
    void SetUp() override
    {
        RegisterManagedTypeTableCallbacks(&CountTypeTableBuild, nullptr);
        g_TypeTableBuilds = 0;
        ScriptingManagerTest::SetUp();
    }
    void TearDown() override
    {
        ScriptingManagerTest::TearDown();
        UnregisterManagedTypeTableCallbacks(&CountTypeTableBuild, nullptr);
    }
};

TEST_F(PravixManagerStartup, OpensItsAssembliesInOrderKeepingTheSlotOfAnEmptyOrMissingName)
{
    Manager().SetAssemblyNames(
        {EngineString("TessalyEngine.dll"), EngineString(""), EngineString("Absent.dll"), EngineString("Game.dll")});
    Manager().AwakeAfterLoad(kDidLoadFromCode);

    ASSERT_EQ(4, Manager().GetImageCount());
    EXPECT_EQ(fakeapi::Object::StaticClass()->image, Manager().GetImageAt(0));
    EXPECT_EQ(nullptr, Manager().GetImageAt(1));
    EXPECT_EQ(nullptr, Manager().GetImageAt(2));
    ASSERT_NE(nullptr, Manager().GetImageAt(3));
    EXPECT_STREQ("Game.dll", ManagedImageGetName(Manager().GetImageAt(3)));
    EXPECT_EQ(3, Manager().GetImageIndex(Manager().GetImageAt(3)));
    EXPECT_EQ(-1, Manager().GetImageIndex(nullptr));
    EXPECT_EQ(&Manager(), GetManagedImageListService()) << "the manager is the bridge's image list";
}

TEST_F(PravixManagerStartup, RunsTheTypeTableBuildsFindsTheCommonClassesAndInstallsTheStackTraceHook)
{
    EXPECT_EQ(1, g_TypeTableBuilds);
    const CommonManagedClasses& common = Manager().GetCommonClasses();
    EXPECT_EQ(fakeapi::Object::StaticClass()->image, common.engineImage);
    EXPECT_EQ(pravix::IEnumerator::StaticClass(), common.iEnumerator);
    EXPECT_EQ(FindManagedClassInImage("mscorlib.dll", "System", "Int32"), common.int32);
    EXPECT_EQ(FindManagedClassInImage("mscorlib.dll", "System", "String"), common.string);
    ASSERT_NE(nullptr, common.singleArray);
    EXPECT_EQ(ManagedArrayClassOf(common.single, 1), common.singleArray);
    EXPECT_TRUE(common.moveNext);
    EXPECT_TRUE(common.getCurrent);
    EXPECT_EQ(&ExtractManagedStackTrace, GetStackTraceProvider());

    ScriptingManagerTest::TearDown();
    EXPECT_EQ(nullptr, GetStackTraceProvider()) << "the manager's destruction removes the hook";
    EXPECT_EQ(nullptr, GetManagedImageListService());
    ScriptingManagerTest::SetUp();
}

TEST_F(PravixManagerStartup, MapsNativeClassesToTheirOwnOrTheirNearestAncestorsManagedClass)
{
    const ClassTypeRecord* transform = FindTypeByName("Transform");
    const ClassTypeRecord* rectTransform = FindTypeByName("RectTransform");
    const ClassTypeRecord* gameManager = FindTypeByName("DelayedCallManager");
    ASSERT_NE(nullptr, rectTransform);
    ASSERT_NE(nullptr, gameManager);

    EXPECT_EQ(fakeapi::Transform::StaticClass(), Manager().ClassForNativeType(transform));
    EXPECT_EQ(fakeapi::Transform::StaticClass(), Manager().ClassForNativeType(rectTransform))
        << "a same-named class that is no TessalyEngine.Object is passed over";
    EXPECT_EQ(nullptr, Manager().OwnClassForNativeType(rectTransform));
    EXPECT_EQ(fakeapi::Object::StaticClass(), Manager().ClassForNativeType(gameManager));

    EXPECT_EQ(transform, Manager().NativeTypeForClass(fakeapi::Transform::StaticClass()));
    EXPECT_EQ(nullptr, Manager().NativeTypeForClass(fakeapi::RectTransform::StaticClass()));
    EXPECT_EQ(FindTypeByName("Collision"), Manager().NativeTypeForClass(fakeapi::Collision::StaticClass()));
    EXPECT_EQ(FindTypeByName("int"), Manager().NativeTypeForClass(Manager().GetCommonClasses().int32));
    EXPECT_EQ(FindTypeByName("float"), Manager().NativeTypeForClass(Manager().GetCommonClasses().single));
    EXPECT_EQ(nullptr, Manager().NativeTypeForClass(Manager().GetCommonClasses().string));
}
} // namespace
