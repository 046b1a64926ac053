#include "managed/engine/GUILayer.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/GUIElement.h"
#include "managed/engine/InternalCalls/GUILayerCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::GUILayer, TessalyEngine::Behaviour, "TessalyEngine.dll", "TessalyEngine", "GUILayer")
{
}

namespace TessalyEngine
{
GUIElement* GUILayer::HitTest(Vector3 screenPosition)
{
    return pravix::Cast<GUIElement>(InternalCalls::GUILayerHitTest(this, &screenPosition));
}
} // namespace TessalyEngine
