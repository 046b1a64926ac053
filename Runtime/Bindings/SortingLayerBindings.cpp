#include "Runtime/Bindings/SortingLayerBindings.h"

#include "Runtime/BaseClasses/TagManager.h"

int32_t SortingLayerGetLayerValueFromID(int32_t id)
{
    const TagManager* tags = TagManagerInstance();
    return tags != nullptr ? tags->SortingLayerIndexFromID(uint32_t(id)) : 0;
}
