#include "Platform/Metal/GpuExecution.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Metal/DrawInputs.h"
#include "Platform/Metal/TriangleDraw.h"

namespace mtl
{
namespace
{
// Writes count copies of a sample from out on: the first copied in, then the filled part doubled up to
// a few KiB that stay in the first-level cache, and that block copied on. A screen-sized image is about
// a thousand copies rather than a call a sample.
void FillRepeated(std::uint8_t* out, const std::uint8_t* sample, std::size_t bytes, std::size_t count)
{
    if (count == 0)
        return;
    constexpr std::size_t kBlockBytes = 4096;
    std::memcpy(out, sample, bytes);
    const std::size_t total = bytes * count;
    std::size_t block = bytes;
    for (std::size_t filled = bytes; filled < total;)
    {
        const std::size_t step = std::min(block, total - filled);
        std::memcpy(out + filled, out, step);
        filled += step;
        if (block < kBlockBytes)
            block = filled;
    }
}

template <typename Attachment> void FillAttachment(const Attachment& attachment, const std::uint8_t* sample)
{
    const Texture& texture = *attachment.texture;
    const AttachmentImage image = ImageOf(attachment);
    FillRepeated(image.data, sample, texture.BytesPerSample(),
                 std::size_t(image.width) * image.height * texture.SampleCount());
}

void ClearAttachments(const RenderPassDescriptor& pass)
{
    for (const ColorAttachment& color : pass.colorAttachments)
    {
        if (!color.texture || color.loadAction != LoadAction::kClear || !IsColorFormat(color.texture->Format()))
            continue;
        std::uint8_t sample[4];
        EncodeColor(color.texture->Format(), color.clearColor, sample);
        FillAttachment(color, sample);
    }
    if (pass.depthAttachment.texture && pass.depthAttachment.loadAction == LoadAction::kClear)
    {
        const float depth = static_cast<float>(pass.depthAttachment.clearDepth);
        std::uint8_t sample[4];
        std::memcpy(sample, &depth, sizeof depth);
        FillAttachment(pass.depthAttachment, sample);
    }
    if (pass.stencilAttachment.texture && pass.stencilAttachment.loadAction == LoadAction::kClear)
    {
        const std::uint8_t sample = static_cast<std::uint8_t>(pass.stencilAttachment.clearStencil);
        FillAttachment(pass.stencilAttachment, &sample);
    }
}

Color Lerp(const Color& a, const Color& b, double t)
{
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t,
            a.alpha + (b.alpha - a.alpha) * t};
}

Color Texel(const Texture& texture, std::int64_t x, std::int64_t y)
{
    x = std::clamp<std::int64_t>(x, 0, texture.Width() - 1);
    y = std::clamp<std::int64_t>(y, 0, texture.Height() - 1);
    return DecodeColor(texture.Format(), texture.LevelData(0) + (std::size_t(y) * texture.Width() + x) * 4);
}

Color Sample(const Texture& texture, SamplerFilter filter, double u, double v)
{
    const double x = u * texture.Width() - 0.5;
    const double y = v * texture.Height() - 0.5;
    if (filter == SamplerFilter::kNearest)
        return Texel(texture, std::int64_t(std::floor(x + 0.5)), std::int64_t(std::floor(y + 0.5)));
    const double x0 = std::floor(x);
    const double y0 = std::floor(y);
    const auto ix = std::int64_t(x0);
    const auto iy = std::int64_t(y0);
    const Color top = Lerp(Texel(texture, ix, iy), Texel(texture, ix + 1, iy), x - x0);
    const Color bottom = Lerp(Texel(texture, ix, iy + 1), Texel(texture, ix + 1, iy + 1), x - x0);
    return Lerp(top, bottom, y - y0);
}

// A draw whose fragment function returns its texture's sample: the texture stretched over the viewport.
bool RunCopyDraw(const RenderPassDescriptor& pass, const DrawCommand& draw, std::string* error)
{
    const ColorAttachment& target = pass.colorAttachments[0];
    const std::shared_ptr<Texture>& source = draw.fragmentTextures[0];
    if (!target.texture || !source)
        return true;
    if (!IsColorFormat(source->Format()) || source->SampleCount() != 1 || !IsColorFormat(target.texture->Format()))
    {
        *error = "a copy draw needs a single-sample colour texture and a colour target";
        return false;
    }
    Texture& out = *target.texture;
    const double vx = draw.viewport.originX, vy = draw.viewport.originY;
    const double vw = draw.viewport.width, vh = draw.viewport.height;
    if (vw <= 0.0 || vh <= 0.0)
        return true;
    double left = std::max(0.0, vx), top = std::max(0.0, vy);
    const AttachmentImage image = ImageOf(target);
    double right = std::min<double>(image.width, vx + vw);
    double bottom = std::min<double>(image.height, vy + vh);
    if (draw.scissorSet)
    {
        left = std::max<double>(left, draw.scissor.x);
        top = std::max<double>(top, draw.scissor.y);
        right = std::min<double>(right, double(draw.scissor.x) + draw.scissor.width);
        bottom = std::min<double>(bottom, double(draw.scissor.y) + draw.scissor.height);
    }
    const SamplerFilter filter = draw.fragmentSamplers[0]
                                     ? draw.fragmentSamplers[0]->Descriptor().magFilter
                                     : draw.pipeline->Descriptor().fragmentFunction->InlineFilter();
    const std::uint32_t samples = out.SampleCount();
    const PixelFormat format = out.Format();
    for (auto y = std::int64_t(std::ceil(top - 0.5)); y + 0.5 < bottom; ++y)
    {
        for (auto x = std::int64_t(std::ceil(left - 0.5)); x + 0.5 < right; ++x)
        {
            std::uint8_t encoded[4];
            EncodeColor(format, Sample(*source, filter, (x + 0.5 - vx) / vw, (y + 0.5 - vy) / vh), encoded);
            std::uint8_t* pixel = image.data + (std::size_t(y) * image.width + x) * samples * 4;
            for (std::uint32_t s = 0; s < samples; ++s)
                std::memcpy(pixel + s * 4, encoded, 4);
        }
    }
    return true;
}

// A 4-byte sample over every sample of the covered region of an attachment image.
void FillCovered(const AttachmentImage& image, const Covered& c, std::uint32_t samples, const std::uint8_t sample[4])
{
    for (std::uint32_t y = c.top; y < c.bottom; ++y)
        FillRepeated(image.data + (std::size_t(y) * image.width + c.left) * samples * 4, sample, 4,
                     std::size_t(c.right - c.left) * samples);
}

// A draw of one colour whose vertex function the GPU cannot place: the colour over the covered region of
// colour attachment 0 through the pipeline's write mask, the depth of its first vertex under the matrix at
// the start of vertex buffer 0 where the depth state writes, and the front stencil pass operation where a
// stencil descriptor is set.
void RunViewportDraw(const RenderPassDescriptor& pass, const DrawCommand& draw, const float color[4])
{
    const std::uint32_t vertex = FirstVertex(draw);
    const ColorAttachment& target = pass.colorAttachments[0];
    if (target.texture && IsColorFormat(target.texture->Format()))
    {
        Texture& out = *target.texture;
        const std::uint8_t mask = draw.pipeline->Descriptor().colorAttachments[0].writeMask;
        const AttachmentImage image = ImageOf(target);
        const Covered c = CoveredRegion(draw, image.width, image.height);
        const std::uint32_t samples = out.SampleCount();
        const PixelFormat format = out.Format();
        if (mask == kColorWriteMaskAll)
        {
            // Every channel written: the same encoded sample over the whole region.
            std::uint8_t encoded[4];
            EncodeColor(format, Color{color[0], color[1], color[2], color[3]}, encoded);
            FillCovered(image, c, samples, encoded);
        }
        else
        {
            for (std::uint32_t y = c.top; y < c.bottom; ++y)
            {
                std::uint8_t* row = image.data + (std::size_t(y) * image.width + c.left) * samples * 4;
                for (std::size_t s = 0; s < std::size_t(c.right - c.left) * samples; ++s)
                {
                    Color now = DecodeColor(format, row + s * 4);
                    if (mask & kColorWriteMaskRed)
                        now.red = color[0];
                    if (mask & kColorWriteMaskGreen)
                        now.green = color[1];
                    if (mask & kColorWriteMaskBlue)
                        now.blue = color[2];
                    if (mask & kColorWriteMaskAlpha)
                        now.alpha = color[3];
                    EncodeColor(format, now, row + s * 4);
                }
            }
        }
    }
    if (!draw.depthStencil)
        return;
    const DepthStencilDescriptor& ds = draw.depthStencil->Descriptor();
    // Depth is written as 32-bit floats and stencil as bytes: into a texture of another format the
    // samples would land out of place, or past its image.
    Texture* depth = pass.depthAttachment.texture.get();
    if (depth && depth->Format() == PixelFormat::kDepth32Float && ds.depthWriteEnabled)
    {
        float position[4], z = 0.0f, m[16];
        if (ReadAttribute(draw, 0, vertex, position) && ReadMatrix(draw.vertexBuffers[0], m))
        {
            // Column-major: clip = M × position.
            const float clipZ = m[2] * position[0] + m[6] * position[1] + m[10] * position[2] + m[14] * position[3];
            const float clipW = m[3] * position[0] + m[7] * position[1] + m[11] * position[2] + m[15] * position[3];
            z = clipW != 0.0f ? std::clamp(clipZ / clipW, 0.0f, 1.0f) : 0.0f;
        }
        const AttachmentImage image = ImageOf(pass.depthAttachment);
        const Covered c = CoveredRegion(draw, image.width, image.height);
        const std::uint32_t samples = depth->SampleCount();
        std::uint8_t sample[4];
        std::memcpy(sample, &z, 4);
        FillCovered(image, c, samples, sample);
    }
    Texture* stencil = pass.stencilAttachment.texture.get();
    if (stencil && stencil->Format() == PixelFormat::kStencil8 && ds.hasFrontFaceStencil)
    {
        const StencilDescriptor& front = ds.frontFaceStencil;
        const auto reference = static_cast<std::uint8_t>(draw.stencilReference);
        const AttachmentImage image = ImageOf(pass.stencilAttachment);
        const Covered c = CoveredRegion(draw, image.width, image.height);
        const std::uint32_t samples = stencil->SampleCount();
        for (std::uint32_t y = c.top; y < c.bottom; ++y)
        {
            std::uint8_t* row = image.data + (std::size_t(y) * image.width + c.left) * samples;
            for (std::size_t s = 0; s < std::size_t(c.right - c.left) * samples; ++s)
            {
                std::uint8_t& value = row[s];
                const std::uint8_t written = ApplyStencilOperation(front.depthStencilPassOperation, value, reference);
                value = static_cast<std::uint8_t>((value & ~front.writeMask) | (written & front.writeMask));
            }
        }
    }
}

// The one colour a draw's fragment function puts out: the first vertex's colour attribute, or the first
// four floats of the constant buffer it returns; false when that is not bound.
bool DrawColor(const DrawCommand& draw, const Function& fragment, float color[4])
{
    if (fragment.Work() == FragmentWork::kVertexColor)
        return ReadAttribute(draw, 1, FirstVertex(draw), color);
    const BufferBinding& binding = draw.fragmentBuffers[fragment.ColorBuffer()];
    if (!binding.buffer || binding.offset + 16 > binding.buffer->Length())
        return false;
    std::memcpy(color, binding.buffer->Contents() + binding.offset, 16);
    return true;
}

void RunColorDraw(const RenderPassDescriptor& pass, const DrawCommand& draw, const Function& fragment)
{
    float color[4];
    if (!DrawColor(draw, fragment, color))
        return;
    const auto& vertexFunction = draw.pipeline->Descriptor().vertexFunction;
    const BufferArgument* matrix = vertexFunction ? vertexFunction->PositionMatrix() : nullptr;
    if (matrix)
        RunTriangleDraw(pass, draw, *matrix, color);
    else
        RunViewportDraw(pass, draw, color);
}

bool Resolve(const ColorAttachment& color, std::string* error)
{
    const Texture& in = *color.texture;
    Texture* out = color.resolveTexture.get();
    if (!out)
        return true;
    if (out->SampleCount() != 1 || out->Format() != in.Format() || out->LevelWidth(color.resolveLevel) != in.Width() ||
        out->LevelHeight(color.resolveLevel) != in.Height())
    {
        *error = "the resolve texture does not match the multisample texture";
        return false;
    }
    const std::uint32_t samples = in.SampleCount();
    const std::size_t pixels = std::size_t(in.Width()) * in.Height();
    for (std::size_t p = 0; p < pixels; ++p)
    {
        Color sum;
        for (std::uint32_t s = 0; s < samples; ++s)
        {
            const Color c = DecodeColor(in.Format(), in.LevelData(0) + (p * samples + s) * 4);
            sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue, sum.alpha + c.alpha};
        }
        const Color mean{sum.red / samples, sum.green / samples, sum.blue / samples, sum.alpha / samples};
        EncodeColor(out->Format(), mean, out->LevelData(color.resolveLevel) + p * 4);
    }
    return true;
}
} // namespace

