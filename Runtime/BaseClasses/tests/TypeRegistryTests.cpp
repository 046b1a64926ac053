#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
ClassRegistration Registration(ClassTypeRecord& record, const ClassTypeRecord* base, int32_t classID, const char* name,
                               bool isAbstract = false)
{
    ClassRegistration registration;
    registration.base = base;
    registration.name = name;
    registration.classID = classID;
    registration.isAbstract = isAbstract ? 1 : 0;
    registration.staticRecord = &record;
    return registration;
}

// Root <- Shape (abstract) <- {Beta, Alpha <- AlphaChild}; registered children first and out of name order.
class TypeRegistryTest : public testing::Test
{
protected:
    TypeRegistryTest() : registry(&root)
    {
        registry.RegisterClass(Registration(root, nullptr, 0, "Root", true));
        registry.RegisterClass(Registration(alphaChild, &alpha, 12, "AlphaChild"));
        registry.RegisterClass(Registration(beta, &shape, 11, "Beta"));
        registry.RegisterClass(Registration(shape, &root, 5, "Shape", true));
        registry.RegisterClass(Registration(alpha, &shape, 10, "Alpha"));
        registry.InitializeAllTypes();
    }

    ClassTypeRecord root, shape, alpha, beta, alphaChild;
    TypeRegistry registry;
};

TEST_F(TypeRegistryTest, NumbersPreOrderWithSiblingsByName)
{
    struct Expected
    {
        const ClassTypeRecord* record;
        int32_t index;
        int32_t count;
    };
    const Expected expected[] = {{&root, 0, 5}, {&shape, 1, 4}, {&alpha, 2, 2}, {&alphaChild, 3, 1}, {&beta, 4, 1}};
    for (const Expected& e : expected)
    {
        EXPECT_EQ(e.record->runtimeTypeIndex, e.index) << e.record->name;
        EXPECT_EQ(e.record->descendantCount, e.count) << e.record->name;
        EXPECT_EQ(registry.FindTypeByRuntimeIndex(e.index), e.record);
    }
    EXPECT_EQ(registry.GetRuntimeTypeCount(), 5);
    ASSERT_NE(registry.GetRuntimeRange(10), nullptr);
    EXPECT_EQ(registry.GetRuntimeRange(10)->runtimeTypeIndex, 2);
    EXPECT_EQ(registry.GetRuntimeRange(10)->descendantCount, 2);
    EXPECT_EQ(registry.GetRuntimeRange(365), nullptr);
}

TEST_F(TypeRegistryTest, DerivationIsTheIndexRange)
{
    for (const ClassTypeRecord* record : {&root, &shape, &alpha, &beta, &alphaChild})
    {
        EXPECT_TRUE(IsDerivedFrom(*record, *record)) << record->name;
        EXPECT_TRUE(IsDerivedFrom(*record, root)) << record->name;
    }
    EXPECT_FALSE(IsDerivedFrom(root, shape));
    EXPECT_TRUE(IsDerivedFrom(alphaChild, alpha));
    EXPECT_FALSE(IsDerivedFrom(beta, alpha));
    EXPECT_FALSE(IsDerivedFrom(alpha, beta));
}

TEST_F(TypeRegistryTest, LooksUpByIdAndName)
{
    EXPECT_EQ(registry.FindTypeByClassID(11), &beta);
    EXPECT_EQ(registry.FindTypeByClassID(99), nullptr);
    EXPECT_EQ(registry.FindTypeByName("AlphaChild", false), &alphaChild);
    EXPECT_EQ(registry.FindTypeByName("alphachild", false), nullptr);
    EXPECT_EQ(registry.FindTypeByName("aLPHAcHILD", true), &alphaChild);
    EXPECT_EQ(registry.FindTypeByName("Alpha", true), &alpha);
    EXPECT_EQ(registry.FindTypeByName("Alph", true), nullptr);
}

TEST_F(TypeRegistryTest, FindsDerivedClassesInIndexOrder)
{
    dynamic_array<int32_t> all;
    registry.FindAllDerivedClassIDs(5, all, false);
    EXPECT_EQ(std::vector<int32_t>(all.begin(), all.end()), (std::vector<int32_t>{5, 10, 12, 11}));

    dynamic_array<int32_t> concrete;
    registry.FindAllDerivedClassIDs(5, concrete, true);
    EXPECT_EQ(std::vector<int32_t>(concrete.begin(), concrete.end()), (std::vector<int32_t>{10, 12, 11}));

    dynamic_array<int32_t> none;
    registry.FindAllDerivedClassIDs(77, none, false);
    EXPECT_TRUE(none.empty());

    dynamic_array<const ClassTypeRecord*> records;
    registry.FindAllDerivedClasses(alpha, records, true);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], &alpha);
    EXPECT_EQ(records[1], &alphaChild);
}

TEST(TypeRegistry, DuplicateClassIdReportsBothNamesAndTheLaterWins)
{
    ClassTypeRecord root, first, second;
    TypeRegistry registry(&root);
    registry.RegisterClass(Registration(root, nullptr, 0, "Root"));
    registry.RegisterClass(Registration(first, &root, 7, "First"));
    LogCapture log;
    registry.RegisterClass(Registration(second, &root, 7, "Second"));
    EXPECT_TRUE(
        log.Contains("ClassID 7 (Second) conflicts with that of another class (First). Please resolve the conflict."));
    EXPECT_EQ(registry.FindTypeByClassID(7), &second);
    EXPECT_EQ(registry.FindTypeByName("First", false), &first);
    EXPECT_EQ(registry.FindTypeByName("Second", false), &second);
}

