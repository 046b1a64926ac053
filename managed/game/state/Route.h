#pragma once
#include <cstdint>

#include <optional>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class GridUnit;

// The animations, effects and sounds of the walks on a route.
namespace RouteText
{
inline pravix::String* DashSound()
{
    return pravix::Literal<"route_dash">();
}
inline pravix::String* DashAnimationSideOne()
{
    return pravix::Literal<"charge">();
}
inline pravix::String* DashAnimationOther()
{
    return pravix::Literal<"dash">();
}
inline pravix::String* DashEndAnimation()
{
    return pravix::Literal<"dash_end">();
}
inline pravix::String* DustEffect()
{
    return pravix::Literal<"dust">();
}
inline pravix::String* CrawlAnimation()
{
    return pravix::Literal<"crawl">();
}
inline pravix::String* WarpEffect()
{
    return pravix::Literal<"warp">();
}
inline pravix::String* WarpSound()
{
    return pravix::Literal<"route_warp">();
}
inline pravix::String* GateEffectPrefix()
{
    return pravix::Literal<"gate">();
}
inline pravix::String* GateSound1()
{
    return pravix::Literal<"route_gate_1">();
}
inline pravix::String* GateSound2()
{
    return pravix::Literal<"route_gate_2">();
}
inline pravix::String* SpecialSpritePrefix()
{
    return pravix::Literal<"special-">();
}
inline pravix::String* SpecialSpriteSuffix()
{
    return pravix::Literal<"_arrive_00">();
}
inline pravix::String* SpecialAnimation()
{
    return pravix::Literal<"arrive">();
}
inline pravix::String* AppearAnimation()
{
    return pravix::Literal<"appear">();
}
inline pravix::String* AppearEffect()
{
    return pravix::Literal<"appear_flash">();
}
} // namespace RouteText

// A path on a battle map along its waypoint children, on which scripted units enter and leave the board.
// The walks rewrite modes; RefreshModes restores them from the waypoints. Main thread only.
class Route : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Route, TessalyEngine::PravixBehaviour)
public:
    Route();

    PRAVIX_MESSAGE(void, Awake);
    void RefreshModes();

    // Walks the unit onto the board along the waypoints, each step by its mode, to the free cell nearest
    // the destination (or the start). The first waypoint's mode decides how the unit shows up; a walk
    // that stops at a warp or an appearance shows it there at once. Unless the route passes through, the
    // unit holds its cell from the start of the walk. Started on the route.
    pravix::Routine MakeEnterRoutine(GridUnit* unit, std::optional<TessalyEngine::Vector2> destination,
                                     bool focusCamera);
    // Walks the unit from the free cell nearest the start back along the waypoints, fading out at the first.
    // Each exit appends a walk step to modes, which RefreshModes restores.
    pravix::Routine MakeExitRoutine(GridUnit* unit);

    // The cell units take when an enter walk gets no destination; exit walks begin there.
    PRAVIX_FIELD(start, pravix::kFieldPublic, TessalyEngine::Vector2) = TessalyEngine::Vector2(-1, -1);
    PRAVIX_FIELD(waypoints, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Transform>>>);
    PRAVIX_FIELD(modes, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(assignedObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(enabledFlag, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(releaseFlag, pravix::kFieldPublic, bool) = false;
    // Units walking this route take no cell at its end.
    PRAVIX_FIELD(passThrough, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
