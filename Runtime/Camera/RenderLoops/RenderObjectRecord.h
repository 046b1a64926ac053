#pragma once
#include <cstdint>

class Shader;

// One drawable material slot of a visible node, as the render loops sort and draw it.
struct RenderObjectRecord
{
    Shader* shader;
    int32_t materialKey;
    int32_t nodeIndex;
    int16_t renderQueue;
    uint16_t subMesh;
    // -1: the loop that draws the record chooses the sub-shader.
    int16_t subShader;
    uint16_t materialIndex;
    // Larger is nearer to the camera.
    float sortDistance;
    float viewDepth;
    // (mesh id << 16) | sub-mesh.
    uint32_t batchKey;
};

// Render queues up to this one are drawn with the opaque objects.
constexpr int32_t kLastOpaqueRenderQueue = 2500;
