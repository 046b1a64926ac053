#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/tests/AudioManagerTestSupport.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace audiotests;
using fmodtests::Ramp;

namespace
{
class AudioFiles : public filesystemtest::FileSystemRootTest
{
protected:
    DrivenAudioManager audio;
};

TEST_F(AudioFiles, SoundsAreReadThroughTheEnginesFileSystem)
{
    constexpr unsigned kFrames = 90;
    const std::string path = m_Folder.Path() + "/Ramp.wav";
    const std::vector<uint8_t> bytes = fmodtests::FloatWav(1, kRate, fmodtests::RampSamples(kFrames));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    audio.Start();
    StreamedResource resource;
    resource.m_Source = path.c_str();
    SoundHandle sound =
        GetSoundManager()->GetHandle(resource, 0, FMOD::Mode(FMOD::kMode2D | FMOD::kModeCreateSample), 0, nullptr);
    ASSERT_EQ(sound.GetLoadState(), SoundHandleAPI::kLoadStateLoaded);
    SoundChannel channel = sound.CreateChannel(false);
    ASSERT_TRUE(channel);
    const std::vector<float> out = audio.Mix(2);
    for (unsigned i = 0; i < 2 * kBlock; ++i)
        ASSERT_NEAR(out[2 * i], i < kFrames ? Ramp(i) * 0.70710678f : 0.0f, 1e-5f) << "frame " << i;

    LogCapture log;
    resource.m_Source = (path + ".missing").c_str();
    EXPECT_FALSE(GetSoundManager()->GetHandle(resource, 0, FMOD::kMode2D, 0, nullptr).IsValid());
    EXPECT_TRUE(log.Contains("Error: Cannot create FMOD::Sound instance for resource " + path + ".missing, (" +
                             (FMOD::ErrorString)(FMOD::kErrFileNotFound) + ")"));
}
} // namespace
