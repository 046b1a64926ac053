#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"

// The engine's built-in shader values. Programs look their parameter names up once in the name table
// and then read the device's value block by index.

constexpr int kBuiltinInstanceMatrixCount = 6;
constexpr int kBuiltinVectorCount = 110;
constexpr int kBuiltinMatrixCount = 19;
constexpr int kBuiltinTextureCount = 22;

// Vectors and matrices the device itself writes, and those other modules write straight into its table.
enum BuiltinVectorIndex
{
    kShaderVecLightPosition0 = 8,
    kShaderVecProjectionParams = 38,
    // Six in a row: left, right, bottom, top, near, far.
    kShaderVecCameraWorldClipPlanes0 = 85,
    kShaderVecBillboardNormal = 103,
    kShaderVecBillboardTangent = 104,
    kShaderVecBillboardCameraParams = 105,
};

enum BuiltinMatrixIndex
{
    kShaderMatDeviceProjection = 0,
    kShaderMatView = 1,
    kShaderMatInverseView = 2,
    kShaderMatViewProjection = 3,
};

// Five words per texture; their readers give them meaning.
struct BuiltinTextureRecord
{
    int32_t words[5] = {0, 0, 1, 0, -1};
};

struct BuiltinShaderParamValues
{
    Vector4f vectors[kBuiltinVectorCount];
    Matrix4x4f matrices[kBuiltinMatrixCount];
    BuiltinTextureRecord textures[kBuiltinTextureCount];

    // All zero, except x of the eight light positions, which is 1.
    BuiltinShaderParamValues();
};

// Where a program reads one instance matrix from; index -1 when it does not use it.
struct BuiltinMatrixParam
{
    int32_t index = -1;
    int16_t rowCount = 0;
    int16_t colCount = 0;
    int32_t bufferKey = 0;
    bool packedAsVectors = false;
};

struct BuiltinMatrixBindingTable
{
    BuiltinMatrixParam entries[kBuiltinInstanceMatrixCount];
};

// Built once by the shader system at its start and only read afterwards, from any thread.
void CreateBuiltinParamNames();
void DestroyBuiltinParamNames();

// Found only on an exact match; the index is written when outIndex is not null.
bool FindBuiltinInstanceMatrixParam(const char* name, int32_t* outIndex);
bool FindBuiltinVectorParam(const char* name, int32_t* outIndex);
bool FindBuiltinMatrixParam(const char* name, int32_t* outIndex);
bool FindBuiltinTextureParam(const char* name, int32_t* outIndex);

// 1 for a plain parameter; the element count of an array that starts at the index.
int32_t GetBuiltinVectorElementCount(int32_t index);
int32_t GetBuiltinMatrixElementCount(int32_t index);

// "<noninit>" for an index outside the kind's range.
const char* GetBuiltinInstanceMatrixName(int32_t index);
const char* GetBuiltinVectorName(int32_t index);
const char* GetBuiltinMatrixName(int32_t index);
const char* GetBuiltinTextureName(int32_t index);

// Writes the binding at the instance-matrix index of the name; false for a name that is none.
bool BindBuiltinInstanceMatrix(BuiltinMatrixBindingTable& table, const char* name, int32_t index, int16_t rowCount,
                               int16_t colCount, int32_t bufferKey, bool packedAsVectors);
