#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Classes/Services/GameCenterInternalCalls.h"
#include "Classes/Services/NotificationInternalCalls.h"
#include "Platform/Pravix/InternalCalls.h"
#include "managed/engine/InternalCallWrappers.h"

namespace
{
struct ListedCall
{
    const char* registeredName;
    const char* signature;
};

#define SERVICE_LISTED_CALL(function, klass, member, parameters, type)                                                 \
    ListedCall{klass "::" member, TessalyEngine::InternalCalls::function.Signature()},
const ListedCall kListedCalls[] = {TESSALY_SERVICE_INTERNAL_CALLS(SERVICE_LISTED_CALL)};
#undef SERVICE_LISTED_CALL

// The shell's registrations and the wrappers' signature strings come from one list: each signature is
// the registered name and a parameter list, and finds the function registered under that name.
TEST(ServiceInternalCalls, EveryListedSignatureResolvesToTheShellsRegistration)
{
    RegisterGameCenterInternalCalls();
    RegisterNotificationInternalCalls();
    for (const ListedCall& call : kListedCalls)
    {
        const std::string signature = call.signature;
        EXPECT_EQ(0u, signature.find(std::string(call.registeredName) + "(")) << signature;
        EXPECT_EQ(')', signature.back()) << signature;
        EXPECT_EQ(nullptr, std::strchr(call.signature, ' ')) << signature;
        EXPECT_NE(nullptr, pravix::ResolveInternalCall(call.signature)) << signature;
        EXPECT_EQ(pravix::ResolveInternalCall(call.registeredName), pravix::ResolveInternalCall(call.signature))
            << signature;
    }
}
} // namespace
