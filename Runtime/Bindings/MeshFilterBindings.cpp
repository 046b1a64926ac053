#include "Runtime/Bindings/MeshFilterBindings.h"

#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/MeshFilter.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

pravix::Object* MeshFilterGetMesh(pravix::Object* self)
{
    MeshFilter& filter = *NativeObjectOrThrow<MeshFilter>(&self);
    return static_cast<pravix::Object*>(GetOrCreateManagedWrapper(filter.GetInstantiatedMesh()));
}

void MeshFilterSetMesh(pravix::Object* self, pravix::Object* mesh)
{
    MeshFilter& filter = *NativeObjectOrThrow<MeshFilter>(&self);
    filter.SetMesh(ManagedObjectInstanceID(mesh));
}
