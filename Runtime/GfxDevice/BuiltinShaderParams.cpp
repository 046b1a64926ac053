#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    std::memset(static_cast<void*>(vectors), 0, sizeof(vectors));
    std::memset(static_cast<void*>(matrices), 0, sizeof(matrices));
    for (int i = 0; i < 8; ++i)
        vectors[kShaderVecLightPosition0 + i].x = 1.0f;
}

namespace
{
const char* const kInstanceMatrixNames[kBuiltinInstanceMatrixCount] = {
    "glstate_matrix_mvp",    "glstate_matrix_modelview0",           "tessaly_ObjectToWorld",
    "tessaly_WorldToObject", "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0"};

const char* const kVectorNames[kBuiltinVectorCount] = {"tessaly_LightColor0",
                                                       "tessaly_LightColor1",
                                                       "tessaly_LightColor2",
                                                       "tessaly_LightColor3",
                                                       "tessaly_LightColor4",
                                                       "tessaly_LightColor5",
                                                       "tessaly_LightColor6",
                                                       "tessaly_LightColor7",
                                                       "tessaly_LightPosition0",
                                                       "tessaly_LightPosition1",
                                                       "tessaly_LightPosition2",
                                                       "tessaly_LightPosition3",
                                                       "tessaly_LightPosition4",
                                                       "tessaly_LightPosition5",
                                                       "tessaly_LightPosition6",
                                                       "tessaly_LightPosition7",
                                                       "tessaly_SpotDirection0",
                                                       "tessaly_SpotDirection1",
                                                       "tessaly_SpotDirection2",
                                                       "tessaly_SpotDirection3",
                                                       "tessaly_SpotDirection4",
                                                       "tessaly_SpotDirection5",
                                                       "tessaly_SpotDirection6",
                                                       "tessaly_SpotDirection7",
                                                       "tessaly_LightAtten0",
                                                       "tessaly_LightAtten1",
                                                       "tessaly_LightAtten2",
                                                       "tessaly_LightAtten3",
                                                       "tessaly_LightAtten4",
                                                       "tessaly_LightAtten5",
                                                       "tessaly_LightAtten6",
                                                       "tessaly_LightAtten7",
                                                       "tessaly_VertexLightParams",
                                                       "glstate_lightmodel_ambient",
                                                       "_WorldSpaceLightPos0",
                                                       "_LightColor0",
                                                       "_WorldSpaceCameraPos",
                                                       "tessaly_WorldTransformParams",
                                                       "_ProjectionParams",
                                                       "_ScreenParams",
                                                       "_ZBufferParams",
                                                       "tessaly_OrthoParams",
                                                       "_LightPositionRange",
                                                       "tessaly_Ambient",
                                                       "tessaly_LightmapFade",
                                                       "_ShadowOffsets0",
                                                       "_ShadowOffsets1",
                                                       "_ShadowOffsets2",
                                                       "_ShadowOffsets3",
                                                       "_LightShadowData",
                                                       "tessaly_LightShadowBias",
                                                       "_LightSplitsNear",
                                                       "_LightSplitsFar",
                                                       "tessaly_ShadowSplitSpheres0",
                                                       "tessaly_ShadowSplitSpheres1",
                                                       "tessaly_ShadowSplitSpheres2",
                                                       "tessaly_ShadowSplitSpheres3",
                                                       "tessaly_ShadowSplitSqRadii",
                                                       "tessaly_ShadowCascadeScales",
                                                       "tessaly_ShadowFadeCenterAndType",
                                                       "tessaly_LODFade",
                                                       "tessaly_LightmapST",
                                                       "tessaly_DynamicLightmapST",
                                                       "tessaly_SHAr",
                                                       "tessaly_SHAg",
                                                       "tessaly_SHAb",
                                                       "tessaly_SHBr",
                                                       "tessaly_SHBg",
                                                       "tessaly_SHBb",
                                                       "tessaly_SHC",
                                                       "_Time",
                                                       "_SinTime",
                                                       "_CosTime",
                                                       "_PiTime",
                                                       "tessaly_DeltaTime",
                                                       "tessaly_4LightPosX0",
                                                       "tessaly_4LightPosY0",
                                                       "tessaly_4LightPosZ0",
                                                       "tessaly_4LightAtten0",
                                                       "tessaly_FogStart",
                                                       "tessaly_FogEnd",
                                                       "tessaly_FogDensity",
                                                       "tessaly_FogColor",
                                                       "tessaly_FogParams",
                                                       "tessaly_NPOTScale",
                                                       "tessaly_CameraWorldClipPlanes0",
                                                       "tessaly_CameraWorldClipPlanes1",
                                                       "tessaly_CameraWorldClipPlanes2",
                                                       "tessaly_CameraWorldClipPlanes3",
                                                       "tessaly_CameraWorldClipPlanes4",
                                                       "tessaly_CameraWorldClipPlanes5",
                                                       "tessaly_AmbientSky",
                                                       "tessaly_AmbientEquator",
                                                       "tessaly_AmbientGround",
                                                       "tessaly_IndirectSpecColor",
                                                       "tessaly_SpecCube0_HDR",
                                                       "tessaly_SpecCube0_BoxMax",
                                                       "tessaly_SpecCube0_BoxMin",
                                                       "tessaly_SpecCube0_ProbePosition",
                                                       "tessaly_SpecCube1_HDR",
                                                       "tessaly_SpecCube1_BoxMax",
                                                       "tessaly_SpecCube1_BoxMin",
                                                       "tessaly_SpecCube1_ProbePosition",
                                                       "tessaly_BillboardNormal",
                                                       "tessaly_BillboardTangent",
                                                       "tessaly_BillboardCameraParams",
                                                       "tessaly_ProbeVolumeMin",
                                                       "tessaly_ProbeVolumeSizeInv",
                                                       "tessaly_ProbeVolumeParams",
                                                       "tessaly_StereoEyeIndex"};

const char* const kMatrixNames[kBuiltinMatrixCount] = {"glstate_matrix_projection",
                                                       "tessaly_MatrixV",
                                                       "tessaly_MatrixInvV",
                                                       "tessaly_MatrixVP",
                                                       "tessaly_WorldToCamera",
                                                       "tessaly_CameraToWorld",
                                                       "tessaly_WorldToShadow0",
                                                       "tessaly_WorldToShadow1",
                                                       "tessaly_WorldToShadow2",
                                                       "tessaly_WorldToShadow3",
                                                       "tessaly_LightmapMatrix",
                                                       "tessaly_Projector",
                                                       "tessaly_ProjectorDistance",
                                                       "tessaly_ProjectorClip",
                                                       "tessaly_GUIClipTextureMatrix",
                                                       "tessaly_WorldToLight",
                                                       "tessaly_CameraProjection",
                                                       "tessaly_CameraInvProjection",
                                                       "tessaly_ProbeVolumeWorldToObject"};

const char* const kTextureNames[kBuiltinTextureCount] = {"white",
                                                         "black",
                                                         "red",
                                                         "gray",
                                                         "grey",
                                                         "grayscaleRamp",
                                                         "greyscaleRamp",
                                                         "bump",
                                                         "blackCube",
                                                         "lightmap",
                                                         "tessaly_Lightmap",
                                                         "tessaly_LightmapInd",
                                                         "tessaly_DynamicLightmap",
                                                         "tessaly_DynamicDirectionality",
                                                         "tessaly_DynamicNormal",
                                                         "_DitherMaskLOD",
                                                         "_DitherMaskLOD2D",
                                                         "tessaly_RandomRotation16",
                                                         "tessaly_NHxRoughness",
                                                         "tessaly_SpecCube0",
                                                         "tessaly_SpecCube1",
                                                         "tessaly_ProbeVolumeSH"};

struct NameEntry
{
    const char* name;
    int32_t index;
};

struct NamedIndex
{
    const char* name;
    int32_t index;
    int32_t count;
};

const NamedIndex kInstanceAliases[] = {{"_Object2World", 2, 1}, {"_World2Object", 3, 1}};

const NamedIndex kVectorArrays[] = {{"tessaly_LightColor", 0, 8},
                                    {"tessaly_LightPosition", 8, 8},
                                    {"tessaly_SpotDirection", 16, 8},
                                    {"tessaly_LightAtten", 24, 8},
                                    {"_ShadowOffsets", 45, 4},
                                    {"tessaly_ShadowSplitSpheres", 53, 4},
                                    {"tessaly_CameraWorldClipPlanes", 85, 6}};

const NamedIndex kMatrixAliases[] = {
    {"_World2Shadow", 6, 1},          {"_World2Shadow0", 6, 1},        {"_World2Shadow1", 7, 1},
    {"_World2Shadow2", 8, 1},         {"_World2Shadow3", 9, 1},        {"tessaly_World2Shadow", 6, 1},
    {"tessaly_World2Shadow0", 6, 1},  {"tessaly_World2Shadow1", 7, 1}, {"tessaly_World2Shadow2", 8, 1},
    {"tessaly_World2Shadow3", 9, 1},  {"_WorldToCamera", 4, 1},        {"_CameraToWorld", 5, 1},
    {"_GUIClipTextureMatrix", 14, 1}, {"_LightMatrix0", 15, 1},        {"_Projector", 11, 1},
    {"_ProjectorDistance", 12, 1},    {"_ProjectorClip", 13, 1}};

const NamedIndex kMatrixArrays[] = {{"tessaly_WorldToShadow", 6, 4}};

// The sixteen legacy light names: four lights each of diffuse, position, attenuation and spot direction.
struct LegacyLightAlias
{
    const char* suffix;
    int32_t firstIndex;
};
const LegacyLightAlias kLegacyLightAliases[] = {
    {"diffuse", 0}, {"position", 8}, {"attenuation", 24}, {"spotDirection", 16}};

struct BuiltinParamNameTable
{
    std::vector<NameEntry> instanceMatrices;
    std::vector<NameEntry> vectors;
    std::vector<NameEntry> matrices;
    std::vector<NameEntry> textures;
    int16_t vectorElementCounts[kBuiltinVectorCount];
    int16_t matrixElementCounts[kBuiltinMatrixCount];
    std::vector<std::string> ownedNames; // the generated legacy names the entries point into
};

BuiltinParamNameTable* s_Names = nullptr;

void SortByName(std::vector<NameEntry>& entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const NameEntry& a, const NameEntry& b) { return std::strcmp(a.name, b.name) < 0; });
}

