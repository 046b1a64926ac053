#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/Audio/tests/AudioManagerTestSupport.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

namespace cliptests
{
using fmodtests::kRate;

// The gain of a mono sound at the centre of a stereo output.
inline float Centre()
{
    return 0.70710678f;
}

// The level of every sample of a constant clip.
constexpr float kConstantLevel = 0.5f;

// A running driven audio manager reading through the engine's file system, clips made by the
// factory, and WAV files of the test ramp in the test's folder.
class ClipFixture : public filesystemtest::FileSystemRootTest
{
protected:
    ClipFixture() { m_Audio.Start(); }
    ~ClipFixture() override
    {
        for (AudioClip* clip : m_Clips)
            Object::DestroyAndFree(clip);
    }

    FMOD::System* System() const { return m_Audio.System(); }
    std::vector<float> Mix(unsigned blocks) { return m_Audio.Mix(blocks); }
    AudioManager& Manager() const { return *m_Audio.manager; }

    AudioClip* NewClip()
    {
        auto* clip = static_cast<AudioClip*>(
            Object::Produce(AudioClip::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Clips.push_back(clip);
        return clip;
    }
    // A mono clip of that many frames at kConstantLevel: every mixed sample is the level × gain × pan.
    AudioClip* ConstantClip(unsigned frames)
    {
        AudioClip* clip = NewClip();
        clip->m_Resource = WriteFile(fmodtests::FloatWav(1, kRate, std::vector<float>(frames, kConstantLevel)));
        clip->m_Channels = 1;
        clip->m_Frequency = kRate;
        clip->m_Length = float(frames) / float(kRate);
        return clip;
    }
    // A mono clip of the ramp, loaded as the given type.
    AudioClip* RampClip(unsigned frames, int32_t loadType = SampleClip::kDecompressOnLoad)
    {
        AudioClip* clip = NewClip();
        clip->m_Resource = WriteFile(fmodtests::FloatWav(1, kRate, fmodtests::RampSamples(frames)));
        clip->m_Channels = 1;
        clip->m_Frequency = kRate;
        clip->m_Length = float(frames) / float(kRate);
        clip->m_LoadType = loadType;
        return clip;
    }
    StreamedResource WriteFile(const std::vector<uint8_t>& bytes)
    {
        const std::string path = m_Folder.Path() + "/clip" + std::to_string(m_Files++) + ".wav";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        StreamedResource resource;
        resource.m_Source = path.c_str();
        resource.m_Size = bytes.size();
        return resource;
    }
    // Starts the clip's channel at the centre, as a 2D sound would play.
    static SoundChannel PlayCentred(AudioClip& clip, bool loop = false)
    {
        SoundChannel channel = clip.CreatePausedChannel(true);
        if (!channel)
            return channel;
        channel->set3DPanLevel(0);
        channel->SetLoop(loop);
        channel->SetPaused(false);
        channel->UpdatePauseState();
        return channel;
    }

private:
    audiotests::DrivenAudioManager m_Audio;
    std::vector<AudioClip*> m_Clips;
    int m_Files = 0;
};
} // namespace cliptests
