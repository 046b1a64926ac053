#include <gtest/gtest.h>

#include "managed/engine/HostData.h"

namespace
{
// A host's two flags are stored as numbers: set to true they hold 1, and any value but 0 reads as true.
TEST(HostDataTest, FlagsAreNumbersThatReadTrueWhenNotZero)
{
    using TessalyEngine::HostData;
    struct Flag
    {
        const char* name;
        int32_t HostData::*field;
        bool (HostData::*get)() const;
        void (HostData::*set)(bool);
    };
    const Flag flags[] = {
        {"natAssisted", &HostData::m_NatAssisted, &HostData::GetNatAssisted, &HostData::SetNatAssisted},
        {"passwordProtected", &HostData::m_PasswordProtected, &HostData::GetPasswordProtected,
         &HostData::SetPasswordProtected},
    };
    for (const Flag& flag : flags)
    {
        pravix::Ref<HostData> host = pravix::New<HostData>();
        EXPECT_FALSE((host.Get()->*flag.get)()) << flag.name;
        (host.Get()->*flag.set)(true);
        EXPECT_EQ(1, host.Get()->*flag.field) << flag.name;
        EXPECT_TRUE((host.Get()->*flag.get)()) << flag.name;
        host.Get()->*flag.field = 7;
        EXPECT_TRUE((host.Get()->*flag.get)()) << flag.name;
        (host.Get()->*flag.set)(false);
        EXPECT_EQ(0, host.Get()->*flag.field) << flag.name;
    }
    pravix::Ref<HostData> host = pravix::New<HostData>();
    EXPECT_EQ(nullptr, host->GetGameName());
    EXPECT_EQ(nullptr, host->GetIpAddresses());
    EXPECT_EQ(0, host->GetPort());
}
} // namespace
