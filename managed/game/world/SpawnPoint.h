#pragma once
#include <cstdint>
#include <optional>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class GridUnit;

// A named point of a board where units come into the battle: its cell, the places a spawned unit stands
// (the first is where it appears), its kind flags, and a portal that may open and close around a spawn.
// Main thread only.
class SpawnPoint : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpawnPoint, TessalyEngine::PravixBehaviour)
public:
    SpawnPoint();

    // Points with either flag never show their portal.
    static constexpr int32_t kHiddenFlagA = 2;
    static constexpr int32_t kHiddenFlagB = 4;

    // Brings the spawned unit in: it takes the point's cell and its view shows again. A point that carries a
    // Route walks the unit in along it instead, to the free cell nearest the destination or the route's start.
    pravix::Routine MakeEntryRoutine(GridUnit* unit, std::optional<TessalyEngine::Vector2> face, bool flag);
    // Whether the portal may show: a portal object, and neither hiding flag.
    bool ShowsPortal();

    TessalyEngine::Vector2 gridPosition;
    pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Transform>>> standPoints;
    // The first is the point's kind.
    pravix::Ref<pravix::List<int32_t>> flags;
    pravix::Ref<TessalyEngine::GameObject> portal;
    bool closeAfter = false;
    // The point forgets its portal once it has opened.
    bool releasePortal = false;
    int32_t entryByte = 0;
};
} // namespace Game
