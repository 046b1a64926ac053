#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "Platform/Metal/Buffer.h"
#include "Platform/Metal/Library.h"
#include "Platform/Metal/PixelFormat.h"
#include "Platform/Metal/Texture.h"

namespace mtl
{
enum class LoadAction
{
    kDontCare = 0,
    kLoad = 1,
    kClear = 2,
};

enum class StoreAction
{
    kDontCare = 0,
    kStore = 1,
    kMultisampleResolve = 2,
    kStoreAndMultisampleResolve = 3,
};

// Where an attachment renders: a level, and in it a cube face or array slice, or a 3D texture's depth plane.
struct ColorAttachment
{
    std::shared_ptr<Texture> texture;
    std::uint32_t level = 0;
    std::uint32_t slice = 0;
    std::uint32_t depthPlane = 0;
    std::shared_ptr<Texture> resolveTexture;
    std::uint32_t resolveLevel = 0;
    LoadAction loadAction = LoadAction::kDontCare;
    StoreAction storeAction = StoreAction::kStore;
    Color clearColor{0.0, 0.0, 0.0, 1.0};
};

struct DepthAttachment
{
    std::shared_ptr<Texture> texture;
    std::uint32_t level = 0;
    std::uint32_t slice = 0;
    std::uint32_t depthPlane = 0;
    LoadAction loadAction = LoadAction::kDontCare;
    StoreAction storeAction = StoreAction::kDontCare;
    double clearDepth = 1.0;
};

struct StencilAttachment
{
    std::shared_ptr<Texture> texture;
    std::uint32_t level = 0;
    std::uint32_t slice = 0;
    std::uint32_t depthPlane = 0;
    LoadAction loadAction = LoadAction::kDontCare;
    StoreAction storeAction = StoreAction::kDontCare;
    std::uint32_t clearStencil = 0;
};

struct RenderPassDescriptor
{
    std::array<ColorAttachment, kMaxColorAttachments> colorAttachments;
    DepthAttachment depthAttachment;
    StencilAttachment stencilAttachment;
};

struct Viewport
{
    double originX = 0.0, originY = 0.0, width = 0.0, height = 0.0, znear = 0.0, zfar = 1.0;
};

struct ScissorRect
{
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
};

enum class PrimitiveType
{
    kPoint = 0,
    kLine = 1,
    kLineStrip = 2,
    kTriangle = 3,
    kTriangleStrip = 4,
};

constexpr int kMaxFragmentTextures = 16;

enum class CullMode : std::uint8_t
{
    kNone = 0,
    kFront = 1,
    kBack = 2,
};

enum class Winding : std::uint8_t
{
    kClockwise = 0,
    kCounterClockwise = 1,
};

enum class TriangleFillMode : std::uint8_t
{
    kFill = 0,
    kLines = 1,
};

enum class IndexType : std::uint8_t
{
    kUInt16 = 0,
    kUInt32 = 1,
};

struct BufferBinding
{
    std::shared_ptr<Buffer> buffer;
    std::size_t offset = 0;
};

// One draw with the whole state it was encoded with.
struct DrawCommand
{
    std::shared_ptr<RenderPipelineState> pipeline;
    std::shared_ptr<DepthStencilState> depthStencil;
    std::uint32_t stencilReference = 0;
    Viewport viewport;
    ScissorRect scissor;
    bool scissorSet = false;
    CullMode cullMode = CullMode::kNone;
    Winding frontFacing = Winding::kClockwise;
    float depthBias = 0.0f;
    float depthSlopeScale = 0.0f;
    float depthBiasClamp = 0.0f;
    TriangleFillMode fillMode = TriangleFillMode::kFill;
    std::array<BufferBinding, kMaxBufferBindings> vertexBuffers;
    std::array<BufferBinding, kMaxBufferBindings> fragmentBuffers;
    std::array<std::shared_ptr<Texture>, kMaxFragmentTextures> vertexTextures;
    std::array<std::shared_ptr<SamplerState>, kMaxFragmentTextures> vertexSamplers;
    std::array<std::shared_ptr<Texture>, kMaxFragmentTextures> fragmentTextures;
    std::array<std::shared_ptr<SamplerState>, kMaxFragmentTextures> fragmentSamplers;

    PrimitiveType primitiveType = PrimitiveType::kTriangle;
    std::uint32_t vertexStart = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t instanceCount = 1;
    // Indexed draws: indexCount indices from the index buffer at its offset.
    bool indexed = false;
    IndexType indexType = IndexType::kUInt16;
    std::shared_ptr<Buffer> indexBuffer;
    std::size_t indexBufferOffset = 0;
    std::uint32_t indexCount = 0;
    // Indirect draws read their counts from this buffer when they run.
    std::shared_ptr<Buffer> indirectBuffer;
    std::size_t indirectBufferOffset = 0;
};
} // namespace mtl
