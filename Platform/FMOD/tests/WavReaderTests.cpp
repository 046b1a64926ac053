#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/FMOD/Decoded.h"
#include "Platform/FMOD/tests/EngineTestSupport.h"

namespace fmodtests
{
namespace
{
struct Layout
{
    const char* name;
    int formatCode;
    int channels;
    int bits;
    bool extensible;
};

// Sample i of a layout, in the file's encoding, and the value it decodes to.
void Encode(const Layout& layout, int i, std::vector<uint8_t>& data, std::vector<float>& expected)
{
    const int step = (i * 37) % 200 - 100;
    if (layout.formatCode == 3)
    {
        const float value = step / 128.0f;
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Put(data, bits, 4);
        expected.push_back(value);
        return;
    }
    switch (layout.bits)
    {
    case 8:
        Put(data, uint32_t(128 + step), 1);
        expected.push_back(step / 128.0f);
        break;
    case 16:
        Put(data, uint32_t(step * 300), 2);
        expected.push_back(step * 300 / 32768.0f);
        break;
    case 24:
        Put(data, uint32_t(step * 80000), 3);
        expected.push_back(step * 80000 / 8388608.0f);
        break;
    default:
        Put(data, uint32_t(step * 20000000), 4);
        expected.push_back(float(step * 20000000) / 2147483648.0f);
        break;
    }
}

std::vector<uint8_t> ExtensibleWav(int channels, int rate, int bits, int subFormat, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> bytes;
    Put(bytes, "RIFF");
    Put(bytes, uint32_t(4 + 8 + 40 + 8 + data.size()), 4);
    Put(bytes, "WAVEfmt ");
    Put(bytes, 40, 4);
    Put(bytes, 0xfffe, 2);
    Put(bytes, uint32_t(channels), 2);
    Put(bytes, uint32_t(rate), 4);
    Put(bytes, uint32_t(rate * channels * bits / 8), 4);
    Put(bytes, uint32_t(channels * bits / 8), 2);
    Put(bytes, uint32_t(bits), 2);
    Put(bytes, 22, 2);
    Put(bytes, uint32_t(bits), 2);
    Put(bytes, 0, 4);
    Put(bytes, uint32_t(subFormat), 2);
    bytes.insert(bytes.end(), 14, 0);
    Put(bytes, "data");
    Put(bytes, uint32_t(data.size()), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

TEST(WavReader, EachLayoutDecodesToItsSamples)
{
    const Layout layouts[] = {
        {"8-bit mono", 1, 1, 8, false},
        {"16-bit stereo", 1, 2, 16, false},
        {"24-bit, three channels", 1, 3, 24, false},
        {"32-bit, six channels", 1, 6, 32, false},
        {"float, eight channels", 3, 8, 32, false},
        {"extensible 16-bit stereo", 1, 2, 16, true},
        {"extensible float mono", 3, 1, 32, true},
    };
    for (const Layout& layout : layouts)
    {
        SCOPED_TRACE(layout.name);
        std::vector<uint8_t> data;
        std::vector<float> expected;
        // An odd number of frames, and a chunk before the data that must be skipped with its pad byte.
        for (int i = 0; i < 33 * layout.channels; ++i)
            Encode(layout, i, data, expected);
        std::vector<uint8_t> file = layout.extensible
                                        ? ExtensibleWav(layout.channels, 22050, layout.bits, layout.formatCode, data)
                                        : WavFile(layout.formatCode, layout.channels, 22050, layout.bits, data);
        FMOD::FloatBuffer samples(FMOD::kMemorySample);
        FMOD::Decoded decoded;
        ASSERT_EQ(FMOD::ReadWav(file.data(), file.size(), 8, samples, decoded), FMOD::kOk);
        EXPECT_EQ(decoded.channels, layout.channels);
        EXPECT_EQ(decoded.frames, 33u);
        EXPECT_EQ(decoded.frequency, 22050.0f);
        ASSERT_EQ(samples.Size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(samples.Data()[i], expected[i]) << "sample " << i;
    }
}

TEST(WavReader, SkipsOtherChunksWithTheirPadByte)
{
    std::vector<uint8_t> file = WavFile(1, 1, 8000, 16, {0x00, 0x40});
    // A three-byte "LIST" chunk (padded to four) between fmt and data.
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    file.insert(file.begin() + 36, list.begin(), list.end());
    const uint32_t riff = uint32_t(file.size() - 8);
    std::memcpy(file.data() + 4, &riff, 4);
    FMOD::FloatBuffer samples(FMOD::kMemorySample);
    FMOD::Decoded decoded;
    ASSERT_EQ(FMOD::ReadWav(file.data(), file.size(), 8, samples, decoded), FMOD::kOk);
    ASSERT_EQ(decoded.frames, 1u);
    EXPECT_EQ(samples.Data()[0], 0.5f);
}

TEST(WavReader, TruncatedOrLyingChunksAreRefused)
{
    const std::vector<uint8_t> good = WavFile(1, 2, 8000, 16, std::vector<uint8_t>(40, 1));
    struct Case
    {
        const char* name;
        size_t at;
        uint32_t value;
        int width;
        size_t keep;
    };
    const Case cases[] = {
        {"cut inside the data", 0, 0, 0, good.size() - 1},
        {"cut inside the fmt chunk", 0, 0, 0, 30},
        {"cut inside the RIFF header", 0, 0, 0, 10},
        {"RIFF size past the bytes", 4, uint32_t(good.size()), 4, good.size()},
        {"data size past the RIFF", 40, 41, 4, good.size()},
        {"data size near 4 GiB", 40, 0xfffffff0u, 4, good.size()},
        {"fmt size past the RIFF", 16, 0x7fffffffu, 4, good.size()},
        {"fmt too short", 16, 8, 4, good.size()},
        {"no channels", 22, 0, 2, good.size()},
        {"nine channels", 22, 9, 2, good.size()},
        {"12-bit samples", 34, 12, 2, good.size()},
        {"block align not the frame's", 32, 3, 2, good.size()},
        {"compressed format", 20, 2, 2, good.size()},
        {"no sample rate", 24, 0, 4, good.size()},
        {"not WAVE", 8, 0x45564157u + 1, 4, good.size()},
        {"no data chunk", 36, 0x61746164u + 1, 4, good.size()},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Exactly the bytes kept, in a buffer of their own, so that a read past them is seen by ASan.
        std::vector<uint8_t> bytes(good.begin(), good.begin() + test.keep);
        for (int i = 0; i < test.width; ++i)
            bytes[test.at + i] = uint8_t(test.value >> (8 * i));
        FMOD::FloatBuffer samples(FMOD::kMemorySample);
        FMOD::Decoded decoded;
        EXPECT_EQ(FMOD::ReadWav(bytes.data(), bytes.size(), 8, samples, decoded), FMOD::kErrFormat);
    }
}

struct FileLog
{
    std::vector<std::string> calls;
};
FileLog s_Log;

FMOD::Result LoggedOpen(const char* name, unsigned* filesize, void** handle, void**)
{
    FILE* file = std::fopen(name, "rb");
    if (!file)
        return FMOD::kErrFileNotFound;
    std::fseek(file, 0, SEEK_END);
    *filesize = unsigned(std::ftell(file));
    std::fseek(file, 0, SEEK_SET);
    *handle = file;
    s_Log.calls.push_back("open");
    return FMOD::kOk;
}

FMOD::Result LoggedClose(void* handle, void*)
{
    std::fclose(static_cast<FILE*>(handle));
    s_Log.calls.push_back("close");
    return FMOD::kOk;
}

FMOD::Result LoggedRead(void* handle, void* buffer, unsigned size, unsigned* read, void*)
{
    *read = unsigned(std::fread(buffer, 1, size, static_cast<FILE*>(handle)));
    s_Log.calls.push_back("read " + std::to_string(size));
    return *read == size ? FMOD::kOk : FMOD::kErrFileEof;
}

FMOD::Result LoggedSeek(void* handle, unsigned pos, void*)
{
    std::fseek(static_cast<FILE*>(handle), long(pos), SEEK_SET);
    s_Log.calls.push_back("seek " + std::to_string(pos));
    return FMOD::kOk;
}

class SoundFiles : public DrivenSystem
{
protected:
    void SetUp() override
    {
        s_Log = {};
        ASSERT_EQ(FMOD::System_Create(&m_System), FMOD::kOk);
        ASSERT_EQ(m_System->setFileSystem(LoggedOpen, LoggedClose, LoggedRead, LoggedSeek), FMOD::kOk);
        ASSERT_EQ(m_System->setStreamBufferSize(100, FMOD::kTimeUnitRawBytes), FMOD::kOk);
        ASSERT_EQ(m_System->setDSPBufferSize(kBlock, 4), FMOD::kOk);
        ASSERT_EQ(m_System->setSoftwareFormat(kRate, FMOD::kFormatPCMFloat, 0, 8, FMOD::kResamplerLinear), FMOD::kOk);
        ASSERT_EQ(m_System->init(8, FMOD::kInitDriven, nullptr), FMOD::kOk);
        m_Path = (std::filesystem::temp_directory_path() /
                  ("fmod-sound-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin"))
                     .string();
    }
    void TearDown() override
    {
        DrivenSystem::TearDown();
        std::filesystem::remove(m_Path);
    }

    // The WAV between a prefix and a suffix of other bytes, as a bundle's resource file holds it.
    void WriteBundle(const std::vector<uint8_t>& wav, size_t prefix)
    {
        std::ofstream file(m_Path, std::ios::binary);
        const std::vector<char> filler(prefix, 'x');
        file.write(filler.data(), std::streamsize(filler.size()));
        file.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        file.write(filler.data(), std::streamsize(filler.size()));
    }

    FMOD::Result Create(uint32_t offset, uint32_t length, FMOD::Mode mode, FMOD::Sound** sound,
                        FMOD::SoundType type = FMOD::kSoundTypeUnknown)
    {
        FMOD::CreateSoundExInfo info{sizeof info, length, offset, type, nullptr};
        return m_System->createSound(m_Path.c_str(), FMOD::Mode(mode | FMOD::kMode2D), &info, sound);
    }

    std::string m_Path;
};

TEST_F(SoundFiles, ASoundInsideALargerFileIsReadAtItsOffsetAndLength)
{
    std::vector<uint8_t> data;
    for (int i = 0; i < 200; ++i)
        Put(data, uint32_t(i * 128), 2);
    const std::vector<uint8_t> wav = WavFile(1, 1, kRate, 16, data);
    WriteBundle(wav, 333);
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(Create(333, uint32_t(wav.size()), FMOD::kModeCreateSample, &sound), FMOD::kOk);
    // 444 bytes in reads of the stream buffer's size.
    EXPECT_EQ(s_Log.calls, (std::vector<std::string>{"open", "seek 333", "read 100", "read 100", "read 100", "read 100",
                                                     "read 44", "close"}));

    FMOD::Channel* channel = Play(sound, true);
    channel->setPan(-1);
    channel->setPaused(false);
    const std::vector<float> out = Mix(3);
    for (unsigned i = 0; i < 3 * kBlock; ++i)
        ASSERT_EQ(out[2 * i], i < 200 ? i * 128 / 32768.0f : 0.0f) << "frame " << i;
}

TEST_F(SoundFiles, ALengthPastTheFileReadsOnlyItsBytes)
{
    const std::vector<uint8_t> wav = WavFile(1, 1, kRate, 16, std::vector<uint8_t>(64, 0));
    WriteBundle(wav, 0);
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(Create(0, 1u << 30, FMOD::kModeCreateSample, &sound), FMOD::kOk);
    EXPECT_EQ(s_Log.calls.back(), "close");
}

TEST_F(SoundFiles, OpenFailuresAnswerTheirCodes)
{
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(Create(0, 0, FMOD::kModeCreateSample, &sound), FMOD::kErrFileNotFound);
    const std::vector<uint8_t> wav = WavFile(1, 1, kRate, 16, std::vector<uint8_t>(64, 0));
    WriteBundle(wav, 10);
    // Cut inside the data: the region's last byte is missing.
    EXPECT_EQ(Create(10, uint32_t(wav.size() - 1), FMOD::kModeCreateSample, &sound), FMOD::kErrFormat);
    EXPECT_EQ(sound, nullptr);
    // The engine's own container is not read here; callers retry without suggesting it.
    EXPECT_EQ(Create(10, uint32_t(wav.size()), FMOD::kModeCreateSample, &sound, FMOD::kSoundTypeContainer),
              FMOD::kErrFormat);
    EXPECT_EQ(Create(10, uint32_t(wav.size()), FMOD::kModeCreateSample, &sound), FMOD::kOk);
}
} // namespace
} // namespace fmodtests
