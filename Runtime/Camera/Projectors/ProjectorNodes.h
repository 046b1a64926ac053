#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/RenderNode.h"

#include "Runtime/Graphics/Renderer/ProjectorNodeSource.h"

class PageBumpAllocator;
class RenderNodeQueue;
struct Projector;

// World space to the projector's spaces: its texture coordinates, its distance (in x) and its clip
// range (in x), and the view-projection its frustum is culled with.
struct ProjectorMatrices
{
    Matrix4x4f projector;
    Matrix4x4f distance;
    Matrix4x4f clip;
    Matrix4x4f viewProjection;
};
ProjectorMatrices ComputeProjectorMatrices(const Projector& projector);

// Makes the node at nodeIndex the projector's, redrawing the queue's nodes inside its frustum, when it has
// a material, the current camera culls its layer and some node receives it. The receivers and the
// projector's block go into the queue's pages.
bool AddProjectorNode(int32_t key, uint32_t nodeIndex, const Projector& projector, RenderNodeQueue& queue,
                      PageBumpAllocator& allocator);

// The node's callbacks. The render loop hands the draw its pass state (a GlobalShaderState) in place of an
// applied pass.
void DrawProjectorNode(const RenderNode* nodes, uint32_t nodeIndex, const void* passState, uint32_t subMesh);
void ReleaseProjectorNode(RenderNode* nodes, uint32_t nodeIndex);

// The camera list's projectors as the queue builds see them.
extern const ProjectorNodeSource kCameraProjectorNodes;
