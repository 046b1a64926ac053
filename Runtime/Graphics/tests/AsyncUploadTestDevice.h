#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"

// A device that records what the upload queue asks of it, with a copy of each upload's bytes.
class AsyncUploadTestDevice : public NullGfxDevice
{
public:
    struct Upload
    {
        TextureID texture;
        TextureUpload2DDesc desc;
        std::vector<uint8_t> bytes;
    };

    AsyncUploadTestDevice() : NullGfxDevice(kGfxRendererOpenGLES3x) {}

    void UploadTexture2D(TextureID texture, const TextureUpload2DDesc& upload) override
    {
        calls.push_back("Upload2D " + std::to_string(texture));
        uploads.push_back({texture, upload, std::vector<uint8_t>(upload.data, upload.data + upload.dataSize)});
    }
    bool UploadTextureCube(TextureID texture, const uint8_t* data, int64_t dataSize, int32_t faceDataSize, int32_t size,
                           int32_t format, int32_t mipCount, uint32_t, int32_t) override
    {
        calls.push_back("UploadCube " + std::to_string(texture) + " " + std::to_string(dataSize) + " " +
                        std::to_string(faceDataSize) + " " + std::to_string(size) + " " + std::to_string(format) + " " +
                        std::to_string(mipCount));
        uploads.push_back({texture, {}, std::vector<uint8_t>(data, data + dataSize)});
        return !refuseCubes;
    }
    void SetTextureSamplingParams(TextureID texture, const TextureSamplingDesc& sampling) override
    {
        calls.push_back("Sampling " + std::to_string(texture) + " dim " + std::to_string(sampling.dimension) +
                        " wrap " + std::to_string(sampling.wrap) + " mips " + std::to_string(sampling.hasMipMaps));
    }
    void SetTextureDebugLabel(TextureID texture, const char* label) override
    {
        calls.push_back("Label " + std::to_string(texture) + " " + label);
    }

    std::vector<std::string> calls;
    std::vector<Upload> uploads;
    // Cube uploads are recorded, then answered as refused.
    bool refuseCubes = false;
};

// Collects what the engine prints on the console while alive.
class UploadConsoleCapture
{
public:
    UploadConsoleCapture() : m_File(std::tmpfile()) { SetConsoleOutputStream(m_File); }
    ~UploadConsoleCapture()
    {
        SetConsoleOutputStream(nullptr);
        std::fclose(m_File);
    }
    UploadConsoleCapture(const UploadConsoleCapture&) = delete;
    UploadConsoleCapture& operator=(const UploadConsoleCapture&) = delete;

    std::string Text() const
    {
        std::fflush(m_File);
        std::string text;
        std::rewind(m_File);
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), m_File)) > 0;)
            text.append(buffer, n);
        return text;
    }

private:
    FILE* m_File;
};
