#include "Runtime/Bindings/GUITextBindings.h"

#include "Runtime/Camera/GUILayer/GUIText.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Shaders/Material.h"

pravix::Object* GUITextGetMaterial(pravix::Object* self)
{
    Material* material = NativeObjectOrThrow<GUIText>(&self)->GetMaterial();
    return material != nullptr ? static_cast<pravix::Object*>(GetOrCreateManagedWrapper(material)) : nullptr;
}
