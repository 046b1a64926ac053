#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/ManagedObjectService.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// Restores the run-time id counter after a test moved it.
class CounterGuard
{
public:
    CounterGuard() : m_Saved(GetInstanceIDCounter()) {}
    ~CounterGuard() { SetInstanceIDCounterForTesting(m_Saved); }

private:
    int32_t m_Saved;
};

TEST(ObjectIds, RunTimeIdsStartAtMinusTwelveAndStepByTwo)
{
    CounterGuard guard;
    SetInstanceIDCounterForTesting(-10);
    TestComponent* first = NewTestObject<TestComponent>();
    TestComponent* second = NewTestObject<TestComponent>();
    EXPECT_EQ(first->GetInstanceID(), -12);
    EXPECT_EQ(second->GetInstanceID(), -14);
    EXPECT_EQ(first->GetRuntimeTypeIndex(), TestComponent::GetStaticTypeRecord()->runtimeTypeIndex);
    EXPECT_EQ(first->GetMemoryLabel(), kMemBaseObject);
    EXPECT_EQ(DereferencePPtr(-12), first);

    Object* explicitID = Object::Produce(TestComponent::GetStaticTypeRecord(), 5, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(explicitID->GetInstanceID(), 5);
    EXPECT_EQ(GetInstanceIDCounter(), -14);
    EXPECT_EQ(DereferencePPtr(5), explicitID);

    Object* unregistered =
        Object::Produce(TestComponent::GetStaticTypeRecord(), 7, kMemBaseObject, kCreateObjectFromNonMainThread);
    EXPECT_EQ(DereferencePPtr(7), nullptr);
    {
        ObjectRegistryLock lock;
        Object::RegisterLoadedInstance(unregistered);
    }
    EXPECT_EQ(DereferencePPtr(7), unregistered);

    for (Object* object : {static_cast<Object*>(first), static_cast<Object*>(second), explicitID, unregistered})
        Object::DestroyAndFree(object);
    EXPECT_EQ(DereferencePPtr(-12), nullptr);
    EXPECT_EQ(DereferencePPtr(5), nullptr);
}

TEST(ObjectIds, AnExhaustedCounterRefusesInsteadOfWrapping)
{
    CounterGuard guard;
    SetInstanceIDCounterForTesting(INT_MIN + 2);
    TestComponent* last = NewTestObject<TestComponent>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetInstanceID(), INT_MIN);
    LogCapture log;
    EXPECT_EQ(NewTestObject<TestComponent>(), nullptr);
    EXPECT_EQ(AllocateNextLowestInstanceID(), 0);
    EXPECT_EQ(log.Count("All run-time instance ids are in use"), 2);
    EXPECT_EQ(GetInstanceIDCounter(), INT_MIN);
    Object::DestroyAndFree(last);
}

TEST(ObjectProduce, UnlockedModeRegistersUnderTheCallersLock)
{
    ObjectRegistryLock lock;
    Object* numbered =
        Object::Produce(TestComponent::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefaultNoLock);
    Object* explicitID =
        Object::Produce(TestComponent::GetStaticTypeRecord(), 41, kMemBaseObject, kCreateObjectDefaultNoLock);
    ASSERT_NE(numbered, nullptr);
    EXPECT_LT(numbered->GetInstanceID(), -10);
    EXPECT_EQ(DereferencePPtr(numbered->GetInstanceID()), numbered);
    EXPECT_EQ(DereferencePPtr(41), explicitID);
    Object::DestroyWithoutLock(numbered);
    Object::DestroyWithoutLock(explicitID);
}

