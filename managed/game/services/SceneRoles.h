#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The names of the scenes the menus tell apart by their role.
class SceneRoles
{
public:
    SceneRoles() = delete;

    static constexpr pravix::TextConstant<"Title"> TitleScene{};
    static constexpr pravix::TextConstant<"Menu"> HubScene{};
    // The hub's options, which the hub opens as a scene of their own.
    static constexpr pravix::TextConstant<"Options"> HubOptionsScene{};
    static constexpr pravix::TextConstant<"Battle"> BattleScene{};
    static constexpr pravix::TextConstant<"Results"> AfterBattleScene{};
    static constexpr pravix::TextConstant<"Story"> StoryScene{};

    // The active scene's name.
    static pravix::String* ActiveScene();
    static bool IsActive(pravix::String* role);
};
} // namespace Game
