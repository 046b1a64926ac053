#include "Runtime/Physics/RendererSizing.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/RendererBounds.h"
#include "Runtime/Transform/RendererService.h"
#include "Runtime/Transform/Transform.h"

RendererSizing GetRendererSizing(GameObject* gameObject)
{
    RendererSizing sizing;
    sizing.hasBounds = GetRendererBoundsInTransformSpace(gameObject, sizing.bounds);
    if (!sizing.hasBounds)
        return sizing;
    // Bounds were found, so the service and the renderer exist.
    RendererService& service = *GetRendererService();
    Tessaly::Component& renderer = *gameObject->GetComponentOfType(*service.GetRendererType());
    sizing.staticallyCombined = service.GetEffectiveTransform(renderer) != gameObject->FindTransform();
    return sizing;
}
