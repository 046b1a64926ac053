#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropContainer.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropRoot.h"

GAME_CLASS(KiteDragAndDropContainer, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Drag and Drop Container");
}

GAME_CLASS(KiteDragAndDropRoot, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Drag and Drop Root");
}
