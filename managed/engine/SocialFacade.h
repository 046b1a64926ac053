#pragma once
#include "managed/engine/GameCenterPlatform.h"

// What scripts call: every operation goes to the one platform made on first use and kept for the run.
namespace TessalyEngine::SocialPlatforms
{
class SocialFacade : public pravix::Object
{
    PRAVIX_OBJECT(SocialFacade, pravix::Object)
public:
    SocialFacade() = delete;

    static GameCenter::GameCenterPlatform* GetActivePlatform();
    static GameCenter::GameCenterPlatform* GetActive() { return GetActivePlatform(); }
    static LocalUser* GetLocalUser() { return GetActivePlatform()->GetLocalUser(); }
    static void ReportProgress(pravix::String* id, double percent, GameCenter::BoolCallback* callback)
    {
        GetActivePlatform()->ReportProgress(id, percent, callback);
    }
    static void LoadAchievementDescriptions(GameCenter::DescriptionsCallback* callback)
    {
        GetActivePlatform()->LoadAchievementDescriptions(callback);
    }
    static void ShowAchievementsUI() { GetActivePlatform()->ShowAchievementsUI(); }

    static inline pravix::Ref<GameCenter::GameCenterPlatform> s_Platform;

private:
    static GameCenter::GameCenterPlatform* SelectPlatform();
};
} // namespace TessalyEngine::SocialPlatforms
