#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/FMOD/AudioEngine.h"

namespace fmodtests
{
constexpr int kRate = 48000;
constexpr unsigned kBlock = 64;

inline void Put(std::vector<uint8_t>& bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

inline void Put(std::vector<uint8_t>& bytes, const char* text)
{
    bytes.insert(bytes.end(), text, text + std::strlen(text));
}

// A WAV file of the given sample bytes (already in the file's encoding).
inline std::vector<uint8_t> WavFile(int formatCode, int channels, int rate, int bits, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> bytes;
    Put(bytes, "RIFF");
    Put(bytes, uint32_t(4 + 8 + 16 + 8 + data.size()), 4);
    Put(bytes, "WAVEfmt ");
    Put(bytes, 16, 4);
    Put(bytes, uint32_t(formatCode), 2);
    Put(bytes, uint32_t(channels), 2);
    Put(bytes, uint32_t(rate), 4);
    Put(bytes, uint32_t(rate * channels * bits / 8), 4);
    Put(bytes, uint32_t(channels * bits / 8), 2);
    Put(bytes, uint32_t(bits), 2);
    Put(bytes, "data");
    Put(bytes, uint32_t(data.size()), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// A float WAV file, so that the decoded samples are exactly the given ones.
inline std::vector<uint8_t> FloatWav(int channels, int rate, const std::vector<float>& samples)
{
    std::vector<uint8_t> data(samples.size() * 4);
    std::memcpy(data.data(), samples.data(), data.size());
    return WavFile(3, channels, rate, 32, data);
}

// Frame k of the test ramp: never zero, and exact in a float.
inline float Ramp(unsigned k)
{
    return float(k % 97 + 1) / 128.0f;
}

inline std::vector<float> RampSamples(unsigned frames, float scale = 1)
{
    std::vector<float> samples(frames);
    for (unsigned k = 0; k < frames; ++k)
        samples[k] = Ramp(k) * scale;
    return samples;
}

// A driven stereo system mixing blocks of kBlock frames at kRate.
class DrivenSystem : public ::testing::Test
{
protected:
    void SetUp() override { Start(8, 8); }
    void TearDown() override
    {
        if (m_System)
        {
            EXPECT_EQ(m_System->release(), FMOD::kOk);
        }
        m_System = nullptr;
    }

    void Start(int voices, int realVoices)
    {
        ASSERT_EQ(FMOD::System_Create(&m_System), FMOD::kOk);
        ASSERT_EQ(m_System->setDSPBufferSize(kBlock, 4), FMOD::kOk);
        ASSERT_EQ(m_System->setSoftwareFormat(kRate, FMOD::kFormatPCMFloat, 0, 8, FMOD::kResamplerLinear), FMOD::kOk);
        ASSERT_EQ(m_System->setSoftwareChannels(realVoices), FMOD::kOk);
        ASSERT_EQ(m_System->init(voices, FMOD::kInitDriven, nullptr), FMOD::kOk);
    }

    FMOD::Sound* SoundOf(const std::vector<uint8_t>& bytes, FMOD::Mode mode = FMOD::kMode2D)
    {
        FMOD::CreateSoundExInfo info{};
        info.cbsize = sizeof info;
        info.length = uint32_t(bytes.size());
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(m_System->createSound(reinterpret_cast<const char*>(bytes.data()),
                                        FMOD::Mode(mode | FMOD::kModeOpenMemory | FMOD::kModeCreateSample), &info,
                                        &sound),
                  FMOD::kOk);
        return sound;
    }

    FMOD::Sound* RampSound(unsigned frames, FMOD::Mode mode = FMOD::kMode2D, float scale = 1)
    {
        return SoundOf(FloatWav(1, kRate, RampSamples(frames, scale)), mode);
    }

    FMOD::Channel* Play(FMOD::Sound* sound, bool paused = false)
    {
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(m_System->playSound(FMOD::kChannelFree, sound, paused, &channel), FMOD::kOk);
        return channel;
    }

    // Frames × 2 floats, left then right.
    std::vector<float> Mix(unsigned blocks)
    {
        std::vector<float> out(size_t(blocks) * kBlock * 2);
        EXPECT_EQ(m_System->mixBlocks(out.data(), blocks), FMOD::kOk);
        return out;
    }

    FMOD::System* m_System = nullptr;
};
} // namespace fmodtests
