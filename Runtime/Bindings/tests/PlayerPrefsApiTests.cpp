#include <gtest/gtest.h>

#include <string>

#include "Runtime/Bindings/tests/ApplicationServicesTestSupport.h"
#include "managed/engine/PlayerPrefs.h"

namespace
{
using TessalyEngine::PlayerPrefs;

class PlayerPrefsApi : public ApplicationServicesTest
{
};
} // namespace

TEST_F(PlayerPrefsApi, EachGetterReadsOnlyItsOwnKindAndFallsBackToItsDefault)
{
    PlayerPrefs::SetInt(pravix::Str("count"), 3);
    PlayerPrefs::SetFloat(pravix::Str("volume"), 0.5f);
    PlayerPrefs::SetString(pravix::Str("name"), pravix::Str("Ad\xC3\xA8le"));
    EXPECT_EQ(PlayerPrefs::GetInt(pravix::Str("count"), 0), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat(pravix::Str("count"), 1.5f), 1.5f) << "an integer is not converted";
    EXPECT_EQ(PlayerPrefs::GetInt(pravix::Str("volume"), 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat(pravix::Str("volume"), 0.0f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString(pravix::Str("name"))->ToUTF8(), "Ad\xC3\xA8le");
    EXPECT_EQ(PlayerPrefs::GetString(pravix::Str("count"), pravix::Str("none"))->ToUTF8(), "none");

    EXPECT_EQ(PlayerPrefs::GetInt(pravix::Str("missing")), 0);
    pravix::String* missing = PlayerPrefs::GetString(pravix::Str("missing"));
    ASSERT_NE(missing, nullptr) << "the empty text, not null";
    EXPECT_EQ(missing->Length(), 0);

    // The last write decides the kind.
    PlayerPrefs::SetString(pravix::Str("count"), pravix::Str("three"));
    EXPECT_EQ(PlayerPrefs::GetInt(pravix::Str("count"), -1), -1);
}

TEST_F(PlayerPrefsApi, KeysAreDeletedSavedAndANullKeyIsTheEmptyOne)
{
    PlayerPrefs::SetInt(pravix::Str("level"), 4);
    EXPECT_TRUE(PlayerPrefs::HasKey(pravix::Str("level")));
    PlayerPrefs::DeleteKey(pravix::Str("level"));
    PlayerPrefs::DeleteKey(pravix::Str("never set"));
    EXPECT_FALSE(PlayerPrefs::HasKey(pravix::Str("level")));

    PlayerPrefs::SetInt(nullptr, 9);
    EXPECT_EQ(PlayerPrefs::GetInt(pravix::Str(""), 0), 9);
    PlayerPrefs::Save();
    EXPECT_EQ(m_Platform.saves, 1);
}

TEST_F(PlayerPrefsApi, AValueTheStoreRefusesRaisesPlayerPrefsException)
{
    m_Platform.refuseWrites = true;
    for (const auto& set :
         {+[] { PlayerPrefs::SetInt(pravix::Str("k"), 1); }, +[] { PlayerPrefs::SetFloat(pravix::Str("k"), 1.0f); },
          +[] { PlayerPrefs::SetString(pravix::Str("k"), pravix::Str("v")); }})
    {
        const std::string outcome = ManagedOutcome(
            [&]
            {
                set();
                return std::string("stored");
            });
        EXPECT_EQ(outcome.rfind("PlayerPrefsException: ", 0), 0u) << outcome;
    }
    EXPECT_FALSE(PlayerPrefs::HasKey(pravix::Str("k")));
}
