#include "Runtime/Bindings/RendererBindings.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Shaders/Material.h"

namespace
{
Renderer& RendererReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<Renderer>(&self);
}

pravix::Object* InstantiatedMaterial(Renderer& renderer, int slot)
{
    return static_cast<pravix::Object*>(
        GetOrCreateManagedWrapper(renderer.GetInstantiatedMaterial(slot, kMaterialInstanceNone)));
}
} // namespace

pravix::Object* RendererGetMaterial(pravix::Object* self)
{
    return InstantiatedMaterial(RendererReceiver(self), 0);
}

pravix::Object* RendererGetSharedMaterial(pravix::Object* self)
{
    Renderer& renderer = RendererReceiver(self);
    if (renderer.GetMaterialCount() == 0)
        return nullptr;
    return static_cast<pravix::Object*>(
        GetOrCreateManagedWrapper(PPtr<Material>(renderer.GetMaterialID(0)).Dereference()));
}

void RendererSetSharedMaterial(pravix::Object* self, pravix::Object* material)
{
    Renderer& renderer = RendererReceiver(self);
    if (renderer.GetMaterialCount() < 1)
        renderer.SetMaterialCount(1);
    renderer.SetMaterialID(ManagedObjectInstanceID(material), 0);
}

pravix::Object* RendererGetMaterials(pravix::Object* self)
{
    Renderer& renderer = RendererReceiver(self);
    const ScriptingManager* scripting = ScriptingManagerInstance();
    ManagedClassHandle elementClass =
        scripting != nullptr ? scripting->ClassForNativeType(Material::GetStaticTypeRecord()) : nullptr;
    const int count = renderer.GetMaterialCount();
    auto* array = static_cast<pravix::Object*>(NewManagedArray(elementClass, sizeof(void*), count));
    for (int i = 0; i < count; i++)
        ManagedArraySetReference(array, i, InstantiatedMaterial(renderer, i));
    return array;
}

void RendererSetSharedMaterials(pravix::Object* self, pravix::Object* materials)
{
    Renderer& renderer = RendererReceiver(self);
    if (materials == nullptr)
        RaiseManagedNullReferenceException("material array is null");
    const int32_t count = ManagedArrayLength(materials);
    renderer.SetMaterialCount(count);
    for (int32_t i = 0; i < count; i++)
        renderer.SetMaterialID(ManagedObjectInstanceID(ManagedArrayGetReference(materials, i)), i);
}

pravix::String* RendererGetSortingLayerName(pravix::Object* self)
{
    const LabelledString name = RendererReceiver(self).GetSortingLayerName();
    return static_cast<pravix::String*>(ManagedStringNewLength(name.data(), name.size()));
}

void RendererSetSortingLayerName(pravix::Object* self, pravix::String* name)
{
    Renderer& renderer = RendererReceiver(self);
    renderer.SetSortingLayerName(StringArgumentToUTF8(name).c_str());
}

int32_t RendererGetSortingLayerID(pravix::Object* self)
{
    return RendererReceiver(self).GetSortingLayerID();
}

int32_t RendererGetSortingOrder(pravix::Object* self)
{
    return RendererReceiver(self).GetSortingOrder();
}

void RendererSetSortingOrder(pravix::Object* self, int32_t order)
{
    RendererReceiver(self).SetSortingOrder(static_cast<int16_t>(order));
}
