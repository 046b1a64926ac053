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
inline constexpr pravix::TextConstant<"route_dash"> DashSound{};
inline constexpr pravix::TextConstant<"charge"> DashAnimationSideOne{};
inline constexpr pravix::TextConstant<"dash"> DashAnimationOther{};
inline constexpr pravix::TextConstant<"dash_end"> DashEndAnimation{};
inline constexpr pravix::TextConstant<"dust"> DustEffect{};
inline constexpr pravix::TextConstant<"crawl"> CrawlAnimation{};
inline constexpr pravix::TextConstant<"warp"> WarpEffect{};
inline constexpr pravix::TextConstant<"route_warp"> WarpSound{};
inline constexpr pravix::TextConstant<"gate"> GateEffectPrefix{};
inline constexpr pravix::TextConstant<"route_gate_1"> GateSound1{};
inline constexpr pravix::TextConstant<"route_gate_2"> GateSound2{};
inline constexpr pravix::TextConstant<"special-"> SpecialSpritePrefix{};
inline constexpr pravix::TextConstant<"_arrive_00"> SpecialSpriteSuffix{};
inline constexpr pravix::TextConstant<"arrive"> SpecialAnimation{};
inline constexpr pravix::TextConstant<"appear"> AppearAnimation{};
inline constexpr pravix::TextConstant<"appear_flash"> AppearEffect{};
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
