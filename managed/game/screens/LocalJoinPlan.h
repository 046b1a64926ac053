#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Component.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Renderer.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"

namespace Game
{
// The plan both forms of the local join scene follow, whatever binds a player to its input: the spawn points
// and the limit of four, where a player is placed when it joins and gives its place back when it leaves, the
// count and hint labels, and how a bound player shows its colour and turns. Main thread only.
class LocalJoinPlan
{
public:
    using PointList = pravix::List<TessalyEngine::Vector3>;

    static constexpr int32_t MaxJoinedPlayers = 4;
    static constexpr float kTurnDegreesPerSecond = 500.0f;

    static constexpr pravix::TextConstant<"Players: "> PlayerCountPrefix{};
    static constexpr pravix::TextConstant<" / "> PlayerCountSeparator{};

    // The four corners a player joins at, in joining order.
    static PointList* NewSpawnPoints();

    // With fewer than four joined: takes the first spawn point and clones the template there, else none and
    // the points stay as they are.
    static TessalyEngine::GameObject* CloneAtNextPoint(TessalyEngine::GameObject* playerTemplate,
                                                       PointList* spawnPoints, int32_t joinedCount);

    // The player's place goes to the front of the spawn points, so the next to join stands where it stood, and
    // the player leaves the joined list.
    template <class Player>
    static void GiveBackPlace(PointList* spawnPoints, pravix::List<pravix::Ref<Player>>* joined, Player* player)
    {
        spawnPoints->Insert(0, player->GetTransform()->GetPosition());
        const int32_t at = joined->IndexOf(player);
        if (at >= 0)
            joined->RemoveAt(at);
    }

    // The first joined player the test holds for, the entry count taken once before the walk.
    template <class Player, class Test> static Player* FirstJoined(pravix::List<pravix::Ref<Player>>* joined, Test test)
    {
        const int32_t count = joined->Count();
        for (int32_t i = 0; i < count; i++)
            if (test((*joined)[i].Get()))
                return (*joined)[i];
        return nullptr;
    }

    // The count label always; the hint while a place is free.
    static void DrawLabels(int32_t joinedCount, pravix::String* hint);

    // The first held of green, red, blue and yellow, else white.
    static TessalyEngine::Color ColorOfFirstHeld(const bool (&held)[4]);
    // A player with nothing bound shows a translucent white and stays still.
    static void ShowUnbound(TessalyEngine::Renderer* body);
    // Shows the colour and turns the player about the world's down and right axes, a full stick at
    // kTurnDegreesPerSecond on each.
    static void ShowAndTurn(TessalyEngine::Component* player, TessalyEngine::Renderer* body, TessalyEngine::Color color,
                            float x, float y);
};
} // namespace Game
