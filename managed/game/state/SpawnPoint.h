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

    PRAVIX_FIELD(gridPosition, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(standPoints, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Transform>>>);
    // The first is the point's kind.
    PRAVIX_FIELD(flags, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(portal, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(closeAfter, pravix::kFieldPublic, bool) = false;
    // The point forgets its portal once it has opened.
    PRAVIX_FIELD(releasePortal, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(entryByte, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
