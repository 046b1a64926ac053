#include "Runtime/Bindings/ScriptEventBindings.h"

#include <string>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"

namespace scripteventbindingdetail
{
// Where the asset bundle file system mounts the files of every loaded bundle.
constexpr const char* kAssetBundlePathPrefix = "archive:/";
} // namespace scripteventbindingdetail

bool ScriptEventBaseIsLoadedFromAssetBundle(pravix::Object* target)
{
    Object* native = ManagedObjectGetNative(target);
    PersistentManager* files = PersistentManagerInstance();
    if (native == nullptr || files == nullptr)
        return false;
    SerializedObjectIdentifier identifier;
    if (!files->InstanceIDToSerializedObjectIdentifier(native->GetInstanceID(), identifier) ||
        identifier.serializedFileIndex < 0)
        return false;
    return files->PathIDToPathName(identifier.serializedFileIndex)
               .rfind(scripteventbindingdetail::kAssetBundlePathPrefix, 0) == 0;
}