bool FindIn(const std::vector<NameEntry>& entries, const char* name, int32_t* outIndex)
{
    auto it =
        std::lower_bound(entries.begin(), entries.end(), name,
                         [](const NameEntry& entry, const char* key) { return std::strcmp(entry.name, key) < 0; });
    if (it == entries.end() || std::strcmp(it->name, name) != 0)
        return false;
    if (outIndex != nullptr)
        *outIndex = it->index;
    return true;
}

template <int N> const char* NameAt(const char* const (&names)[N], int32_t index)
{
    return index >= 0 && index < N ? names[index] : "<noninit>";
}
} // namespace

void CreateBuiltinParamNames()
{
    if (s_Names != nullptr)
        return;
    s_Names = new BuiltinParamNameTable();
    BuiltinParamNameTable& table = *s_Names;

    for (int i = 0; i < kBuiltinInstanceMatrixCount; ++i)
        table.instanceMatrices.push_back({kInstanceMatrixNames[i], i});
    for (const NamedIndex& alias : kInstanceAliases)
        table.instanceMatrices.push_back({alias.name, alias.index});
    SortByName(table.instanceMatrices);

    for (int i = 0; i < kBuiltinVectorCount; ++i)
    {
        table.vectors.push_back({kVectorNames[i], i});
        table.vectorElementCounts[i] = 1;
    }
    // Reserved up front: the entries keep pointers into these strings.
    table.ownedNames.reserve(16);
    for (const LegacyLightAlias& alias : kLegacyLightAliases)
    {
        for (int light = 0; light < 4; ++light)
        {
            table.ownedNames.push_back("glstate_light" + std::to_string(light) + "_" + alias.suffix);
            table.vectors.push_back({table.ownedNames.back().c_str(), alias.firstIndex + light});
        }
    }
    for (const NamedIndex& array : kVectorArrays)
    {
        table.vectors.push_back({array.name, array.index});
        table.vectorElementCounts[array.index] = static_cast<int16_t>(array.count);
    }
    SortByName(table.vectors);

    for (int i = 0; i < kBuiltinMatrixCount; ++i)
    {
        table.matrices.push_back({kMatrixNames[i], i});
        table.matrixElementCounts[i] = 1;
    }
    for (const NamedIndex& alias : kMatrixAliases)
        table.matrices.push_back({alias.name, alias.index});
    for (const NamedIndex& array : kMatrixArrays)
    {
        table.matrices.push_back({array.name, array.index});
        table.matrixElementCounts[array.index] = static_cast<int16_t>(array.count);
    }
    SortByName(table.matrices);

    for (int i = 0; i < kBuiltinTextureCount; ++i)
        table.textures.push_back({kTextureNames[i], i});
    SortByName(table.textures);
}