TEST(ObjectProduce, RefusesRecordsWithoutObjects)
{
    ClassTypeRecord noFactory;
    EXPECT_EQ(Object::Produce(nullptr, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(Object::Produce(&noFactory, 9, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(Object::Produce(Object::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(Object::Produce(GameManager::GetStaticTypeRecord(), 11, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(DereferencePPtr(9), nullptr);
    EXPECT_EQ(DereferencePPtr(11), nullptr);
}

TEST(ObjectLayout, FlagsWordAndInstanceIdPosition)
{
    const Object probe(kMemString, kCreateObjectDefault);
    EXPECT_EQ(probe.GetFlagsWord(), 0xFFE00000u | kMemString);
    EXPECT_EQ(probe.GetRuntimeTypeIndex(), Object::kUnregisteredTypeIndex);
    EXPECT_EQ(GetOffsetOfInstanceIDInCPlusPlusObject(), static_cast<int>(sizeof(void*)));

    TestComponent* component = NewTestObject<TestComponent>();
    component->SetHideFlags(0xFFu);
    EXPECT_EQ(component->GetHideFlags(), 0x7Fu);
    EXPECT_EQ(component->GetMemoryLabel(), kMemBaseObject);
    Object::SetIsPersistent(component, true);
    EXPECT_TRUE(component->IsPersistent());
    Object::SetIsPersistent(component, false);
    EXPECT_STREQ(component->GetClassName(), "TestComponent");
    Object::DestroyAndFree(component);
}

TEST(PPtrDereference, FallsBackToThePersistentManagerForPositiveIds)
{
    FakePersistentManager files;
    const int32_t id = files.AddFileObject("level0", 3, TestComponent::GetStaticTypeRecord());
    EXPECT_EQ(PPtr<TestComponent>().Dereference(), nullptr);
    EXPECT_EQ(PPtr<TestComponent>(-4000).Dereference(), nullptr);
    EXPECT_FALSE(IsInstanceIDAvailable(-4000));
    EXPECT_TRUE(IsInstanceIDAvailable(id));
    EXPECT_EQ(InstanceIDToObjectThreadSafe(id, kInstanceIDToObjectLocked), nullptr);

    TestComponent* loaded = PPtr<TestComponent>(id).Dereference();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), id);
    EXPECT_EQ(PPtr<TestComponent>(id).Dereference(), loaded);
    EXPECT_EQ(PPtr<GameObject>(id).Dereference(), nullptr);
    EXPECT_EQ(ResolvePPtrInstanceID(id, true), loaded);

    int32_t ids[] = {id, -4000, 0};
    ClearLoadedInstanceIDs(ids, 3);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], -4000);

    Object::SetIsPersistent(loaded, true);
    Object::DestroyAndFree(loaded);
    ASSERT_EQ(files.forgotten.size(), 1u);
    EXPECT_EQ(files.forgotten[0], std::make_pair(id, true));

    TestComponent* other = NewTestObject<TestComponent>();
    const int32_t otherID = other->GetInstanceID();
    DestroyObjectByInstanceID(otherID);
    EXPECT_EQ(files.forgotten.back(), std::make_pair(otherID, false));
    EXPECT_EQ(DereferencePPtr(otherID), nullptr);
}

TEST(ObjectQueries, FindObjectsOfTypeWalksTheDerivedRange)
{
    TestReceiver* receiver = NewTestObject<TestReceiver>();
    TestDerivedReceiver* derived = NewTestObject<TestDerivedReceiver>();
    TestComponent* plain = NewTestObject<TestComponent>();

    dynamic_array<Object*> found;
    Object::FindObjectsOfType(TestReceiver::GetStaticTypeRecord(), found, true);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], derived);
    EXPECT_EQ(found[1], receiver);

    dynamic_array<int32_t> ids;
    Object::FindInstanceIDsOfType(TestComponent::GetStaticTypeRecord(), ids, true);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()),
              (std::vector<int32_t>{plain->GetInstanceID(), derived->GetInstanceID(), receiver->GetInstanceID()}));
    dynamic_array<int32_t> none;
    Object::FindInstanceIDsOfType(nullptr, none, false);
    EXPECT_TRUE(none.empty());

    for (Object* object : {static_cast<Object*>(receiver), static_cast<Object*>(derived), static_cast<Object*>(plain)})
        Object::DestroyAndFree(object);
}

