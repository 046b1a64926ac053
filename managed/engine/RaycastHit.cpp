#include "managed/engine/RaycastHit.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::RaycastHit, "TessalyEngine.dll", "TessalyEngine", "RaycastHit") {}
PRAVIX_DEFINE_ENUM(TessalyEngine::QueryTriggerInteraction, "TessalyEngine.dll", "TessalyEngine",
                   "QueryTriggerInteraction")
{
    c.Literal("UseGlobal", TessalyEngine::kQueryTriggerInteractionUseGlobal);
    c.Literal("Ignore", TessalyEngine::kQueryTriggerInteractionIgnore);
    c.Literal("Collide", TessalyEngine::kQueryTriggerInteractionCollide);
}
