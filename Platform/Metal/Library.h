#pragma once
#include <array>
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

// A shader function of a library. The "GPU" runs one kind of fragment function itself: one whose
// body is a single `return <texture>.sample(<sampler>, <coordinate>);`, a texture copy over the
// viewport. Draws with any other fragment function are recorded with their state but shade nothing.
class Function
{
public:
    Function(std::string name, FunctionType type, bool samplesTexture)
        : m_Name(std::move(name)), m_Type(type), m_SamplesTexture(samplesTexture)
    {
    }

    const std::string& Name() const { return m_Name; }
    FunctionType Type() const { return m_Type; }
    bool IsTextureCopy() const { return m_Type == FunctionType::kFragment && m_SamplesTexture; }

private:
    std::string m_Name;
    FunctionType m_Type;
    bool m_SamplesTexture;
};

// The functions found in shading-language source: every `vertex` and `fragment` function by name.
class Library
{
public:
    // Null when the source declares no function; error then says why.
    static std::shared_ptr<Library> FromSource(const std::string& source, std::string* error);

    std::shared_ptr<Function> NewFunctionWithName(const std::string& name) const;
    const std::vector<std::shared_ptr<Function>>& Functions() const { return m_Functions; }

private:
    std::vector<std::shared_ptr<Function>> m_Functions;
};

constexpr int kMaxColorAttachments = 4;

struct RenderPipelineDescriptor
{
    std::string label;
    std::shared_ptr<Function> vertexFunction;
    std::shared_ptr<Function> fragmentFunction;
    std::array<PixelFormat, kMaxColorAttachments> colorAttachmentPixelFormats{};
    PixelFormat depthAttachmentPixelFormat = PixelFormat::kInvalid;
    PixelFormat stencilAttachmentPixelFormat = PixelFormat::kInvalid;
    std::uint32_t sampleCount = 1;
};

class RenderPipelineState
{
public:
    explicit RenderPipelineState(const RenderPipelineDescriptor& descriptor) : m_Descriptor(descriptor) {}

    const RenderPipelineDescriptor& Descriptor() const { return m_Descriptor; }

private:
    RenderPipelineDescriptor m_Descriptor;
};

enum class SamplerFilter
{
    kNearest,
    kLinear,
};

struct SamplerDescriptor
{
    SamplerFilter minFilter = SamplerFilter::kNearest;
    SamplerFilter magFilter = SamplerFilter::kNearest;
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
