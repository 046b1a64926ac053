#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/InternalCalls.h"
#include "managed/engine/InternalCall.h"

namespace
{
struct Vector3
{
    float x, y, z;
};

// Wrappers of calls that only these tests register, each under a name no other test uses.
constexpr char kMissingSignature[] = "TessalyEngine.WrapperTests::Missing(System.Int32)";
constexpr char kLateSignature[] = "TessalyEngine.WrapperTests::Late(System.Int32)";
constexpr char kPositionSignature[] = "TessalyEngine.Transform::INTERNAL_get_position(TessalyEngine.Vector3&)";
constexpr char kCachedSignature[] = "TessalyEngine.WrapperTests::get_cached()";
constexpr TessalyEngine::InternalCall<kMissingSignature, int32_t(int32_t)> Missing{};
constexpr TessalyEngine::InternalCall<kLateSignature, int32_t(int32_t)> Late{};
constexpr TessalyEngine::InternalCall<kPositionSignature, void(Vector3*)> GetPosition{};
constexpr TessalyEngine::InternalCall<kCachedSignature, int32_t()> GetCached{};

int32_t Twice(int32_t value)
{
    return 2 * value;
}
void WritePosition(Vector3* position)
{
    *position = {1.0f, -2.0f, 3.5f};
}
int32_t One()
{
    return 1;
}
int32_t Two()
{
    return 2;
}

// The message of what the call raised, or "" when it returned.
template <class F> std::string MissingMethodMessage(F&& call)
{
    try
    {
        call();
    }
    catch (pravix::MissingMethodException* exception)
    {
        return exception->GetMessage()->ToUTF8();
    }
    return "";
}

// The thin member over an "INTERNAL_get_" wrapper: a zeroed local, filled by the binding.
Vector3 GetPositionProperty()
{
    Vector3 position{};
    GetPosition(&position);
    return position;
}
} // namespace

// Registrations last for the process, as in the player: "Missing" is never registered, and "Late" only
// here, so it raises only until this test first registered it.
TEST(InternalCallWrappers, AnUnregisteredCallRaisesMissingMethodWithItsSignatureOnEveryCallUntilItIsRegistered)
{
    EXPECT_EQ(kMissingSignature, MissingMethodMessage([] { Missing(4); }));
    EXPECT_EQ(kMissingSignature, MissingMethodMessage([] { Missing(4); })) << "a failure caches nothing";

    if (pravix::ResolveInternalCall(kLateSignature) == nullptr)
    {
        EXPECT_EQ(kLateSignature, MissingMethodMessage([] { Late(4); }));
    }
    pravix::RegisterInternalCall("TessalyEngine.WrapperTests::Late", reinterpret_cast<const void*>(&Twice));
    EXPECT_EQ(8, Late(4));
}

TEST(InternalCallWrappers, TheSignatureFindsTheCallRegisteredUnderItsNameAndValueTypesComeBackWhole)
{
    pravix::RegisterInternalCall("TessalyEngine.Transform::INTERNAL_get_position",
                                 reinterpret_cast<const void*>(&WritePosition));
    const Vector3 position = GetPositionProperty();
    EXPECT_EQ(1.0f, position.x);
    EXPECT_EQ(-2.0f, position.y);
    EXPECT_EQ(3.5f, position.z);
}

// Registering a name again replaces its function in the table; a wrapper that has resolved keeps the
// function it found for the rest of the run.
TEST(InternalCallWrappers, AWrapperResolvesOnceWhileReRegistrationReplacesTheTablesEntry)
{
    pravix::RegisterInternalCall("TessalyEngine.WrapperTests::get_cached", reinterpret_cast<const void*>(&One));
    EXPECT_EQ(1, GetCached());
    pravix::RegisterInternalCall("TessalyEngine.WrapperTests::get_cached", reinterpret_cast<const void*>(&Two));
    EXPECT_EQ(reinterpret_cast<const void*>(&Two), pravix::ResolveInternalCall(kCachedSignature));
    EXPECT_EQ(1, GetCached());
}
