#include <gtest/gtest.h>

#include "Runtime/Serialize/AwakeQueue.h"
#include "Runtime/Serialize/PersistentScriptingService.h"
#include "Runtime/Serialize/tests/SerializeTestSupport.h"

namespace
{
class AwakeQueueTest : public testing::Test
{
protected:
    template <class T> T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(object);
        return object;
    }
    void SetUp() override { AwakeLog().clear(); }
    void TearDown() override
    {
        for (Object* object : m_Made)
            Object::DestroyAndFree(object);
    }

    std::vector<Object*> m_Made;
};

TEST_F(AwakeQueueTest, ClassesFallIntoTheirBuckets)
{
    const std::pair<const ClassTypeRecord*, int> cases[] = {
        {SerializeTestManager::GetStaticTypeRecord(), 0},    {SerializeTestTransform::GetStaticTypeRecord(), 2},
        {SerializeTestTexture2D::GetStaticTypeRecord(), 3},  {SerializeTestAsset::GetStaticTypeRecord(), 7},
        {SerializeTestBehaviour::GetStaticTypeRecord(), 13},
    };
    for (const auto& [type, bucket] : cases)
        EXPECT_EQ(AwakeQueue::GetBucket(*type), bucket) << type->name;
    FakeScripting scripting;
    scripting.buckets[SerializeTestAsset::GetStaticTypeRecord()] = 4;
    EXPECT_EQ(AwakeQueue::GetBucket(*SerializeTestAsset::GetStaticTypeRecord()), 4);
}

// Activation sorts behaviours by execution order, ties by descending id; other buckets keep their order.
TEST_F(AwakeQueueTest, ActivationOrdersBehavioursByExecutionOrder)
{
    FakeScripting scripting;
    SerializeTestBehaviour* late = Make<SerializeTestBehaviour>();
    SerializeTestBehaviour* tieA = Make<SerializeTestBehaviour>();
    SerializeTestBehaviour* tieB = Make<SerializeTestBehaviour>();
    SerializeTestBehaviour* early = Make<SerializeTestBehaviour>();
    SerializeTestTransform* transform = Make<SerializeTestTransform>();
    scripting.orders[late->GetInstanceID()] = 100;
    scripting.orders[early->GetInstanceID()] = -100;
    AwakeQueue queue(kMemTempAlloc);
    for (Object* object : std::initializer_list<Object*>{late, tieA, tieB, early, transform})
        queue.Add(*object);
    queue.AwakeForActivation(kActivateAwakeFromLoad, false);
    std::vector<int32_t> order;
    for (const AwakeRecord& record : AwakeLog())
        order.push_back(record.instanceID);
    const int32_t lowerTie = std::min(tieA->GetInstanceID(), tieB->GetInstanceID());
    const int32_t higherTie = std::max(tieA->GetInstanceID(), tieB->GetInstanceID());
    EXPECT_EQ(order, (std::vector<int32_t>{transform->GetInstanceID(), early->GetInstanceID(), higherTie, lowerTie,
                                           late->GetInstanceID()}));
    EXPECT_EQ(AwakeLog()[0].mode, kActivateAwakeFromLoad);
    queue.Clear();
}
} // namespace
