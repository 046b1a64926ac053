#include <gtest/gtest.h>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameCenterPlatform.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/SocialFacade.h"
#include "managed/engine/Texture2D.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/AchievementReporter.h"

namespace Game
{
namespace
{
using TessalyEngine::PlayerPrefs;
using TessalyEngine::SocialPlatforms::SocialFacade;

bool s_SignInDone = false;

// A battle's first frame signs the player in to Game Center for its achievements.
TEST(GameCenterSignIn, TheSignedInPlayerHasAnImageOfTheEngine)
{
    GameTestWorld world;
    s_SignInDone = false;
    SocialFacade::GetLocalUser()->Authenticate(
        TessalyEngine::SocialPlatforms::GameCenter::BoolCallback::Create([](bool) { s_SignInDone = true; }));
    ASSERT_TRUE(world.StepUntil([] { return s_SignInDone; }, 50));
    auto* image = pravix::As<TessalyEngine::Texture2D>(SocialFacade::GetLocalUser()->m_Image.Get());
    ASSERT_NE(image, nullptr) << "the placeholder image of a player without a photo";
    EXPECT_EQ(image->GetWidth(), 76);
    EXPECT_EQ(image->GetHeight(), 76);
}

// The sign-in the reporter asks for can finish after the reporter is gone, as when the game quits to a new
// run before Game Center answers.
TEST(GameCenterSignIn, ASignInThatFinishesAfterTheReporterIsGoneIsRemembered)
{
    GameTestWorld world;
    PlayerPrefs::DeleteKey(AchievementReporter::DeclinedKey());
    PlayerPrefs::DeleteKey(AchievementReporter::AuthenticatedKey());
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Achievements"));
    holder->AddComponent<AchievementReporter>();
    world.Step();
    TessalyEngine::Object::DestroyImmediate(holder);
    ASSERT_TRUE(world.StepUntil([] { return PlayerPrefs::HasKey(AchievementReporter::AuthenticatedKey()); }, 50));
    EXPECT_EQ(PlayerPrefs::GetInt(AchievementReporter::AuthenticatedKey(), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(AchievementReporter::DeclinedKey(), 1), 0);
}
} // namespace
} // namespace Game
