#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/tests/BundleFixture.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Transform/Transform.h"

namespace
{
Transform& TransformOf(GameObject& gameObject)
{
    return static_cast<Transform&>(gameObject.GetComponentAtIndex(0));
}

// A panel with a row below it, written with the panel at path id 1, its transform 2, the row 3 and the row's
// transform 4.
void WriteHierarchy(const std::string& path)
{
    GameObject* panel = CreateGameObjectWithComponents("Panel", "Transform", nullptr);
    GameObject* row = CreateGameObjectWithComponents("Row", "Transform", nullptr);
    TransformOf(*row).SetParent(&TransformOf(*panel), kWorldPositionStays);
    SerializedFileWriter writer{SerializedFileWriter::Options()};
    writer.AddObject(1, *panel);
    writer.AddObject(2, TransformOf(*panel));
    writer.AddObject(3, *row);
    writer.AddObject(4, TransformOf(*row));
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));
    DestroyObjectChecked(panel, false);
}

// The panel is mapped first, then the row's transform and only then the panel's own transform, as a prefab's
// parts are when a resource names a transform below its root: forgetting the bundle takes them all, and taking
// them one by one in id order would have the row's transform tell the panel, already freed, that it left (the
// debug allocator's run of this test faults there).
TEST(ForgetLoadedBundleTest, TakesAHierarchyMappedOutOfOrderWithIt)
{
    BundleFixture fixture;
    const std::string previousFolder = FileSystemRootInstance()->GetCurrentDirectory().c_str();
    ASSERT_TRUE(fixture.WriteGlobalGameManagers("Assets/Scenes/First.scene"));
    ASSERT_TRUE(EngineInitApplicationNoGraphics(fixture.BundlePath().c_str()));
    const std::string path = fixture.DataPath() + "/hierarchy.assets";
    WriteHierarchy(path);

    PersistentManager& manager = *PersistentManagerInstance();
    const int32_t panel = manager.GetInstanceIDFromPathAndFileID(path.c_str(), 1);
    const int32_t rowTransform = manager.GetInstanceIDFromPathAndFileID(path.c_str(), 4);
    const int32_t panelTransform = manager.GetInstanceIDFromPathAndFileID(path.c_str(), 2);
    const int32_t row = manager.GetInstanceIDFromPathAndFileID(path.c_str(), 3);
    ASSERT_LT(panel, rowTransform);
    ASSERT_LT(rowTransform, panelTransform);
    Object* loadedRow = manager.LoadObject(rowTransform);
    ASSERT_NE(loadedRow, nullptr);
    Transform* father = static_cast<Transform*>(loadedRow)->GetParent();
    ASSERT_NE(father, nullptr);
    EXPECT_EQ(father->GetInstanceID(), panelTransform);
    EXPECT_EQ(father->GetGameObject().GetInstanceID(), panel);

    ForgetLoadedBundle();
    for (const int32_t id : {panel, rowTransform, panelTransform, row})
        EXPECT_EQ(InstanceIDToObjectThreadSafe(id, 0), nullptr) << id;
    FileSystemRootInstance()->SetCurrentDirectory(previousFolder.c_str());
}
} // namespace
