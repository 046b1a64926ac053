#include "Runtime/Serialize/Assets/SerializeAssetClasses.h"

#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Serialize/Assets/TextAsset.h"

void RegisterSerializeAssetClasses()
{
    TextAsset::RegisterObjectClass();
    RenderSettings::RegisterObjectClass();
}
