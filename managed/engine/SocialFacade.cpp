#include "managed/engine/SocialFacade.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS_NAMED(TessalyEngine::SocialPlatforms::SocialFacade, pravix::Object, "TessalyEngine.SocialPlatforms",
                   "SocialFacade")
{
    using TessalyEngine::SocialPlatforms::SocialFacade;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.StaticField("s_Platform", &SocialFacade::s_Platform, pravix::kFieldPrivate);
}

namespace TessalyEngine::SocialPlatforms
{
GameCenter::GameCenterPlatform* SocialFacade::GetActivePlatform()
{
    if (s_Platform == nullptr)
        s_Platform = SelectPlatform();
    return s_Platform.Get();
}

GameCenter::GameCenterPlatform* SocialFacade::SelectPlatform()
{
    return pravix::New<GameCenter::GameCenterPlatform>().Get();
}
} // namespace TessalyEngine::SocialPlatforms
