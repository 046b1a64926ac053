#include <gtest/gtest.h>

#include <new>

#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/GameCode/tests/GameCodeTestSupport.h"

namespace
{
class TestOperation : public AsyncOperation
{
public:
    bool IsDone() const override { return false; }
    float GetProgress() const override { return 0.0f; }
};

struct Calls
{
    int resumed = 0;
    int cleaned = 0;
    Object* target = nullptr;
};

void Resume(Object* target, void* userData)
{
    Calls* calls = static_cast<Calls*>(userData);
    calls->resumed++;
    calls->target = target;
}

void Cleanup(void* userData)
{
    static_cast<Calls*>(userData)->cleaned++;
}

class AsyncOperationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Operation =
            new (AllocateWithLabel(sizeof(TestOperation), 16, kMemDefault, 0, __FILE__, __LINE__)) TestOperation();
    }
    void TearDown() override { m_Operation->DropReference(kMemDefault); }

    TestOperation* m_Operation = nullptr;
    Calls m_Calls;
};

TEST_F(AsyncOperationTest, InvokingResumesTheLiveTargetOnce)
{
    TestComponent* behaviour = NewTestObject<TestComponent>();
    m_Operation->SetCoroutineCallback(&Resume, behaviour, &m_Calls, &Cleanup);
    m_Operation->InvokeCoroutine();
    m_Operation->InvokeCoroutine();
    EXPECT_EQ(m_Calls.resumed, 1);
    EXPECT_EQ(m_Calls.cleaned, 1);
    EXPECT_EQ(m_Calls.target, behaviour);
    EXPECT_FALSE(m_Operation->HasCoroutineCallback());
    Object::DestroyAndFree(behaviour);
}

TEST_F(AsyncOperationTest, DestroyedOrMissingTargetGetsOnlyTheCleanup)
{
    TestComponent* behaviour = NewTestObject<TestComponent>();
    m_Operation->SetCoroutineCallback(&Resume, behaviour, &m_Calls, &Cleanup);
    Object::DestroyAndFree(behaviour);
    m_Operation->InvokeCoroutine();
    EXPECT_EQ(m_Calls.resumed, 0);
    EXPECT_EQ(m_Calls.cleaned, 1);

    m_Operation->SetCoroutineCallback(&Resume, nullptr, &m_Calls, &Cleanup);
    m_Operation->InvokeCoroutine();
    EXPECT_EQ(m_Calls.resumed, 0);
    EXPECT_EQ(m_Calls.cleaned, 2);
}

TEST_F(AsyncOperationTest, AbandoningCleansUpWithoutResuming)
{
    m_Operation->CleanCoroutine();
    EXPECT_EQ(m_Calls.cleaned, 0) << "a disarmed request calls nothing";
    TestComponent* behaviour = NewTestObject<TestComponent>();
    m_Operation->SetCoroutineCallback(&Resume, behaviour, &m_Calls, &Cleanup);
    m_Operation->CleanCoroutine();
    m_Operation->CleanCoroutine();
    m_Operation->InvokeCoroutine();
    EXPECT_EQ(m_Calls.resumed, 0);
    EXPECT_EQ(m_Calls.cleaned, 1);
    Object::DestroyAndFree(behaviour);
}
} // namespace
