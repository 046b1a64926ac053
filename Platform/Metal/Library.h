#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Metal/PixelFormat.h"

namespace mtl
{
enum class FunctionType
{
    kVertex,
    kFragment,
};

enum class SamplerFilter
{
    kNearest,
    kLinear,
};

// What the "GPU" does for a draw's fragment function. It has no shader compiler: it runs three kinds of
// fragment function as its own code and records every other draw with its state, shading nothing.
enum class FragmentWork
{
    // Recorded only.
    kNone,
    // A body that outputs its texture's sample: the texture stretched over the viewport.
    kTextureCopy,
    // A body that outputs a colour from its stage input: the first vertex's colour attribute (1).
    kVertexColor,
    // A body that returns one of its float4 constant arguments: that buffer's first four floats.
    kConstantColor,
};

// The value types a constant argument may have.
enum class ConstantType
{
    kFloat,
    kFloat2,
    kFloat4,
    kFloat4x4,
};

// A `constant T& name [[buffer(index)]]` argument of a function, T one of the value types.
struct BufferArgument
{
    std::string name;
    ConstantType type;
    std::uint32_t index;
};

class Function
{
public:
    Function(std::string name, FunctionType type, FragmentWork work,
             SamplerFilter inlineFilter = SamplerFilter::kNearest, std::vector<BufferArgument> buffers = {},
             std::uint32_t colorBuffer = 0)
        : m_Name(std::move(name)), m_Type(type), m_Work(work), m_InlineFilter(inlineFilter),
          m_Buffers(std::move(buffers)), m_ColorBuffer(colorBuffer)
    {
    }

    const std::string& Name() const { return m_Name; }
    FunctionType Type() const { return m_Type; }
    FragmentWork Work() const { return m_Type == FunctionType::kFragment ? m_Work : FragmentWork::kNone; }
    bool IsTextureCopy() const { return Work() == FragmentWork::kTextureCopy; }
    // The filter of a sampler declared in the source, used where no sampler state is bound.
    SamplerFilter InlineFilter() const { return m_InlineFilter; }
    // Its constant arguments in declaration order: what a pipeline's reflection reports.
    const std::vector<BufferArgument>& BufferArguments() const { return m_Buffers; }
    // The buffer whose colour a constant-colour body returns.
    std::uint32_t ColorBuffer() const { return m_ColorBuffer; }
    // The buffer of a vertex function's first float4x4 argument, which the "GPU" takes as the matrix its
    // positions (attribute 0) are drawn under; null when it has none and its draws cover their viewport.
    const BufferArgument* PositionMatrix() const;

private:
    std::string m_Name;
    FunctionType m_Type;
    FragmentWork m_Work;
    SamplerFilter m_InlineFilter;
    std::vector<BufferArgument> m_Buffers;
    std::uint32_t m_ColorBuffer;
};

// The functions found in shading-language source: every `vertex` and `fragment` function by name.
class Library
{
public:
    // The source as it was compiled, for labels and dumps.
    const std::string& Source() const { return m_Source; }

    // Null when the source declares no function; error then says why.
    static std::shared_ptr<Library> FromSource(const std::string& source, std::string* error);

