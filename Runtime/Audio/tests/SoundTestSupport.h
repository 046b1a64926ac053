#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/FMOD/TestHook.h"
#include "Platform/FMOD/tests/EngineTestSupport.h"
#include "Runtime/Audio/sound/SoundManager.h"

namespace soundtests
{
using fmodtests::kBlock;
using fmodtests::kRate;

// The gain of a mono sound at the centre of a stereo output.
inline float Centre()
{
    return 0.70710678f;
}

// A driven engine with a sound manager, and WAV files of the test ramp on disk.
class SoundLayer : public fmodtests::DrivenSystem
{
protected:
    void SetUp() override
    {
        fmodtests::DrivenSystem::SetUp();
        manager = new SoundManager(m_System);
    }
    void TearDown() override
    {
        FMOD::test::ClearInjectedResults();
        delete manager;
        fmodtests::DrivenSystem::TearDown();
        for (const std::string& path : m_Files)
            std::remove(path.c_str());
    }

    StreamedResource WriteFile(const std::vector<uint8_t>& bytes)
    {
        const std::string path = testing::TempDir() + "sound" + std::to_string(m_Files.size()) + "_" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        m_Files.push_back(path);
        StreamedResource resource;
        resource.m_Source = path.c_str();
        resource.m_Size = bytes.size();
        return resource;
    }
    StreamedResource RampFile(unsigned frames)
    {
        return WriteFile(fmodtests::FloatWav(1, kRate, fmodtests::RampSamples(frames)));
    }

    SoundHandle Open(const StreamedResource& resource, FMOD::Mode mode = FMOD::kModeDefault, uint32_t flags = 0)
    {
        return manager->GetHandle(resource, 0, FMOD::Mode(mode | FMOD::kMode2D | FMOD::kModeCreateSample), flags,
                                  nullptr);
    }

    // Updates until the sound's loading has ended (or a second has passed).
    void UpdateUntilLoaded(const SoundHandle& handle)
    {
        for (int i = 0; i < 1000 && handle.IsValid() && handle.GetLoadState() < SoundHandleAPI::kLoadStateLoaded; ++i)
        {
            manager->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        manager->Update();
    }

    SoundManager* manager = nullptr;

private:
    std::vector<std::string> m_Files;
};
} // namespace soundtests
