#include "Runtime/Serialize/SerializeModule.h"

#include "Runtime/Serialize/ArchiveUnloadServiceImpl.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Serialize/Assets/TextAsset.h"

void RegisterSerializeModule()
{
    TextAsset::RegisterObjectClass();
    RenderSettings::RegisterObjectClass();
    RegisterArchiveUnloadService();
}

TESSALY_MODULE_REGISTRATION(tessaly_serialize, &RegisterSerializeModule, nullptr);
