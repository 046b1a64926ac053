#include "managed/engine/GUILayer.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/GUIElement.h"
#include "managed/engine/InternalCalls/GUILayerCalls.h"

ENGINE_CLASS(GUILayer, TessalyEngine::Behaviour) {}

namespace TessalyEngine
{
GUIElement* GUILayer::HitTest(Vector3 screenPosition)
{
    return pravix::Cast<GUIElement>(InternalCalls::GUILayerHitTest(this, &screenPosition));
}
} // namespace TessalyEngine
