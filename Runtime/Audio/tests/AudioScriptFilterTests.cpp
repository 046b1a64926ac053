#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/FMOD/TestHook.h"
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Audio/filter/AudioCustomFilter.h"
#include "Runtime/Audio/source/AudioListener.h"
#include "Runtime/Audio/source/AudioSource.h"
#include "Runtime/Audio/tests/ClipTestSupport.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedThreadAttachment.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/tests/support/FakeEngineApi.h"
#include "Runtime/Testing/LogCapture.h"

namespace Game
{
// Negates every sample it is handed, noting the threads it ran on.
class Negate : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Negate, fakeapi::PravixBehaviour)
public:
    Negate() {}
    PRAVIX_MESSAGE(void, OnAudioFilterRead, pravix::Array<float>* data, int32_t channels)
    {
        for (float& sample : *data)
            sample = -sample;
        s_Channels = channels;
        s_Length = data->Length();
        s_OnMainThread = CurrentThreadIsMainThread();
        s_Attached = pravix::CurrentThread() != nullptr;
        s_Calls.fetch_add(1);
    }

    static inline std::atomic<int> s_Calls{0};
    static inline std::atomic<bool> s_OnMainThread{false};
    static inline std::atomic<bool> s_Attached{false};
    static inline std::atomic<int32_t> s_Channels{0};
    static inline std::atomic<int32_t> s_Length{0};
};

// A constant tone of its own, for a source that plays its filter without a clip.
class Tone : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Tone, fakeapi::PravixBehaviour)
public:
    Tone() {}
    PRAVIX_MESSAGE(void, OnAudioFilterRead, pravix::Array<float>* data, int32_t)
    {
        for (float& sample : *data)
            sample = 0.25f;
    }
};

// Writes silence into its data, then throws: what it wrote must not be heard.
class BrokenFilter : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(BrokenFilter, fakeapi::PravixBehaviour)
public:
    BrokenFilter() {}
    PRAVIX_MESSAGE(void, OnAudioFilterRead, pravix::Array<float>* data, int32_t)
    {
        for (float& sample : *data)
            sample = 0.0f;
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("filter broke")));
    }
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::BrokenFilter, fakeapi::PravixBehaviour, "Game.dll", "Game", "BrokenFilter") {}
PRAVIX_DEFINE_CLASS(Game::Negate, fakeapi::PravixBehaviour, "Game.dll", "Game", "Negate") {}
PRAVIX_DEFINE_CLASS(Game::Tone, fakeapi::PravixBehaviour, "Game.dll", "Game", "Tone") {}

namespace
{
using cliptests::Centre;
using fmodtests::kBlock;
using fmodtests::kRate;

constexpr float kLevel = cliptests::kConstantLevel;

// Game objects with audio components and script filters over a running driven audio manager and a
// scripting manager on the fake engine API and "Game.dll".
class AudioScriptFilters : public cliptests::ClipFixture
{
protected:
    AudioScriptFilters()
    {
        m_Scripting = StartFakeScriptingManager();
        Game::Negate::s_Calls = 0;
    }
    ~AudioScriptFilters() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        for (PravixScript* script : m_Scripts)
            Object::DestroyAndFree(script);
        Object::DestroyAndFree(m_Scripting);
        SetGameManagerByIndex(kPravixManager, nullptr);
    }

