#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Renderer.h"
#include "managed/game/screens/ColorSpinActions.h"

namespace Game
{
// A player of the local join scene driven by a colour-spin action set: its colour shows which colour action
// is held and it turns with the set's stick. Unbound it shows a translucent white and stays still.
class ActionColorPlayer : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ActionColorPlayer, TessalyEngine::PravixBehaviour)
public:
    ActionColorPlayer() = default;

    // Caches the renderer before the first update.
    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Update);
    // Detaches the player's own set, never the shared keyboard one.
    PRAVIX_MESSAGE(void, OnDestroy);
    ColorSpinActions* GetBoundActions() const { return BoundActions; }
    void SetBoundActions(ColorSpinActions* actions) { BoundActions = actions; }
    // Detaches the player's own set and unbinds it.
    void ReleaseBoundActions();
    // The first held of green, red, blue and yellow, else white.
    TessalyEngine::Color ColorFromActions();

    PRAVIX_FIELD(BoundActions, pravix::kFieldPublic, pravix::Ref<ColorSpinActions>);
    PRAVIX_FIELD(BodyRenderer, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Renderer>);

private:
    void DetachOwnActions();
};
} // namespace Game