void DestroyBuiltinParamNames()
{
    delete s_Names;
    s_Names = nullptr;
}

bool FindBuiltinInstanceMatrixParam(const char* name, int32_t* outIndex)
{
    return FindIn(s_Names->instanceMatrices, name, outIndex);
}

bool FindBuiltinVectorParam(const char* name, int32_t* outIndex)
{
    return FindIn(s_Names->vectors, name, outIndex);
}

bool FindBuiltinMatrixParam(const char* name, int32_t* outIndex)
{
    return FindIn(s_Names->matrices, name, outIndex);
}

bool FindBuiltinTextureParam(const char* name, int32_t* outIndex)
{
    return FindIn(s_Names->textures, name, outIndex);
}

int32_t GetBuiltinVectorElementCount(int32_t index)
{
    return index >= 0 && index < kBuiltinVectorCount ? s_Names->vectorElementCounts[index] : 1;
}

int32_t GetBuiltinMatrixElementCount(int32_t index)
{
    return index >= 0 && index < kBuiltinMatrixCount ? s_Names->matrixElementCounts[index] : 1;
}

const char* GetBuiltinInstanceMatrixName(int32_t index)
{
    return NameAt(kInstanceMatrixNames, index);
}

const char* GetBuiltinVectorName(int32_t index)
{
    return NameAt(kVectorNames, index);
}

const char* GetBuiltinMatrixName(int32_t index)
{
    return NameAt(kMatrixNames, index);
}

const char* GetBuiltinTextureName(int32_t index)
{
    return NameAt(kTextureNames, index);
}

bool BindBuiltinInstanceMatrix(BuiltinMatrixBindingTable& table, const char* name, int32_t index, int16_t rowCount,
                               int16_t colCount, int32_t bufferKey, bool packedAsVectors)
{
    int32_t slot = 0;
    if (!FindBuiltinInstanceMatrixParam(name, &slot))
        return false;
    table.entries[slot] = BuiltinMatrixParam{index, rowCount, colCount, bufferKey, packedAsVectors};
    return true;
}