bool ExecuteRenderPass(const RenderPassCommand& command, std::string* error)
{
    const RenderPassDescriptor& pass = command.pass;
    ClearAttachments(pass);
    for (const DrawCommand& draw : command.draws)
    {
        const auto& fragment = draw.pipeline ? draw.pipeline->Descriptor().fragmentFunction : nullptr;
        if (!fragment)
            continue;
        if (fragment->Work() == FragmentWork::kTextureCopy && !RunCopyDraw(pass, draw, error))
            return false;
        if (fragment->Work() == FragmentWork::kVertexColor || fragment->Work() == FragmentWork::kConstantColor)
            RunColorDraw(pass, draw, *fragment);
    }
    for (const ColorAttachment& color : pass.colorAttachments)
    {
        const bool resolves = color.storeAction == StoreAction::kMultisampleResolve ||
                              color.storeAction == StoreAction::kStoreAndMultisampleResolve;
        if (color.texture && resolves && IsColorFormat(color.texture->Format()) && !Resolve(color, error))
            return false;
    }
    return true;
}

bool ExecuteCopy(const CopyTextureCommand& copy, std::string* error)
{
    if (!copy.source || !copy.destination || copy.source->Format() != copy.destination->Format() ||
        copy.source->SampleCount() != copy.destination->SampleCount())
    {
        *error = "a texture copy needs two textures of the same format and sample count";
        return false;
    }
    const Texture& in = *copy.source;
    Texture& out = *copy.destination;
    const auto fits = [&](const Texture& t, std::uint32_t level, Origin origin)
    {
        return level < t.MipmapLevelCount() && std::uint64_t(origin.x) + copy.width <= t.LevelWidth(level) &&
               std::uint64_t(origin.y) + copy.height <= t.LevelHeight(level);
    };
    if (!fits(in, copy.sourceLevel, copy.sourceOrigin) || !fits(out, copy.destinationLevel, copy.destinationOrigin))
    {
        *error = "a texture copy region lies outside a texture";
        return false;
    }
    const std::size_t pixelBytes = in.BytesPerSample() * in.SampleCount();
    const std::size_t rowBytes = copy.width * pixelBytes;
    for (std::uint32_t row = 0; row < copy.height; ++row)
    {
        const std::uint8_t* from =
            in.LevelData(copy.sourceLevel) +
            ((copy.sourceOrigin.y + row) * std::size_t(in.LevelWidth(copy.sourceLevel)) + copy.sourceOrigin.x) *
                pixelBytes;
        std::uint8_t* to = out.LevelData(copy.destinationLevel) +
                           ((copy.destinationOrigin.y + row) * std::size_t(out.LevelWidth(copy.destinationLevel)) +
                            copy.destinationOrigin.x) *
                               pixelBytes;
        std::memmove(to, from, rowBytes);
    }
    return true;
}
bool ExecuteBufferCopy(const CopyBufferCommand& copy, std::string* error)
{
    const auto fits = [&](const std::shared_ptr<Buffer>& buffer, std::size_t offset)
    { return buffer && offset <= buffer->Length() && copy.size <= buffer->Length() - offset; };
    if (!fits(copy.source, copy.sourceOffset) || !fits(copy.destination, copy.destinationOffset))
    {
        *error = "a buffer copy range lies outside a buffer";
        return false;
    }
    std::memmove(copy.destination->Contents() + copy.destinationOffset, copy.source->Contents() + copy.sourceOffset,
                 copy.size);
    return true;
}

