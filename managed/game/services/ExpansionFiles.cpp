#include "managed/game/services/ExpansionFiles.h"

#include "Platform/Pravix/Exceptions.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(ExpansionFiles, pravix::Object)
{
    using Game::ExpansionFiles;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
    c.StaticField("s_PlayerClass", &ExpansionFiles::s_PlayerClass, pravix::kFieldPrivate);
    c.StaticField("s_EnvironmentClass", &ExpansionFiles::s_EnvironmentClass, pravix::kFieldPrivate);
    c.StaticField("s_PlayerClassLooked", &ExpansionFiles::s_PlayerClassLooked, pravix::kFieldPrivate);
}

namespace Game
{
bool ExpansionFiles::IsAvailable()
{
    if (!s_PlayerClassLooked)
    {
        s_PlayerClassLooked = true;
        // The bridge refuses a handle of a class it cannot find, which here means no class behind it.
        try
        {
            s_PlayerClass = pravix::NewObject<TessalyEngine::JavaClassHandle>(PlayerClassName());
        }
        catch (pravix::Exception*)
        {
            s_PlayerClass = nullptr;
        }
    }
    return s_PlayerClass != nullptr && s_PlayerClass->GetRawClass() != 0;
}

void ExpansionFiles::Init()
{
    if (IsAvailable())
        s_EnvironmentClass = pravix::NewObject<TessalyEngine::JavaClassHandle>(EnvironmentClassName());
}
} // namespace Game