    GameObject& NewGameObject(const char* name)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, "Transform", nullptr);
        m_GameObjects.push_back(gameObject);
        return *gameObject;
    }
    AudioSource& AddSource(GameObject& gameObject, AudioClip* clip)
    {
        std::string error;
        auto* source = static_cast<AudioSource*>(AddComponentByName(gameObject, "AudioSource", &error));
        EXPECT_NE(source, nullptr) << error;
        source->SetClip(clip);
        return *source;
    }
    AudioListener& AddListener(GameObject& gameObject)
    {
        std::string error;
        auto* listener = static_cast<AudioListener*>(AddComponentByName(gameObject, "AudioListener", &error));
        EXPECT_NE(listener, nullptr) << error;
        return *listener;
    }
    PravixBehaviour& AddScript(GameObject& gameObject, const char* className)
    {
        auto* script = static_cast<PravixScript*>(
            Object::Produce(PravixScript::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        script->SetClassName("Game.dll", "Game", className);
        script->AwakeAfterLoad(kDidLoadFromCode);
        m_Scripting->AddScript(script->GetInstanceID());
        m_Scripts.push_back(script);
        std::string error;
        auto* behaviour = static_cast<PravixBehaviour*>(AddComponentByName(gameObject, "PravixBehaviour", &error));
        EXPECT_NE(behaviour, nullptr) << error;
        behaviour->SetScript(script->GetInstanceID(), nullptr);
        return *behaviour;
    }
    // Plays the source from now and mixes that many blocks.
    std::vector<float> PlayAndMix(AudioSource& source, unsigned blocks)
    {
        source.Play(0);
        Manager().Update();
        return Mix(blocks);
    }

private:
    PravixManager* m_Scripting = nullptr;
    std::vector<GameObject*> m_GameObjects;
    std::vector<PravixScript*> m_Scripts;
};

TEST_F(AudioScriptFilters, ASourcesFilterInvertsItsOutputExactlyAndADisabledOneStaysBypassed)
{
    GameObject& object = NewGameObject("Inverted");
    AudioSource& source = AddSource(object, ConstantClip(kRate));
    PravixBehaviour& negate = AddScript(object, "Negate");

    const std::vector<float> inverted = PlayAndMix(source, 4);
    ASSERT_NE(negate.GetCustomFilter(), nullptr) << "playing made the filter";
    EXPECT_GT(Game::Negate::s_Calls.load(), 0);
    EXPECT_EQ(Game::Negate::s_Channels.load(), 2);
    EXPECT_EQ(Game::Negate::s_Length.load(), int32_t(kBlock * 2));
    EXPECT_FLOAT_EQ(inverted.back(), -kLevel * Centre());

    negate.SetEnabled(false);
    bool bypassed = false;
    ASSERT_EQ(negate.GetCustomFilterDSP()->getBypass(&bypassed), FMOD::kOk);
    EXPECT_TRUE(bypassed);
    Game::Negate::s_Calls = 0;
    source.Stop(true);
    const std::vector<float> plain = PlayAndMix(source, 4);
    EXPECT_EQ(Game::Negate::s_Calls.load(), 0) << "a bypassed filter's script is not called";
    ASSERT_EQ(plain.size(), inverted.size());
    ASSERT_NE(plain.back(), 0.0f);
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(inverted[i], -plain[i]) << "sample " << i;
}

TEST_F(AudioScriptFilters, AScriptThatThrowsIsReportedAndItsBlockPassesUnchanged)
{
    GameObject& object = NewGameObject("Broken");
    AudioSource& source = AddSource(object, ConstantClip(kRate));
    AddScript(object, "BrokenFilter");
    LogCapture log;
    EXPECT_FLOAT_EQ(PlayAndMix(source, 1).back(), kLevel * Centre());
    EXPECT_EQ(log.Entries().size(), 1u) << "the exception is reported";
}

TEST_F(AudioScriptFilters, TheModuleGivesNoUnitWhereItsCreationFailedAndDeletesNullQuietly)
{
    IAudio* audio = AudioInterfaceInstance();
    ASSERT_NE(audio, nullptr);
    audio->DeleteCustomFilter(nullptr);
    GameObject& object = NewGameObject("Filtered");
    PravixBehaviour& negate = AddScript(object, "Negate");
    FMOD::test::InjectResult("System::createDSP", FMOD::kErrMemory);
    LogCapture log;
    EXPECT_EQ(negate.GetOrCreateCustomFilterDSP(), nullptr);
    ASSERT_NE(negate.GetCustomFilter(), nullptr);
    EXPECT_EQ(audio->GetCustomFilterDSP(*negate.GetCustomFilter()), nullptr);
    EXPECT_TRUE(log.Contains("createDSP"));
    FMOD::test::ClearInjectedResults();
    EXPECT_NE(negate.GetOrCreateCustomFilterDSP(), nullptr) << "a later request tries again";
}

TEST_F(AudioScriptFilters, NoManagedMemoryIsAllocatedPerBlockAfterTheFirst)
{
    GameObject& object = NewGameObject("Inverted");
    AudioSource& source = AddSource(object, ConstantClip(kRate));
    AddScript(object, "Negate");
    PlayAndMix(source, 1);
    const uint64_t before = pravix::ThreadAllocationCount();
    Mix(8);
    EXPECT_EQ(pravix::ThreadAllocationCount(), before);
    EXPECT_EQ(Game::Negate::s_Calls.load(), 9);
}

TEST_F(AudioScriptFilters, TheListenersFilterTakesEverySourceButOneThatBypassesListenerEffects)
{
    GameObject& ears = NewGameObject("Ears");
    AudioListener& listener = AddListener(ears);
    PravixBehaviour& negate = AddScript(ears, "Negate");
    // The script was bound after its component was added, so the listener applies its filters again.
    listener.ApplyFilters();
    ASSERT_NE(negate.GetCustomFilter(), nullptr);
    EXPECT_EQ(negate.GetCustomFilter()->GetOwnerListener(), &listener);

    GameObject& heard = NewGameObject("Heard");
    AudioSource& filtered = AddSource(heard, ConstantClip(kRate));
    EXPECT_FLOAT_EQ(PlayAndMix(filtered, 2).back(), -kLevel * Centre());
    filtered.Stop(true);

    GameObject& direct = NewGameObject("Direct");
    AudioSource& bypassing = AddSource(direct, ConstantClip(kRate));
    bypassing.m_BypassListenerEffects = true;
    EXPECT_FLOAT_EQ(PlayAndMix(bypassing, 2).back(), kLevel * Centre());
}

TEST_F(AudioScriptFilters, ASourceWithoutAClipPlaysItsFirstFilterAndAListenerLeavesItAlone)
{
    GameObject& object = NewGameObject("Generator");
    AudioSource& source = AddSource(object, nullptr);
    PravixBehaviour& tone = AddScript(object, "Tone");
    source.m_BypassListenerEffects = true;
    const std::vector<float> mixed = PlayAndMix(source, 2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(mixed.back(), 0.25f) << "a 2D channel of the filter alone, at the output's rate";
    EXPECT_EQ(tone.GetCustomFilter()->GetOwnerSource(), &source);

    LogCapture log;
    AddListener(object);
    EXPECT_TRUE(log.Contains("GameObject has both an AudioSource and an AudioListener attached. While built-in "
                             "filters like lowpass are instantiated separately, the custom script DSP filter "
                             "components may only be used by either the AudioSource or AudioListener at a time. In "
                             "this case it was attached to the AudioListener first, so it remains connected to "
                             "this."));
    EXPECT_EQ(tone.GetCustomFilter()->GetOwnerListener(), nullptr);

    source.Stop(true);
    EXPECT_EQ(tone.GetCustomFilter()->GetOwnerSource(), nullptr);
    EXPECT_FLOAT_EQ(Mix(1).back(), 0.0f);
}

TEST_F(AudioScriptFilters, AListenersFilterIsNotPlayedByASourceOfItsGameObject)
{
    GameObject& object = NewGameObject("Both");
    AudioListener& listener = AddListener(object);
    PravixBehaviour& tone = AddScript(object, "Tone");
    listener.ApplyFilters();
    AudioSource& source = AddSource(object, nullptr);
    LogCapture log;
    source.Play(0);
    EXPECT_TRUE(log.Contains("In this case it was attached to the AudioListener first"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(tone.GetCustomFilter()->GetOwnerSource(), nullptr);
}

// A source on the listener's game object neither moves, removes nor releases the listener's filter.
TEST_F(AudioScriptFilters, ASourceBesideTheListenerLeavesTheListenersFilterInPlace)
{
    GameObject& both = NewGameObject("Both");
    AudioListener& listener = AddListener(both);
    PravixBehaviour& negate = AddScript(both, "Negate");
    listener.ApplyFilters();
    AudioSource& beside = AddSource(both, ConstantClip(kRate));
    EXPECT_FLOAT_EQ(PlayAndMix(beside, 2).back(), -kLevel * Centre());
    beside.Stop(true);
    beside.SetEnabled(false);
    EXPECT_EQ(negate.GetCustomFilter()->GetOwnerListener(), &listener);
    EXPECT_EQ(negate.GetCustomFilter()->GetOwnerSource(), nullptr);

    GameObject& other = NewGameObject("Other");
    AudioSource& elsewhere = AddSource(other, ConstantClip(kRate));
    EXPECT_FLOAT_EQ(PlayAndMix(elsewhere, 2).back(), -kLevel * Centre());
}

TEST_F(AudioScriptFilters, AnEngineRestartKeepsEachFiltersPlaceAndBypass)
{
    GameObject& ears = NewGameObject("Ears");
    AudioListener& listener = AddListener(ears);
    AddScript(ears, "Negate");
    PravixBehaviour& disabled = AddScript(ears, "Tone");
    listener.ApplyFilters();
    disabled.SetEnabled(false);
    GameObject& heard = NewGameObject("Heard");
    AudioSource& source = AddSource(heard, ConstantClip(kRate));
    PlayAndMix(source, 1);

    Manager().ReinitializeAndReload();
    bool bypassed = false;
    ASSERT_NE(disabled.GetCustomFilterDSP(), nullptr);
    ASSERT_EQ(disabled.GetCustomFilterDSP()->getBypass(&bypassed), FMOD::kOk);
    EXPECT_TRUE(bypassed) << "the disabled filter's saved bypass";
    EXPECT_FLOAT_EQ(PlayAndMix(source, 2).back(), -kLevel * Centre()) << "the listener's filter is back";
}

TEST_F(AudioScriptFilters, TheScriptRunsOnTheEnginesMixerThreadAttachedToTheRuntime)
{
    AudioManager::SetEngineInitFlags(FMOD::kInitNormal);
    Manager().ReinitializeAndReload();
    GameObject& object = NewGameObject("Inverted");
    AudioSource& source = AddSource(object, ConstantClip(kRate));
    AddScript(object, "Negate");
    source.Play(0);
    Manager().Update();
    for (int wait = 0; wait < 1000 && Game::Negate::s_Calls.load() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    source.Stop(true);
    EXPECT_GT(Game::Negate::s_Calls.load(), 0);
    EXPECT_FALSE(Game::Negate::s_OnMainThread.load());
    EXPECT_TRUE(Game::Negate::s_Attached.load());
}

// A thread other than the main one that mixes runs the script attached to the runtime for the call and
// detaches after it.
TEST_F(AudioScriptFilters, AMixingThreadIsAttachedForTheCallAndDetachedAfterAndAFullTablePassesTheBlock)
{
    GameObject& object = NewGameObject("Inverted");
    AudioSource& source = AddSource(object, ConstantClip(kRate));
    AddScript(object, "Negate");
    source.Play(0);
    Manager().Update();
    std::thread mixer([&] { Mix(2); });
    mixer.join();
    EXPECT_EQ(Game::Negate::s_Calls.load(), 2);
    EXPECT_FALSE(Game::Negate::s_OnMainThread.load());
    EXPECT_TRUE(Game::Negate::s_Attached.load());

    // Four other threads can each take an attachment slot: the mixing thread left its own. Holding all
    // four, a block from a fifth thread passes unchanged, with one warning.
    std::mutex lock;
    std::condition_variable changed;
    int tried = 0;
    int attached = 0;
    bool release = false;
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i)
        holders.emplace_back(
            [&]
            {
                const bool ok = AttachCurrentThreadToRuntime() != nullptr;
                std::unique_lock<std::mutex> hold(lock);
                ++tried;
                attached += ok ? 1 : 0;
                changed.notify_all();
                changed.wait(hold, [&] { return release; });
                if (ok)
                    DetachCurrentThreadFromRuntime();
            });
    {
        std::unique_lock<std::mutex> wait(lock);
        changed.wait(wait, [&] { return tried == 4; });
    }
    EXPECT_EQ(attached, 4);

    Game::Negate::s_Calls = 0;
    LogCapture log;
    std::vector<float> unattached;
    std::thread fifth([&] { unattached = Mix(2); });
    fifth.join();
    EXPECT_EQ(Game::Negate::s_Calls.load(), 0);
    EXPECT_FLOAT_EQ(unattached.back(), kLevel * Centre()) << "the block passes unchanged";
    EXPECT_EQ(log.Count("every attachment slot is in use"), 1);
    {
        std::lock_guard<std::mutex> guard(lock);
        release = true;
    }
    changed.notify_all();
    for (std::thread& holder : holders)
        holder.join();
}
} // namespace
