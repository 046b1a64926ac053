#include "Runtime/Bindings/GUILayerBindings.h"

#include "Runtime/Camera/GUILayer/GUIElement.h"
#include "Runtime/Camera/GUILayer/GUILayer.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

pravix::Object* GUILayerHitTest(pravix::Object* self, TessalyEngine::Vector3* position)
{
    const GUILayer& layer = *NativeObjectOrThrow<GUILayer>(&self);
    GUIElement* element = layer.HitTest(Vector2f(position->x, position->y));
    return static_cast<pravix::Object*>(GetOrCreateManagedWrapper(element));
}