    std::shared_ptr<Function> NewFunctionWithName(const std::string& name) const;
    const std::vector<std::shared_ptr<Function>>& Functions() const { return m_Functions; }

private:
    std::vector<std::shared_ptr<Function>> m_Functions;
    std::string m_Source;
};

constexpr int kMaxColorAttachments = 4;

enum class BlendFactor : std::uint8_t
{
    kZero = 0,
    kOne = 1,
    kSourceColor = 2,
    kOneMinusSourceColor = 3,
    kSourceAlpha = 4,
    kOneMinusSourceAlpha = 5,
    kDestinationColor = 6,
    kOneMinusDestinationColor = 7,
    kDestinationAlpha = 8,
    kOneMinusDestinationAlpha = 9,
    kSourceAlphaSaturated = 10,
};

enum class BlendOperation : std::uint8_t
{
    kAdd = 0,
    kSubtract = 1,
    kReverseSubtract = 2,
    kMin = 3,
    kMax = 4,
};

// Bits of a colour write mask.
enum ColorWriteMask : std::uint8_t
{
    kColorWriteMaskNone = 0,
    kColorWriteMaskAlpha = 1,
    kColorWriteMaskBlue = 2,
    kColorWriteMaskGreen = 4,
    kColorWriteMaskRed = 8,
    kColorWriteMaskAll = 15,
};

struct ColorAttachmentBlend
{
    PixelFormat pixelFormat = PixelFormat::kInvalid;
    bool blendingEnabled = false;
    BlendOperation rgbBlendOperation = BlendOperation::kAdd;
    BlendOperation alphaBlendOperation = BlendOperation::kAdd;
    BlendFactor sourceRGBBlendFactor = BlendFactor::kOne;
    BlendFactor destinationRGBBlendFactor = BlendFactor::kZero;
    BlendFactor sourceAlphaBlendFactor = BlendFactor::kOne;
    BlendFactor destinationAlphaBlendFactor = BlendFactor::kZero;
    std::uint8_t writeMask = kColorWriteMaskAll;
    bool operator==(const ColorAttachmentBlend&) const = default;
};

enum class VertexFormat : std::uint8_t
{
    kInvalid = 0,
    kUChar2 = 1,
    kUChar3 = 2,
    kUChar4 = 3,
    kUChar4Normalized = 9,
    kHalf2 = 25,
    kHalf3 = 26,
    kHalf4 = 27,
    kFloat = 28,
    kFloat2 = 29,
    kFloat3 = 30,
    kFloat4 = 31,
};

enum class VertexStepFunction : std::uint8_t
{
    kConstant = 0,
    kPerVertex = 1,
};

constexpr int kMaxBufferBindings = 31;
constexpr int kMaxVertexAttributes = 31;

struct VertexAttribute
{
    VertexFormat format = VertexFormat::kInvalid;
    std::uint32_t offset = 0;
    std::uint32_t bufferIndex = 0;
    bool operator==(const VertexAttribute&) const = default;
};

struct VertexBufferLayout
{
    std::uint32_t stride = 0;
    VertexStepFunction stepFunction = VertexStepFunction::kPerVertex;
    std::uint32_t stepRate = 1;
    bool operator==(const VertexBufferLayout&) const = default;
};

// Attributes with an invalid format and layouts with stride 0 are unused.
struct VertexDescriptor
{
    std::array<VertexAttribute, kMaxVertexAttributes> attributes{};
    std::array<VertexBufferLayout, kMaxBufferBindings> layouts{};
    bool operator==(const VertexDescriptor&) const = default;
};

struct RenderPipelineDescriptor
{
    std::string label;
    std::shared_ptr<Function> vertexFunction;
    std::shared_ptr<Function> fragmentFunction;
    std::array<ColorAttachmentBlend, kMaxColorAttachments> colorAttachments{};
    PixelFormat depthAttachmentPixelFormat = PixelFormat::kInvalid;
    PixelFormat stencilAttachmentPixelFormat = PixelFormat::kInvalid;
    std::uint32_t sampleCount = 1;
    bool alphaToCoverageEnabled = false;
    VertexDescriptor vertexDescriptor;
};

class RenderPipelineState
{
public:
    explicit RenderPipelineState(const RenderPipelineDescriptor& descriptor) : m_Descriptor(descriptor) {}

    const RenderPipelineDescriptor& Descriptor() const { return m_Descriptor; }

private:
    RenderPipelineDescriptor m_Descriptor;
};

enum class CompareFunction : std::uint8_t
{
    kNever = 0,
    kLess = 1,
    kEqual = 2,
    kLessEqual = 3,
    kGreater = 4,
    kNotEqual = 5,
    kGreaterEqual = 6,
    kAlways = 7,
};

enum class StencilOperation : std::uint8_t
{
    kKeep = 0,
    kZero = 1,
    kReplace = 2,
    kIncrementClamp = 3,
    kDecrementClamp = 4,
    kInvert = 5,
    kIncrementWrap = 6,
    kDecrementWrap = 7,
};

struct StencilDescriptor
{
    CompareFunction stencilCompareFunction = CompareFunction::kAlways;
    StencilOperation stencilFailureOperation = StencilOperation::kKeep;
    StencilOperation depthFailureOperation = StencilOperation::kKeep;
    StencilOperation depthStencilPassOperation = StencilOperation::kKeep;
    std::uint32_t readMask = 0xFF;
    std::uint32_t writeMask = 0xFF;
    bool operator==(const StencilDescriptor&) const = default;
};

// A face without a stencil descriptor leaves the stencil alone.
struct DepthStencilDescriptor
{
    std::string label;
    CompareFunction depthCompareFunction = CompareFunction::kAlways;
    bool depthWriteEnabled = false;
    bool hasFrontFaceStencil = false;
    StencilDescriptor frontFaceStencil;
    bool hasBackFaceStencil = false;
    StencilDescriptor backFaceStencil;
};

class DepthStencilState
{
public:
    explicit DepthStencilState(const DepthStencilDescriptor& descriptor) : m_Descriptor(descriptor) {}

    const DepthStencilDescriptor& Descriptor() const { return m_Descriptor; }

private:
    DepthStencilDescriptor m_Descriptor;
};

enum class SamplerMipFilter
{
    kNotMipmapped,
    kNearest,
    kLinear,
};

enum class SamplerAddressMode
{
    kClampToEdge,
    kRepeat,
};

struct SamplerDescriptor
{
    std::string label;
    SamplerFilter minFilter = SamplerFilter::kNearest;
    SamplerFilter magFilter = SamplerFilter::kNearest;
    SamplerMipFilter mipFilter = SamplerMipFilter::kNotMipmapped;
    std::uint32_t maxAnisotropy = 1;
    SamplerAddressMode sAddressMode = SamplerAddressMode::kClampToEdge;
    SamplerAddressMode tAddressMode = SamplerAddressMode::kClampToEdge;
    SamplerAddressMode rAddressMode = SamplerAddressMode::kClampToEdge;
};

class SamplerState
{
public:
    explicit SamplerState(const SamplerDescriptor& descriptor) : m_Descriptor(descriptor) {}

    const SamplerDescriptor& Descriptor() const { return m_Descriptor; }

private:
    SamplerDescriptor m_Descriptor;
};
} // namespace mtl