TEST(TypeRegistry, HooksRunInAscendingClassIdOrder)
{
    static std::string calls;
    calls.clear();
    ClassTypeRecord root, high, low;
    TypeRegistry registry(&root);
    registry.RegisterClass(Registration(root, nullptr, 0, "Root"));
    ClassRegistration highRegistration = Registration(high, &root, 9, "High");
    highRegistration.staticInitialize = [] { calls += "i9 "; };
    highRegistration.staticCleanup = [] { calls += "c9 "; };
    ClassRegistration lowRegistration = Registration(low, &root, 3, "Low");
    lowRegistration.staticInitialize = [] { calls += "i3 "; };
    lowRegistration.postInitialize = [] { calls += "p3 "; };
    lowRegistration.staticCleanup = [] { calls += "c3 "; };
    registry.RegisterClass(highRegistration);
    registry.RegisterClass(lowRegistration);
    registry.InitializeAllTypes();
    registry.CallStaticInitializers();
    registry.CallPostInitializers();
    registry.CallStaticCleanups();
    EXPECT_EQ(calls, "i3 i9 p3 c3 c9 ");
}

TEST(TypeRegistry, ConcurrentPlaceholderRequestsShareOneRecord)
{
    ClassTypeRecord root;
    TypeRegistry registry(&root);
    constexpr int kThreads = 8;
    std::vector<const ClassTypeRecord*> results(kThreads * 64);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [&, t]
            {
                while (!go.load())
                    std::this_thread::yield();
                for (int i = 0; i < 64; i++)
                    results[t * 64 + i] = registry.GetPlaceholderType(1000 + i);
            });
    }
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < 64; i++)
    {
        const ClassTypeRecord* record = results[i];
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->name, "[UNREGISTERED]");
        EXPECT_EQ(record->classID, 1000 + i);
        EXPECT_EQ(record->size, -1);
        EXPECT_FALSE(IsDerivedFrom(*record, *record));
        for (int t = 1; t < kThreads; t++)
            EXPECT_EQ(results[t * 64 + i], record);
    }
}

TEST(EngineTypeRegistry, NamesTheNonObjectTypes)
{
    const char* const names[] = {"int",
                                 "bool",
                                 "float",
                                 "PravixObject",
                                 "Collision",
                                 "Vector3f",
                                 "RootMotionData",
                                 "Collision2D",
                                 "AudioMixerLiveUpdateFloat",
                                 "AudioMixerLiveUpdateBool",
                                 "Polygon2D",
                                 "void"};
    for (int i = 0; i < 12; i++)
    {
        EXPECT_STREQ(ClassNameFromClassID(100000 + i), names[i]);
        EXPECT_EQ(ClassIDFromName(names[i]), 100000 + i);
        const TypeRegistry::RuntimeRange* range = GetTypeRegistry().GetRuntimeRange(100000 + i);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->descendantCount, 1);
        EXPECT_GE(range->runtimeTypeIndex, Object::GetStaticTypeRecord()->descendantCount);
    }
}

TEST(EngineTypeRegistry, ObjectModelClassesHangUnderObject)
{
    struct Expected
    {
        int32_t classID;
        const char* name;
        int32_t baseID;
        bool isAbstract;
    };
    const Expected classes[] = {{1, "GameObject", 18, false},     {2, "Component", 18, false},
                                {3, "LevelGameManager", 9, true}, {6, "GlobalGameManager", 9, true},
                                {9, "GameManager", 0, true},      {18, "EditorExtension", 0, true},
                                {78, "TagManager", 6, false},     {130, "NamedObject", 18, true}};
    const ClassTypeRecord& object = *Object::GetStaticTypeRecord();
    EXPECT_EQ(object.runtimeTypeIndex, 0);
    EXPECT_EQ(object.factory, nullptr);
    for (const Expected& e : classes)
    {
        const ClassTypeRecord* record = FindTypeByClassID(e.classID);
        ASSERT_NE(record, nullptr) << e.name;
        EXPECT_STREQ(record->name, e.name);
        EXPECT_EQ(record->base, FindTypeByClassID(e.baseID)) << e.name;
        EXPECT_EQ(record->isAbstract != 0, e.isAbstract) << e.name;
        EXPECT_TRUE(IsDerivedFrom(*record, object)) << e.name;
        Object* produced = Object::Produce(record, 0, kMemBaseObject, kCreateObjectDefault);
        EXPECT_EQ(produced == nullptr, e.isAbstract) << e.name;
        EXPECT_TRUE(produced == nullptr || produced->IsDerivedFrom(*record)) << e.name;
        Object::DestroyAndFree(produced);
    }
    EXPECT_STREQ(FindTypeByClassID(2)->nameSpace, "Tessaly");
    EXPECT_EQ(FindTypeByName("gameobject", true), GameObject::GetStaticTypeRecord());
    EXPECT_EQ(FindTypeByName("gameobject", false), nullptr);
    EXPECT_EQ(FindTypeByClassID(78)->isSealed, 1);
}
} // namespace
