#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Image/ETCDecoder.h"

namespace etcdecodebench
{
constexpr int kSide = 1024;

// A 1024x1024 level of random blocks (every colour mode, random alpha), 16 bytes a block with EAC alpha
// and 8 without.
std::vector<uint8_t> Level(int blockBytes)
{
    std::mt19937 random(11);
    std::vector<uint8_t> data(size_t(kSide / 4) * (kSide / 4) * blockBytes);
    for (uint8_t& byte : data)
        byte = uint8_t(random());
    return data;
}

void BM_DecodeETC2RGBLevel(benchmark::State& state)
{
    const std::vector<uint8_t> data = Level(8);
    std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4);
    for (auto _ : state)
    {
        DecodeETC2RGB(rgba.data(), data.data(), kSide, kSide, kSide, kSide);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_DecodeETC2RGBLevel)->Unit(benchmark::kMillisecond);

void BM_DecodeETC2RGBA8Level(benchmark::State& state)
{
    const std::vector<uint8_t> data = Level(16);
    std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4);
    for (auto _ : state)
    {
        DecodeETC2RGBA8(rgba.data(), data.data(), kSide, kSide, kSide, kSide);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_DecodeETC2RGBA8Level)->Unit(benchmark::kMillisecond);

bool MakeContextCurrent(benchmark::State& state)
{
    static std::shared_ptr<ios::EAGLContext> context = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
    if (!context || !ios::EAGLContext::SetCurrentContext(context))
    {
        state.SkipWithError("no OpenGL ES context");
        return false;
    }
    return true;
}

// llvmpipe samples no ETC format itself: Mesa decodes the level into RGBA8 when it is uploaded.
void MesaUpload(benchmark::State& state, GLenum internalFormat, int blockBytes)
{
    if (!MakeContextCurrent(state))
        return;
    const std::vector<uint8_t> data = Level(blockBytes);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (auto _ : state)
    {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, internalFormat, kSide, kSide, 0, GLsizei(data.size()), data.data());
        glFinish();
    }
    if (glGetError() != GL_NO_ERROR)
        state.SkipWithError("the upload failed");
    glDeleteTextures(1, &texture);
}

void BM_MesaETC2RGBUpload(benchmark::State& state)
{
    MesaUpload(state, GL_COMPRESSED_RGB8_ETC2, 8);
}
BENCHMARK(BM_MesaETC2RGBUpload)->Unit(benchmark::kMillisecond);

void BM_MesaETC2RGBA8Upload(benchmark::State& state)
{
    MesaUpload(state, GL_COMPRESSED_RGBA8_ETC2_EAC, 16);
}
BENCHMARK(BM_MesaETC2RGBA8Upload)->Unit(benchmark::kMillisecond);

// The same upload of pixels already decoded: the part of Mesa's time that is not decoding.
void BM_MesaRGBA8Upload(benchmark::State& state)
{
    if (!MakeContextCurrent(state))
        return;
    const std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4, 0x80);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (auto _ : state)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glFinish();
    }
    glDeleteTextures(1, &texture);
}
BENCHMARK(BM_MesaRGBA8Upload)->Unit(benchmark::kMillisecond);
} // namespace etcdecodebench
