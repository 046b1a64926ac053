#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/ScriptEventBindings.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "managed/engine/GameObject.h"

namespace
{
class ScriptEventBindings : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        InitPersistentManager();
    }
    void TearDown() override
    {
        for (Object* object : m_Made)
            Object::DestroyAndFree(object);
        CleanupPersistentManager();
        EngineApiTest::TearDown();
    }

    // A game object mapped to a file, as reading it from there leaves it.
    pravix::Object* ReadFrom(const char* path)
    {
        const int32_t instanceID = PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(path, 1);
        Object* object =
            Object::Produce(GameObject::GetStaticTypeRecord(), instanceID, kMemBaseObject, kCreateObjectDefault);
        object->ResetToDefaults();
        m_Made.push_back(object);
        return GetOrCreateManagedWrapper(object);
    }

    std::vector<Object*> m_Made;
};
} // namespace

TEST_F(ScriptEventBindings, OnlyObjectsReadFromAnAssetBundleCountAsBundled)
{
    auto* madeNow = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Now"));
    EXPECT_FALSE(ScriptEventBaseIsLoadedFromAssetBundle(madeNow));
    EXPECT_FALSE(ScriptEventBaseIsLoadedFromAssetBundle(nullptr));
    EXPECT_TRUE(ScriptEventBaseIsLoadedFromAssetBundle(ReadFrom("archive:/CAB-levels/CAB-levels")));
    EXPECT_FALSE(ScriptEventBaseIsLoadedFromAssetBundle(ReadFrom("level0")));
    TessalyEngine::Object::DestroyImmediate(madeNow);
}
