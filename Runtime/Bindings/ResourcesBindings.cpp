#include "Runtime/Bindings/ResourcesBindings.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scenes/ResourceLoading.h"
#include "Runtime/Scenes/ResourceManager.h"
#include "Runtime/Scenes/UnloadUnusedAssetsOperation.h"
#include "Runtime/Scripting/ComponentQueries.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

namespace resourcesbindingdetail
{
ManagedClassHandle RequestedClass(pravix::Object* type)
{
    ManagedClassHandle klass = ManagedClassFromSystemType(ManagedCheckNotNull(type));
    if (klass == nullptr)
        RaiseManagedNullReferenceException("(null)");
    return klass;
}

// Whether the object's managed counterpart is of the class the script asked for; script objects answer
// with their script class.
ResourceClassFilter ManagedClassFilter(ManagedClassHandle klass)
{
    return [klass](Object& object)
    {
        ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(&object);
        return wrapper != nullptr && ManagedClassIsSubclassOf(ManagedObjectGetClass(wrapper), klass);
    };
}

pravix::Object* NewEngineObjectArray(const dynamic_array<Object*>& objects)
{
    ManagedClassHandle objectClass = GetEngineManagedTypeTable().object;
    ManagedObjectPtr array = NewManagedArray(objectClass, sizeof(void*), static_cast<int64_t>(objects.size()));
    for (size_t i = 0; i < objects.size(); i++)
        ManagedArraySetReference(array, static_cast<int32_t>(i), GetOrCreateManagedWrapper(objects[i]));
    return array;
}

// A loaded procedural material hands its textures over computed.
void WaitForProceduralTextures()
{
    if (SubstanceSystemService* substance = GetSubstanceSystemService())
        substance->WaitForCompletion();
}
} // namespace resourcesbindingdetail

pravix::Object* ResourcesFindObjectsOfTypeAll(pravix::Object* type)
{
    return FindAllObjectsOfType(type, kFindObjectsIncludingHidden);
}

pravix::Object* ResourcesLoad(pravix::String* path, pravix::Object* type)
{
    ManagedClassHandle klass = resourcesbindingdetail::RequestedClass(type);
    Object* found =
        LoadResourceByPath(StringArgumentToUTF8(path).c_str(), resourcesbindingdetail::ManagedClassFilter(klass));
    resourcesbindingdetail::WaitForProceduralTextures();
    return found != nullptr ? GetOrCreateManagedWrapper(found) : nullptr;
}

pravix::Object* ResourcesLoadAll(pravix::String* path, pravix::Object* type)
{
    if (path == nullptr)
        RaiseManagedArgumentException("Input path is null.");
    ManagedClassHandle klass = resourcesbindingdetail::RequestedClass(type);
    dynamic_array<Object*> found(kMemTempAlloc);
    LoadAllResourcesByPath(StringArgumentToUTF8(path).c_str(), resourcesbindingdetail::ManagedClassFilter(klass),
                           found);
    resourcesbindingdetail::WaitForProceduralTextures();
    return resourcesbindingdetail::NewEngineObjectArray(found);
}

pravix::Object* ResourcesGetBuiltinResource(pravix::Object* type, pravix::String* path)
{
    ManagedClassHandle klass = resourcesbindingdetail::RequestedClass(type);
    const EngineString name = StringArgumentToUTF8(path);
    if (name.empty())
        RaiseManagedArgumentException("Invalid path");
    const ClassTypeRecord* nativeType = GetEngineTypeForManagedClass(klass);
    if (nativeType == nullptr)
        return nullptr;
    Object* found = ResourceManager::FindBuiltinAsset(*nativeType, name.c_str());
    if (found == nullptr)
        return nullptr;
    ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(found);
    return wrapper != nullptr && ManagedClassIsSubclassOf(ManagedObjectGetClass(wrapper), klass) ? wrapper : nullptr;
}

pravix::Object* ResourcesUnloadUnusedAssets()
{
    return NewManagedAsyncOperation(CreateUnloadUnusedAssetsOperation(true));
}
