#pragma once

struct SkinMeshInfo;

// The skinning job body: waits for the bone matrices, applies the blend shapes, then the bones (or
// copies the vertices) into the record's destination. Nothing without a destination. Job threads.
void DeformSkinnedMesh(SkinMeshInfo& info);

// The geometry-job function of CPU skinning records: the output the device mapped (the record's job
// data) becomes the destination, the record is skinned and, when marked so, released.
void SkinningGeometryJob(void* record);

// The vector kernels, for vertices packed as they take them (position; position and normal; position,
// normal and tangent, without other channels). False, with nothing written, for any other layout, and
// when tangents are to be skinned without normals; bones per vertex other than 1, 2 and 4 do nothing.
bool ApplySkinningVectorized(const SkinMeshInfo& info);
// The strided scalar kernels for any layout; bones per vertex other than 1, 2 and 4 do nothing.
void ApplySkinning(const SkinMeshInfo& info);
