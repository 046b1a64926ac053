#pragma once
#include <gtest/gtest.h>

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
class AudioManagerFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        AudioManager::SetEngineInitFlags(FMOD::kInitDriven);
        manager = static_cast<AudioManager*>(
            Object::Produce(AudioManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        manager->ResetToDefaults();
        manager->m_DSPBufferSize = int32_t(kBlock);
        manager->m_SampleRate = kRate;
        SetGameManagerByIndex(kAudioManager, manager);
    }
    void TearDown() override
    {
        FMOD::test::ClearInjectedResults();
        AudioManager::SetManagedConfigurationChangedCall(nullptr);
        Object::DestroyAndFree(manager);
        SetGameManagerByIndex(kAudioManager, nullptr);
        AudioManager::SetEngineInitFlags(FMOD::kInitNormal);
    }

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
} // namespace audiotests
