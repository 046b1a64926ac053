#include <atomic>

#include "Platform/ASTC/ASTCKit.h"
#include "Platform/ASTC/ASTCTables.h"

namespace astc
{
namespace
{
std::atomic<InternalErrorHandler> s_ErrorHandler{nullptr};
constexpr int64_t kMaxImageBytes = int64_t(1) << 31;
} // namespace

void detail::ReportInternalError(const char* file, int line)
{
    if (InternalErrorHandler handler = s_ErrorHandler.load())
        handler(file, line);
}

void SetInternalErrorHandler(InternalErrorHandler handler)
{
    s_ErrorHandler.store(handler);
}

std::unique_ptr<Image> AllocateImage(int bitness, int width, int height, int depth, int padding)
{
    if (bitness != 8 || width <= 0 || height <= 0 || depth <= 0 || padding != 0 ||
        int64_t(width) * height * depth * 4 > kMaxImageBytes)
        return nullptr;
    auto image = std::make_unique<Image>();
    image->width = width;
    image->height = height;
    image->depth = depth;
    return image;
}

void InitializeImage(Image& image)
{
    image.data.assign(size_t(image.width) * image.height * image.depth * 4, 0);
}

void WriteImageBlock(Image& image, const ImageBlock& block, BlockSize, int x, int y, int z, Swizzle swizzle)
{
    if (z < 0 || z >= image.depth || image.data.empty())
        return;
    const uint8_t order[4] = {swizzle.r, swizzle.g, swizzle.b, swizzle.a};
    for (int t = 0; t < block.height; ++t)
        for (int s = 0; s < block.width; ++s)
        {
            const int ix = x + s, iy = y + t;
            if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height)
                continue;
            uint8_t* texel = &image.data[((size_t(z) * image.height + iy) * image.width + ix) * 4];
            for (int c = 0; c < 4; ++c)
                texel[c] = block.texels[t * block.width + s][order[c] & 3];
        }
}
} // namespace astc
