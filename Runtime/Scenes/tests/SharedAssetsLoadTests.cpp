#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Scenes/tests/ScenesTestSupport.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Settings/PreloadData.h"

namespace
{
std::mutex s_CallsMutex;
std::vector<std::string> s_Calls;

void Record(const char* call)
{
    std::lock_guard<std::mutex> lock(s_CallsMutex);
    s_Calls.push_back(std::string(call) + (CurrentThreadIsMainThread() ? " on the main thread" : " off it"));
}

// The loading thread reads the object at local id 1 of a scene's shared assets to find its preload list,
// but the object joins the game only as every other loaded asset does: checked and awakened on the main
// thread, whatever its class.
TEST_F(SceneLoadingTest, TheFirstObjectOfTheSharedAssetsIsCheckedAndAwakenedOnTheMainThread)
{
    const struct
    {
        const char* first; // the class at local id 1
        size_t records;    // the calls of the test assets
    } cases[] = {{"PreloadData", 2}, {"ResourceTestAsset", 4}};
    for (const auto& c : cases)
    {
        SerializedFileWriter writer(SerializedFileWriter::Options{});
        Object* first =
            Object::Produce(c.first == std::string("PreloadData") ? PreloadData::GetStaticTypeRecord()
                                                                  : ResourceTestAsset::GetStaticTypeRecord(),
                            0, kMemBaseObject, kCreateObjectDefault);
        Object* asset =
            Object::Produce(ResourceTestAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        if (auto* preload = dynamic_cast<PreloadData*>(first))
            preload->m_Assets.push_back(PPtr<Object>(asset->GetInstanceID()));
        writer.AddObject(1, *first);
        writer.AddObject(2, *asset);
        const std::string shared = m_Folder / (std::string("sharedassets-") + c.first);
        ASSERT_TRUE(writer.WriteToFile(shared.c_str()));
        Object::DestroyAndFree(first);
        Object::DestroyAndFree(asset);
        const std::string file = WriteScene(std::string("level-") + c.first, 2, 0);

        s_Calls.clear();
        ResourceTestAsset::s_OnCheck = [](ResourceTestAsset&) { Record("check"); };
        ResourceTestAsset::s_OnAwake = [](ResourceTestAsset&) { Record("awake"); };
        LoadSceneOperation* operation = CreateSceneLoadOperation(Scenes(), "Assets/Scenes/Level.tessaly", file, shared,
                                                                 SceneGUID(), 0, kLoadSceneAdditive, false, nullptr);
        RunFramesUntilDone(*operation);
        ResourceTestAsset::s_OnCheck = nullptr;
        ResourceTestAsset::s_OnAwake = nullptr;
        EXPECT_TRUE(operation->IsDone()) << c.first;
        operation->Release();

        std::lock_guard<std::mutex> lock(s_CallsMutex);
        ASSERT_EQ(s_Calls.size(), c.records) << c.first;
        for (const std::string& call : s_Calls)
            EXPECT_NE(call.find(" on the main thread"), std::string::npos) << c.first << ": " << call;
    }
}
} // namespace
