#include "Runtime/Bindings/TextAssetBindings.h"

#include "Runtime/Bindings/BindingArrays.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Serialize/Assets/TextAsset.h"

pravix::String* TextAssetGetText(pravix::Object* self)
{
    return NewManagedString(NativeObjectOrThrow<TextAsset>(&self)->GetScript().c_str());
}

pravix::Object* TextAssetGetBytes(pravix::Object* self)
{
    const EngineString& script = NativeObjectOrThrow<TextAsset>(&self)->GetScript();
    return NewManagedByteArray(script.data(), script.size());
}
