#include "Runtime/Bindings/LayerMaskBindings.h"

#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Pravix/ManagedStringConversion.h"

int32_t LayerMaskNameToLayer(pravix::String* name)
{
    const TagManager* tags = TagManagerInstance();
    if (tags == nullptr)
        return -1;
    const EngineString utf8 = ManagedStringToUTF8(name);
    return tags->StringToLayer(utf8.c_str());
}
