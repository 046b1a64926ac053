#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The names of the scenes the menus tell apart by their role.
class SceneRoles
{
public:
    SceneRoles() = delete;

    static pravix::String* TitleScene() { return pravix::Literal<"Title">(); }
    static pravix::String* HubScene() { return pravix::Literal<"Menu">(); }
    // The hub's options, which the hub opens as a scene of their own.
    static pravix::String* HubOptionsScene() { return pravix::Literal<"Options">(); }
    static pravix::String* BattleScene() { return pravix::Literal<"Battle">(); }
    static pravix::String* AfterBattleScene() { return pravix::Literal<"Results">(); }
    static pravix::String* StoryScene() { return pravix::Literal<"Story">(); }

    // The active scene's name.
    static pravix::String* ActiveScene();
    static bool IsActive(pravix::String* role);
};
} // namespace Game
