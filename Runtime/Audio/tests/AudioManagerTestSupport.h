#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/FMOD/TestHook.h"
#include "Platform/FMOD/tests/EngineTestSupport.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/ObjectDefines.h"

namespace audiotests
{
using fmodtests::kBlock;
using fmodtests::kRate;

// An audio manager in the manager table whose engine the test mixes block by block.
class DrivenAudioManager
{
public:
    DrivenAudioManager()
    {
        AudioManager::SetEngineInitFlags(FMOD::kInitDriven);
        manager = static_cast<AudioManager*>(
            Object::Produce(AudioManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        manager->ResetToDefaults();
        manager->m_DSPBufferSize = int32_t(kBlock);
        manager->m_SampleRate = kRate;
        SetGameManagerByIndex(kAudioManager, manager);
    }
    ~DrivenAudioManager()
    {
        FMOD::test::ClearInjectedResults();
        AudioManager::SetManagedConfigurationChangedCall(nullptr);
        Object::DestroyAndFree(manager);
        SetGameManagerByIndex(kAudioManager, nullptr);
        AudioManager::SetEngineInitFlags(FMOD::kInitNormal);
    }
    DrivenAudioManager(const DrivenAudioManager&) = delete;
    DrivenAudioManager& operator=(const DrivenAudioManager&) = delete;

    void Start() { manager->AwakeAfterLoad(kDidLoadFromCode); }
    FMOD::System* System() const { return manager->GetFMODSystem(); }
    std::vector<float> Mix(unsigned blocks)
    {
        std::vector<float> out(size_t(blocks) * kBlock * 2);
        EXPECT_EQ(System()->mixBlocks(out.data(), blocks), FMOD::kOk);
        return out;
    }

    AudioManager* manager = nullptr;
};

class AudioManagerFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Audio = std::make_unique<DrivenAudioManager>();
        manager = m_Audio->manager;
    }
    void TearDown() override { m_Audio.reset(); }

    void Start() { m_Audio->Start(); }
    FMOD::System* System() const { return m_Audio->System(); }
    std::vector<float> Mix(unsigned blocks) { return m_Audio->Mix(blocks); }

    AudioManager* manager = nullptr;

private:
    std::unique_ptr<DrivenAudioManager> m_Audio;
};
} // namespace audiotests
