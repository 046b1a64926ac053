#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Component.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteTexture.h"

namespace Game
{
// Game.LayoutBackdrop: a board layout's animated backdrop, which the director begins and stops. While it
// runs its texture scrolls up by 0.025 of its height a frame, and its children show one after another,
// each for its TimedChild's show time. Stopping leaves only the default children shown.
class LayoutBackdrop : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LayoutBackdrop, TessalyEngine::PravixBehaviour)
public:
    using ChildList = pravix::List<pravix::Ref<TessalyEngine::Component>>;

    LayoutBackdrop();

    PRAVIX_MESSAGE(void, Awake);
    // Each round starts the next by name, so stopping by name ends the routine.
    PRAVIX_MESSAGE(pravix::Routine, ScrollRoutine);
    PRAVIX_MESSAGE(pravix::Routine, CycleRoutine);

    void Begin();
    void Stop();
    void ResetChildren();

    // The name of the children that stay shown when the backdrop stops.
    static constexpr pravix::TextConstant<"Default"> DefaultChildName{};

    PRAVIX_FIELD(children, pravix::kFieldPublic, pravix::Ref<ChildList>);
    PRAVIX_FIELD(defaultChild, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(texture, pravix::kFieldPublic, pravix::Ref<KiteTexture>);
};
} // namespace Game
