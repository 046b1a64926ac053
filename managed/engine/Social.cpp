#include "managed/engine/Social.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::SocialPlatforms::Social, pravix::Object, "TessalyEngine.dll",
                    "TessalyEngine.SocialPlatforms", "Social")
{
    using TessalyEngine::SocialPlatforms::Social;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.StaticField("s_Platform", &Social::s_Platform, pravix::kFieldPrivate);
}

namespace TessalyEngine::SocialPlatforms
{
GameCenter::GameCenterPlatform* Social::GetActivePlatform()
{
    if (s_Platform == nullptr)
        s_Platform = SelectPlatform();
    return s_Platform.Get();
}

GameCenter::GameCenterPlatform* Social::SelectPlatform()
{
    return pravix::New<GameCenter::GameCenterPlatform>().Get();
}
} // namespace TessalyEngine::SocialPlatforms
