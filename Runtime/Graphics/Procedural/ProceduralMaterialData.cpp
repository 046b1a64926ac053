#include "Runtime/Graphics/Procedural/ProceduralMaterialData.h"

#include <cstring>

ProceduralMaterialData::~ProceduralMaterialData()
{
    SetLinkedData(nullptr);
    SetArchiveData(nullptr);
}

void ProceduralMaterialData::SetLinkedData(SubstanceLinkedData* data)
{
    if (data != nullptr)
        data->AddReference();
    if (linkedData != nullptr)
        linkedData->Release();
    linkedData = data;
}

void ProceduralMaterialData::SetArchiveData(SubstanceArchiveData* data)
{
    if (data != nullptr)
        data->AddReference();
    if (archiveData != nullptr)
        archiveData->Release();
    archiveData = data;
}

void ProceduralMaterialData::CopyFrom(const ProceduralMaterialData& source)
{
    if (&source == this)
        return;
    materialInstanceID = source.materialInstanceID;
    SetLinkedData(source.linkedData);
    SetArchiveData(source.archiveData);
    prototypeName = source.prototypeName;
    flags = source.flags;
    inputs = source.inputs;
    imageInputs = source.imageInputs;
    outputs = source.outputs;
    hash = source.hash;
    loadingBehavior = source.loadingBehavior;
}

bool IsSubstanceSizeOrSeedInput(const SubstanceInput& input)
{
    return std::strcmp(input.name.c_str(), "$outputsize") == 0 || std::strcmp(input.name.c_str(), "$randomseed") == 0;
}
