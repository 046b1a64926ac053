#include "managed/engine/RaycastHit.h"
#include "managed/engine/EngineClass.h"

ENGINE_VALUE_TYPE(RaycastHit) {}
ENGINE_ENUM(QueryTriggerInteraction)
{
    c.Literal("UseGlobal", TessalyEngine::kQueryTriggerInteractionUseGlobal);
    c.Literal("Ignore", TessalyEngine::kQueryTriggerInteractionIgnore);
    c.Literal("Collide", TessalyEngine::kQueryTriggerInteractionCollide);
}