// The sorted search reads the objects by type; it must find what the whole registry holds, through ids taken twice,
// objects destroyed and enough objects of one type to grow its table.
TEST(ObjectQueries, ASortedSearchFindsWhatTheRegistryHolds)
{
    const auto sorted = [](const ClassTypeRecord* type)
    {
        dynamic_array<Object*> found;
        Object::FindObjectsOfType(type, found, true);
        return std::vector<Object*>(found.begin(), found.end());
    };
    const auto wholeRegistry = [](const ClassTypeRecord* type)
    {
        dynamic_array<Object*> found;
        Object::FindObjectsOfType(type, found, false);
        std::vector<Object*> objects(found.begin(), found.end());
        std::sort(objects.begin(), objects.end(),
                  [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        return objects;
    };
    std::vector<Object*> made;
    for (int i = 0; i < 100; i++)
        made.push_back(NewTestObject<TestDerivedReceiver>());
    made.push_back(NewTestObject<TestReceiver>());
    made.push_back(NewTestObject<TestComponent>());
    for (size_t i = 0; i < 100; i += 2)
        Object::DestroyAndFree(made[i]);
    // An id already taken keeps its first object; destroying the second unregisters the id, the first's too.
    Object* first = Object::Produce(TestReceiver::GetStaticTypeRecord(), 9, kMemBaseObject, kCreateObjectDefault);
    Object* second = Object::Produce(TestComponent::GetStaticTypeRecord(), 9, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(DereferencePPtr(9), first);
    for (const ClassTypeRecord* type : {TestComponent::GetStaticTypeRecord(), TestReceiver::GetStaticTypeRecord(),
                                        TestDerivedReceiver::GetStaticTypeRecord()})
        EXPECT_EQ(sorted(type), wholeRegistry(type)) << type->name;
    const std::vector<Object*> receivers = sorted(TestReceiver::GetStaticTypeRecord());
    EXPECT_EQ(receivers.size(), 52u);
    EXPECT_NE(std::find(receivers.begin(), receivers.end(), first), receivers.end());
    EXPECT_EQ(std::count(receivers.begin(), receivers.end(), second), 0);
    // A result that holds objects already is sorted as a whole.
    dynamic_array<Object*> appended;
    Object::FindObjectsOfType(TestReceiver::GetStaticTypeRecord(), appended, true);
    Object::FindObjectsOfType(TestComponent::GetStaticTypeRecord(), appended, true);
    std::vector<Object*> both = wholeRegistry(TestReceiver::GetStaticTypeRecord());
    const std::vector<Object*> components = wholeRegistry(TestComponent::GetStaticTypeRecord());
    both.insert(both.end(), components.begin(), components.end());
    std::stable_sort(both.begin(), both.end(),
                     [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    EXPECT_EQ(std::vector<Object*>(appended.begin(), appended.end()), both);

    Object::DestroyAndFree(second);
    EXPECT_EQ(DereferencePPtr(9), nullptr);
    EXPECT_EQ(sorted(TestComponent::GetStaticTypeRecord()), wholeRegistry(TestComponent::GetStaticTypeRecord()));
    EXPECT_EQ(sorted(TestReceiver::GetStaticTypeRecord()).size(), 51u);
    Object::DestroyAndFree(first);
    for (size_t i = 1; i < made.size(); i++)
    {
        if (i % 2 == 1 || i >= 100)
            Object::DestroyAndFree(made[i]);
    }
    EXPECT_TRUE(sorted(TestReceiver::GetStaticTypeRecord()).empty());
}

// A listener that records its call and then removes the listener it names.
struct Listener
{
    int id;
    std::vector<int>* calls;
    Object* object = nullptr;
    ObjectEventCallback removeCallback = nullptr;
    void* removeUserData = nullptr;
};

void RecordAndRemove(void* userData, Object* object, ObjectEventKind kind)
{
    (void)object;
    (void)kind;
    Listener* listener = static_cast<Listener*>(userData);
    listener->calls->push_back(listener->id);
    if (listener->removeCallback != nullptr)
        Object::RemoveEvent(listener->object, listener->removeCallback, listener->removeUserData);
}

TEST(ObjectEvents, ListenersRemovedDuringTheWalk)
{
    std::vector<int> calls;
    TestComponent* object = NewTestObject<TestComponent>();
    Listener one{1, &calls};
    Listener two{2, &calls};
    Listener three{3, &calls};
    // The list runs most recent first: 3, 2, 1. Listener 3 removes itself; listener 2 removes listener 1.
    three.object = object;
    three.removeCallback = &RecordAndRemove;
    three.removeUserData = &three;
    two.object = object;
    two.removeCallback = &RecordAndRemove;
    two.removeUserData = &one;
    Object::AddEvent(object, &RecordAndRemove, &one);
    Object::AddEvent(object, &RecordAndRemove, &two);
    Object::AddEvent(object, &RecordAndRemove, &three);
    Object::InvokeEvent(object, kObjectEventBecameVisible);
    EXPECT_EQ(calls, (std::vector<int>{3, 2}));

    calls.clear();
    Object::InvokeEvent(object, kObjectEventBecameInvisible);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_FALSE(Object::HasEvent(object, &RecordAndRemove, &one));
    EXPECT_TRUE(Object::HasEvent(object, &RecordAndRemove, &two));
    Object::RemoveEvent(object, &RecordAndRemove, &two);
    Object::DestroyAndFree(object);
}

TEST(ObjectEvents, DestructionNotifiesEachListenerOnceBeforeCleanup)
{
    struct Probe
    {
        TestComponent* object;
        int calls = 0;
        int cleanupCallsSeen = -1;
    };
    TestComponent* object = NewTestObject<TestComponent>();
    Probe first{object};
    Probe second{object};
    auto callback = [](void* userData, Object* target, ObjectEventKind kind)
    {
        Probe* probe = static_cast<Probe*>(userData);
        EXPECT_EQ(kind, kObjectEventDestroy);
        EXPECT_EQ(target, probe->object);
        probe->calls++;
        probe->cleanupCallsSeen = probe->object->cleanupCalls;
    };
    Object::AddEvent(object, callback, &first);
    Object::AddEvent(object, callback, &second);
    ObjectRegistryLock lock;
    Object::Unregister(object);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(first.cleanupCallsSeen, 0);
    EXPECT_EQ(object->cleanupCalls, 1);
    EXPECT_FALSE(Object::HasEvent(object, callback, &first));
    EXPECT_EQ(object->GetInstanceID(), 0);
    Object::DeleteUnregistered(object);
}

class FakeManagedObjects : public ManagedObjectService
{
public:
    uint64_t NewPinnedHandle(void* managedObject) override { return reinterpret_cast<uintptr_t>(managedObject) ^ 0xFF; }
    void FreeHandle(uint64_t handle) override { freed.push_back(handle); }
    void ClearCachedNativePointer(void* managedObject) override { cleared.push_back(managedObject); }
    std::vector<uint64_t> freed;
    std::vector<void*> cleared;
};

TEST(ObjectManagedBinding, BindsAndUnbindsThroughTheBridge)
{
    FakeManagedObjects bridge;
    SetManagedObjectService(&bridge);
    TestComponent* object = NewTestObject<TestComponent>();
    object->SetManagedObject(nullptr);
    EXPECT_TRUE(bridge.freed.empty());

    int wrapper = 0;
    object->SetManagedObject(&wrapper);
    EXPECT_EQ(object->GetManagedObject(), &wrapper);
    EXPECT_EQ(object->GetManagedHandle(), reinterpret_cast<uintptr_t>(&wrapper) ^ 0xFF);
    Object::DestroyAndFree(object);
    EXPECT_EQ(bridge.cleared, std::vector<void*>{&wrapper});
    EXPECT_EQ(bridge.freed, std::vector<uint64_t>{reinterpret_cast<uintptr_t>(&wrapper) ^ 0xFF});
    SetManagedObjectService(nullptr);
}

TEST(ObjectCallbackGuard, SetReturnsThePreviousValue)
{
    const int32_t saved = SetObjectCallbackGuard(kCallbackGuardDisallowDestruction);
    EXPECT_EQ(GetObjectCallbackGuard(), kCallbackGuardDisallowDestruction);
    EXPECT_EQ(SetObjectCallbackGuard(saved), kCallbackGuardDisallowDestruction);
    EXPECT_EQ(GetObjectCallbackGuard(), saved);
}

// Loading threads register objects while the main thread looks ids up; every lookup must see either
// nothing or the finished object, whatever rebuilds the map goes through meanwhile.
TEST(ObjectRegistryThreads, LookupsStaySoundWhileOtherThreadsRegister)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 3000;
    std::vector<std::vector<Object*>> produced(kThreads);
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kPerThread; i++)
                    produced[t].push_back(
                        Object::Produce(TestComponent::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
                done.fetch_add(1);
            });
    }
    const int32_t start = GetInstanceIDCounter();
    while (done.load() < kThreads)
    {
        for (int32_t id = start; id > start - 2 * kThreads * kPerThread; id -= 2)
        {
            Object* object = DereferencePPtr(id);
            ASSERT_TRUE(object == nullptr || object->GetInstanceID() == id);
        }
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<Object*>& objects : produced)
    {
        for (Object* object : objects)
        {
            ASSERT_EQ(DereferencePPtr(object->GetInstanceID()), object);
            Object::DestroyAndFree(object);
        }
    }
}
} // namespace
