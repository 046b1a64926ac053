#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Image/TextureDecompression.h"

namespace astcdecodebench
{
constexpr int kSide = 1024;

// A 1024x1024 level of 4x4 blocks: constant blocks of varied colours, so both decoders do the same
// work per block.
std::vector<uint8_t> Level()
{
    std::mt19937 random(4);
    std::vector<uint8_t> data;
    for (int i = 0; i < (kSide / 4) * (kSide / 4); ++i)
    {
        const uint8_t block[16] = {0xFC, 0xFD,
                                   0xFF, 0xFF,
                                   0xFF, 0xFF,
                                   0xFF, 0xFF,
                                   0,    uint8_t(random()),
                                   0,    uint8_t(random()),
                                   0,    uint8_t(random()),
                                   0,    0xFF};
        data.insert(data.end(), block, block + 16);
    }
    return data;
}

void BM_DecompressASTCLevel(benchmark::State& state)
{
    const std::vector<uint8_t> data = Level();
    std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4);
    for (auto _ : state)
    {
        DecompressNativeTextureFormat(kTexFormatASTCRGBA4x4, kTexFormatRGBA32, kSide, kSide, data.data(), data.size(),
                                      kSide, kSide, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_DecompressASTCLevel)->Unit(benchmark::kMillisecond);

// Mesa's llvmpipe has no ASTC sampling of its own: an upload decodes the level.
void BM_MesaASTCUpload(benchmark::State& state)
{
    static std::shared_ptr<ios::EAGLContext> context = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
    if (!context || !ios::EAGLContext::SetCurrentContext(context))
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const std::vector<uint8_t> data = Level();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (auto _ : state)
    {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_ASTC_4x4, kSide, kSide, 0, GLsizei(data.size()),
                               data.data());
        glFinish();
    }
    glDeleteTextures(1, &texture);
}
BENCHMARK(BM_MesaASTCUpload)->Unit(benchmark::kMillisecond);
} // namespace astcdecodebench
