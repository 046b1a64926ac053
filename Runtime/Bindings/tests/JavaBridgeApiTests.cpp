#include <gtest/gtest.h>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "managed/engine/AndroidJNI.h"
#include "managed/engine/GuardedJni.h"

using TessalyEngine::AndroidJNI;
using TessalyEngine::GuardedJni;
using TessalyEngine::jvalue;

// Without a Java virtual machine every reference, id and number comes back zero and every text or array
// null, and the calls that only act raise nothing.
TEST(JavaBridgeCalls, EveryOperationAnswersZeroWithoutAJavaVirtualMachine)
{
    RegisterAllInternalCalls();
    pravix::Ref<pravix::Array<jvalue>> args = pravix::Array<jvalue>::New(1);
    EXPECT_EQ(0, AndroidJNI::FindClass(pravix::Str("java/lang/String")));
    EXPECT_EQ(0, AndroidJNI::ExceptionOccurred());
    EXPECT_EQ(0, AndroidJNI::GetMethodID(7, pravix::Str("length"), pravix::Str("()I")));
    EXPECT_EQ(0, AndroidJNI::NewObject(7, 8, args));
    EXPECT_EQ(0, AndroidJNI::CallStaticObjectMethod(7, 8, args));
    EXPECT_EQ(0, AndroidJNI::GetObjectArrayElement(7, 0));
    EXPECT_EQ(0, AndroidJNI::ToIntArray(pravix::Array<int32_t>::From({1, 2})));
    EXPECT_EQ(0, AndroidJNI::GetArrayLength(7));
    EXPECT_EQ(0, AndroidJNI::CallIntMethod(7, 8, args));
    EXPECT_EQ(0, AndroidJNI::GetStaticLongField(7, 8));
    EXPECT_FALSE(AndroidJNI::CallStaticBooleanMethod(7, 8, args));
    EXPECT_EQ(u'\0', AndroidJNI::GetCharField(7, 8));
    EXPECT_EQ(0.0, AndroidJNI::CallDoubleMethod(7, 8, args));
    EXPECT_EQ(nullptr, AndroidJNI::GetStringUTFChars(7));
    EXPECT_EQ(nullptr, AndroidJNI::CallStringMethod(7, 8, args));
    EXPECT_EQ(nullptr, AndroidJNI::FromByteArray(7));
    AndroidJNI::SetStaticStringField(7, 8, pravix::Str("x"));
    AndroidJNI::CallVoidMethod(7, 8, nullptr);
    AndroidJNI::ExceptionClear();
}

namespace
{
int g_LocalDeletions = 0;
void CountLocalDeletion(intptr_t)
{
    g_LocalDeletions++;
}
} // namespace

// The guarded calls check for a pending Java exception after each call; none is ever pending here, and a
// zero reference is never handed to the deletion.
TEST(JavaBridgeCalls, GuardedCallsAnswerZeroAndDeleteOnlyRealReferences)
{
    RegisterAllInternalCalls();
    EXPECT_EQ(0, GuardedJni::FindClass(pravix::Str("java/lang/Object")));
    EXPECT_EQ(0, GuardedJni::GetArrayLength(0));
    EXPECT_EQ(nullptr, GuardedJni::GetStringUTFChars(0));
    EXPECT_EQ(0, GuardedJni::CallStaticIntMethod(0, 0, pravix::Array<jvalue>::New(0)));
    GuardedJni::SetStaticDoubleField(0, 0, 1.5);

    pravix::RegisterInternalCall("TessalyEngine.AndroidJNI::DeleteLocalRef",
                                 reinterpret_cast<const void*>(&CountLocalDeletion));
    g_LocalDeletions = 0;
    GuardedJni::DeleteLocalRef(0);
    EXPECT_EQ(0, g_LocalDeletions);
    GuardedJni::DeleteLocalRef(5);
    EXPECT_EQ(1, g_LocalDeletions);
    RegisterAllInternalCalls();
}
