#include <gtest/gtest.h>

#include <string>

#include "Platform/iOS/Bundle.h"
#include "Runtime/CloudServices/ApplicationIdentity.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

namespace
{
using namespace TessalyEngine::CloudWebService;

// A bundle folder of its own; the profile is wrapped in binary bytes as a signed profile is.
class ApplicationIdentity : public ::testing::Test
{
protected:
    ApplicationIdentity() : m_Previous(ios::Bundle::MainBundlePath())
    {
        ios::Bundle::SetMainBundlePath(m_Bundle.Path());
    }
    ~ApplicationIdentity() override { ios::Bundle::SetMainBundlePath(m_Previous); }

    void WriteInfo(const std::string& entries)
    {
        filesystemtest::WriteFileBytes(m_Bundle / ios::Bundle::kInfoFileName,
                                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries +
                                           "</dict></plist>");
    }
    void WriteProfile(const std::string& entries)
    {
        filesystemtest::WriteFileBytes(m_Bundle / "embedded.mobileprovision",
                                       std::string("0\x82\x01\xff\xe9signed", 11) +
                                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                           "<key>Name</key><string>Caf\xe9</string>" +
                                           entries + "</dict></plist>\x00\x01\xa0");
    }

    filesystemtest::TemporaryFolder m_Bundle;
    std::string m_Previous;
};

struct ProfileCase
{
    const char* name;
    const char* entries;
    DistributionKind kind;
    const char* kindName;
    const char* installStore;
};

class ProfileKinds : public ApplicationIdentity, public ::testing::WithParamInterface<ProfileCase>
{
};

TEST_P(ProfileKinds, GiveTheirKindNameAndStore)
{
    const ProfileCase& c = GetParam();
    WriteProfile(c.entries);
    ApplicationInfoRecord storeFirst;
    EXPECT_EQ(storeFirst.GetInstallStore(), c.installStore);
    EXPECT_STREQ(storeFirst.GetDistributionKindName(), c.kindName);
    ApplicationInfoRecord nameFirst;
    EXPECT_STREQ(nameFirst.GetDistributionKindName(), c.kindName);
    EXPECT_EQ(nameFirst.GetInstallStore(), c.installStore);
    EXPECT_EQ(nameFirst.GetDistributionKind(), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileKinds,
    ::testing::Values(
        ProfileCase{"AllDevicesWinsOverTheList",
                    "<key>ProvisionsAllDevices</key><true/><key>ProvisionedDevices</key><array><string>d1</string>"
                    "</array>",
                    kDistributionEnterprise, "enterprise", ""},
        ProfileCase{"EmptyDeviceList", "<key>ProvisionedDevices</key><array/>", kDistributionStore, "store",
                    "Apple Store"},
        ProfileCase{"NoDeviceList", "<key>ProvisionsAllDevices</key><false/>", kDistributionStore, "store",
                    "Apple Store"},
        ProfileCase{"DevicesWithoutDebugging",
                    "<key>ProvisionedDevices</key><array><string>d1</string></array><key>Entitlements</key><dict/>",
                    kDistributionAdHoc, "adhoc", ""},
        ProfileCase{"DevicesWithDebugging",
                    "<key>ProvisionedDevices</key><array><string>d1</string></array><key>Entitlements</key><dict>"
                    "<key>get-task-allow</key><true/></dict>",
                    kDistributionDevRelease, "dev_release", ""},
        ProfileCase{"DamagedList", "<key>ProvisionedDevices</key><array>", kDistributionUndetermined, "", ""}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

TEST_F(ApplicationIdentity, NoProfileIsUndeterminedAndStaysSo)
{
    ApplicationInfoRecord record;
    EXPECT_EQ(record.GetDistributionKind(), kDistributionUndetermined);
    EXPECT_STREQ(record.GetDistributionKindName(), "");
    EXPECT_EQ(record.GetInstallStore(), "");
    // The profile is looked for once per record: one arriving later is not read.
    WriteProfile("");
    EXPECT_EQ(record.GetDistributionKind(), kDistributionUndetermined);
    EXPECT_EQ(ApplicationInfoRecord().GetDistributionKind(), kDistributionStore);
}

TEST_F(ApplicationIdentity, ReadsIdentifierAndVersionFromTheInfoFile)
{
    WriteInfo("<key>CFBundleIdentifier</key><string>org.tessaly.sample</string>"
              "<key>CFBundleVersion</key><string>41</string>");
    ApplicationInfoRecord record;
    EXPECT_EQ(record.GetBundleIdentifier(), "org.tessaly.sample");
    EXPECT_EQ(record.GetApplicationVersion(), "41");

    WriteInfo("<key>CFBundleShortVersionString</key><string>1.2</string><key>CFBundleVersion</key><string>41</string>");
    EXPECT_EQ(ApplicationInfoRecord().GetApplicationVersion(), "1.2");
    // Cached once found.
    EXPECT_EQ(record.GetApplicationVersion(), "41");
}

TEST_F(ApplicationIdentity, ABundleWithoutInfoHasNoIdentity)
{
    ApplicationInfoRecord record;
    EXPECT_EQ(record.GetBundleIdentifier(), "");
    EXPECT_EQ(record.GetApplicationVersion(), "");
    WriteInfo("<key>CFBundleVersion</key><integer>3</integer>");
    EXPECT_EQ(record.GetApplicationVersion(), "");
}
} // namespace