void ExecuteGenerateMipmaps(const GenerateMipmapsCommand& command)
{
    Texture* texture = command.texture.get();
    // Each face or slice on its own; a 3D texture's planes shrink too and are left as they are.
    if (!texture || !IsColorFormat(texture->Format()) || texture->SampleCount() != 1 ||
        texture->Type() == TextureType::k3D)
        return;
    for (std::uint32_t image = 0; image < texture->ImageCount(0); ++image)
    {
        for (std::uint32_t level = 1; level < texture->MipmapLevelCount(); ++level)
        {
            const std::uint32_t width = texture->LevelWidth(level), height = texture->LevelHeight(level);
            const std::uint32_t above = texture->LevelWidth(level - 1), aboveHeight = texture->LevelHeight(level - 1);
            const std::uint8_t* in = texture->ImageData(level - 1, image);
            std::uint8_t* out = texture->ImageData(level, image);
            for (std::uint32_t y = 0; y < height; ++y)
            {
                for (std::uint32_t x = 0; x < width; ++x)
                {
                    // The mean of the up to four texels above.
                    Color sum;
                    int count = 0;
                    for (std::uint32_t dy = 0; dy < 2; ++dy)
                    {
                        for (std::uint32_t dx = 0; dx < 2; ++dx)
                        {
                            const std::uint32_t sx = std::min(above - 1, x * 2 + dx);
                            const std::uint32_t sy = std::min(aboveHeight - 1, y * 2 + dy);
                            const Color c = DecodeColor(texture->Format(), in + (std::size_t(sy) * above + sx) * 4);
                            sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue, sum.alpha + c.alpha};
                            ++count;
                        }
                    }
                    EncodeColor(texture->Format(),
                                {sum.red / count, sum.green / count, sum.blue / count, sum.alpha / count},
                                out + (std::size_t(y) * width + x) * 4);
                }
            }
        }
    }
}
} // namespace mtl
