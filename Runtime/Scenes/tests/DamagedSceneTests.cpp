#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/tests/ScenesTestSupport.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// The game objects of a damaged level, each with a transform: "Parent" and "Child" are written,
// "Elsewhere" never is, so that a link to it is stored as a reference to nothing.
struct HierarchyFixture
{
    Transform* parent;
    Transform* child;
    Transform* elsewhere;
};

// The parent's scale, unlike anything else in the file: the stored children count follows it.
const Vector3f kParentScale(3.25f, 5.5f, 7.75f);
constexpr int32_t kCountPastTheFile = 0x7FFFFFF0;

Transform& TransformOf(GameObject& gameObject)
{
    return *dynamic_cast<Transform*>(gameObject.FindTransform());
}

struct DamagedHierarchyCase
{
    // The case's name in the test list.
    const char* what;
    // Breaks the raw links of the live objects just before they are written.
    std::function<void(HierarchyFixture&)> damage;
    // The parent's stored children count is then raised past the end of the file.
    bool countPastTheFile;
    // After the load: the names of the scene's roots and of the parent's children, and what was reported.
    std::vector<std::string> roots;
    std::vector<std::string> childrenOfParent;
    const char* report;
    // The consistency check reports once; a refused read may say so for more than one bound.
    bool reportedOnce;
};

void PrintTo(const DamagedHierarchyCase& damaged, std::ostream* out)
{
    *out << damaged.what;
}

class DamagedSceneTest : public SceneLoadingTest
{
protected:
    // Writes the level with the project's serialized-file writer and gives its path.
    std::string WriteDamagedHierarchy(const DamagedHierarchyCase& damaged)
    {
        GameObject* parentObject = CreateGameObjectWithComponents("Parent", "Transform", nullptr);
        GameObject* childObject = CreateGameObjectWithComponents("Child", "Transform", nullptr);
        GameObject* elsewhereObject = CreateGameObjectWithComponents("Elsewhere", "Transform", nullptr);
        HierarchyFixture fixture{&TransformOf(*parentObject), &TransformOf(*childObject),
                                 &TransformOf(*elsewhereObject)};
        fixture.parent->SetLocalScale(kParentScale);
        damaged.damage(fixture);

        SerializedFileWriter writer(SerializedFileWriter::Options{});
        int64_t pathID = 1;
        for (GameObject* gameObject : {parentObject, childObject})
        {
            writer.AddObject(pathID++, *gameObject);
            writer.AddObject(pathID++, gameObject->GetComponentAtIndex(0));
        }
        dynamic_array<uint8_t> bytes = writer.Write();
        EXPECT_FALSE(bytes.empty());
        if (damaged.countPastTheFile)
            RaiseCountAfterParentScale(bytes);

        // The live objects get their links back before they go.
        for (Transform* transform : {fixture.parent, fixture.child, fixture.elsewhere})
        {
            transform->GetChildrenInternal().clear();
            transform->SetParentInternal(nullptr);
        }
        for (GameObject* gameObject : {parentObject, childObject, elsewhereObject})
            DestroyObjectChecked(gameObject, false);

        const std::string path = m_Folder / "damaged";
        filesystemtest::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    static void RaiseCountAfterParentScale(dynamic_array<uint8_t>& bytes)
    {
        const float scale[] = {kParentScale.x, kParentScale.y, kParentScale.z};
        const uint8_t* pattern = reinterpret_cast<const uint8_t*>(scale);
        const auto found = std::search(bytes.begin(), bytes.end(), pattern, pattern + sizeof(scale));
        ASSERT_NE(found, bytes.end());
        ASSERT_LE(found + sizeof(scale) + sizeof(kCountPastTheFile), bytes.end());
        std::memcpy(&*(found + sizeof(scale)), &kCountPastTheFile, sizeof(kCountPastTheFile));
    }

    // Every object of class T alive.
    template <class T> static std::vector<T*> Live()
    {
        dynamic_array<int32_t> ids(kMemTempAlloc);
        Object::FindInstanceIDsOfType(T::GetStaticTypeRecord(), ids, false);
        std::vector<T*> objects;
        for (int32_t id : ids)
        {
            if (auto* object = dynamic_cast<T*>(InstanceIDToObjectThreadSafe(id, 0)))
                objects.push_back(object);
        }
        return objects;
    }

    static Transform* FindByName(const std::vector<Transform*>& transforms, const std::string& name)
    {
        for (Transform* transform : transforms)
        {
            if (transform->GetGameObjectPtr() != nullptr && transform->GetGameObject().GetName() == name)
                return transform;
        }
        return nullptr;
    }

    // Both sides of every link agree: each child names its father, and each father lists its child once.
    static void ExpectConsistent(const std::vector<Transform*>& transforms)
    {
        for (Transform* transform : transforms)
        {
            const auto& children = transform->GetChildren();
            for (Transform* child : children)
            {
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(child->GetParent(), transform);
                EXPECT_EQ(std::count(children.begin(), children.end(), child), 1);
            }
            if (Transform* father = transform->GetParent())
            {
                EXPECT_EQ(std::count(father->GetChildren().begin(), father->GetChildren().end(), transform), 1);
            }
        }
    }
};

// A level whose hierarchy links disagree loads repaired, as the transform's consistency check gives,
// and unloads every one of its objects without touching freed memory (under ASan too).
class DamagedHierarchyTest : public DamagedSceneTest, public testing::WithParamInterface<DamagedHierarchyCase>
{
};

TEST_P(DamagedHierarchyTest, LoadsConsistentAndUnloadsEveryObject)
{
    const DamagedHierarchyCase& damaged = GetParam();
    const std::string file = WriteDamagedHierarchy(damaged);
    ASSERT_TRUE(Scenes().CreateAndActivateEmptyScene());
    LogCapture log;
    TessalyScene* scene = nullptr;
    LoadSceneOperation* operation = Load(file, kLoadSceneAdditive, &scene);
    PreloadManagerInstance().WaitForAllOperations();
    ASSERT_TRUE(operation->IsDone());
    if (damaged.reportedOnce)
        EXPECT_EQ(log.Count(damaged.report), 1);
    else
        EXPECT_TRUE(log.Contains(damaged.report));

    const std::vector<Transform*> loaded = Live<Transform>();
    ASSERT_EQ(loaded.size(), 2u);
    ExpectConsistent(loaded);
    std::vector<std::string> roots = RootNames(*scene);
    std::sort(roots.begin(), roots.end());
    EXPECT_EQ(roots, damaged.roots);
    Transform* parent = FindByName(loaded, "Parent");
    ASSERT_NE(parent, nullptr);
    std::vector<std::string> children;
    for (Transform* child : parent->GetChildren())
        children.push_back(child->GetGameObject().GetName());
    EXPECT_EQ(children, damaged.childrenOfParent);

    std::vector<int32_t> loadedIDs;
    for (Transform* transform : loaded)
    {
        loadedIDs.push_back(transform->GetInstanceID());
        loadedIDs.push_back(transform->GetGameObject().GetInstanceID());
    }
    EXPECT_TRUE(Scenes().UnloadScene(*scene));
    for (int32_t id : loadedIDs)
        EXPECT_EQ(InstanceIDToObjectThreadSafe(id, 0), nullptr) << "object " << id << " outlived its scene";
    operation->Release();
}

const DamagedHierarchyCase kDamagedHierarchies[] = {
    {"FatherMissingWhileListedAsChild",
     [](HierarchyFixture& f)
     {
         f.parent->GetChildrenInternal().push_back(f.child);
         f.child->SetParentInternal(f.elsewhere);
     },
     false,
     {"Child", "Parent"},
     {},
     "CheckConsistency: Transform child has another parent",
     true},
    {"ChildrenCountPastTheFile",
     [](HierarchyFixture& f)
     {
         f.parent->GetChildrenInternal().push_back(f.child);
         f.child->SetParentInternal(f.parent);
     },
     true,
     {"Parent"},
     {"Child"},
     "is corrupted! Remove it and launch tessaly again!",
     false},
    {"NullChildEntry",
     [](HierarchyFixture& f) { f.parent->GetChildrenInternal().push_back(f.elsewhere); },
     false,
     {"Child", "Parent"},
     {},
     "CheckConsistency: Transform child can't be loaded",
     true},
    {"ChildListedTwice",
     [](HierarchyFixture& f)
     {
         f.parent->GetChildrenInternal().push_back(f.child);
         f.parent->GetChildrenInternal().push_back(f.child);
         f.child->SetParentInternal(f.parent);
     },
     false,
     {"Parent"},
     {"Child"},
     "CheckConsistency: Transform child is linked multiple times to parent; removed extraneous links from parent",
     true},
};

INSTANTIATE_TEST_SUITE_P(DamagedLevels, DamagedHierarchyTest, testing::ValuesIn(kDamagedHierarchies),
                         [](const testing::TestParamInfo<DamagedHierarchyCase>& info) { return info.param.what; });

// The game objects of a level whose component lists are damaged: "Holder" with its transform and a
// recorder component, "Other" with its transform. The case edits the lists of the live objects.
struct ComponentFixture
{
    GameObject* holder;
    GameObject* other;
    Transform* holderTransform;
    Transform* otherTransform;
    SceneTestRecorder* recorder;
};

struct DamagedComponentsCase
{
    const char* what;
    std::function<void(ComponentFixture&)> damage;
    // After the load: the classes on "Holder" and "Other", in list order, and what was reported.
    std::vector<std::string> holderClasses;
    std::vector<std::string> otherClasses;
    const char* report;
};

void PrintTo(const DamagedComponentsCase& damaged, std::ostream* out)
{
    *out << damaged.what;
}

void RemoveAllComponents(GameObject& gameObject)
{
    while (gameObject.GetComponentCount() != 0)
        gameObject.RemoveComponentAtIndex(gameObject.GetComponentCount() - 1);
}

// Every loaded game object lists its transform first and owns each of its components, and no component is
// listed twice; the components, in list order, go to components.
void ExpectComponentsOwnedOnce(const std::vector<GameObject*>& loaded, std::vector<Object*>& components)
{
    for (GameObject* gameObject : loaded)
    {
        ASSERT_NE(gameObject->GetComponentCount(), 0u) << gameObject->GetName();
        EXPECT_TRUE(gameObject->GetComponentAtIndex(0).IsDerivedFrom(*Transform::GetStaticTypeRecord()))
            << gameObject->GetName();
        for (size_t i = 0; i < gameObject->GetComponentCount(); i++)
        {
            Tessaly::Component& component = gameObject->GetComponentAtIndex(i);
            EXPECT_EQ(component.GetGameObjectPtr(), gameObject) << gameObject->GetName();
            EXPECT_EQ(std::count(components.begin(), components.end(), &component), 0) << component.GetClassName();
            components.push_back(&component);
        }
    }
}

std::vector<std::string> ClassesOf(const GameObject& gameObject)
{
    std::vector<std::string> classes;
    for (size_t i = 0; i < gameObject.GetComponentCount(); i++)
        classes.push_back(gameObject.GetComponentAtIndex(i).GetClassName());
    return classes;
}

// A level whose component lists disagree with their components loads repaired: every game object
// lists its transform first and each of its components once, and no component is listed by another
// game object. Scripts that take component 0 as the transform then find one, and the unload destroys
// every component exactly once (a freed one again under ASan before).
class DamagedComponentsTest : public DamagedSceneTest, public testing::WithParamInterface<DamagedComponentsCase>
{
protected:
    std::string WriteDamagedComponents(const DamagedComponentsCase& damaged)
    {
        GameObject* holder = CreateGameObjectWithComponents("Holder", "Transform", "SceneTestRecorder", nullptr);
        GameObject* other = CreateGameObjectWithComponents("Other", "Transform", nullptr);
        ComponentFixture fixture{holder, other, &TransformOf(*holder), &TransformOf(*other),
                                 dynamic_cast<SceneTestRecorder*>(&holder->GetComponentAtIndex(1))};
        damaged.damage(fixture);

        SerializedFileWriter writer(SerializedFileWriter::Options{});
        writer.AddObject(1, *holder);
        writer.AddObject(2, *fixture.holderTransform);
        writer.AddObject(3, *fixture.recorder);
        writer.AddObject(4, *other);
        writer.AddObject(5, *fixture.otherTransform);
        const std::string path = m_Folder / "damaged";
        EXPECT_TRUE(writer.WriteToFile(path.c_str()));

        // The live objects get their lists back before they go.
        RemoveAllComponents(*holder);
        RemoveAllComponents(*other);
        holder->AttachComponentRaw(*fixture.holderTransform);
        holder->AttachComponentRaw(*fixture.recorder);
        other->AttachComponentRaw(*fixture.otherTransform);
        DestroyObjectChecked(holder, false);
        DestroyObjectChecked(other, false);
        return path;
    }
};

TEST_P(DamagedComponentsTest, LoadsConsistentListsAndUnloadsEveryComponentOnce)
{
    const DamagedComponentsCase& damaged = GetParam();
    const std::string file = WriteDamagedComponents(damaged);
    ASSERT_TRUE(Scenes().CreateAndActivateEmptyScene());
    LogCapture log;
    TessalyScene* scene = nullptr;
    LoadSceneOperation* operation = Load(file, kLoadSceneAdditive, &scene);
    PreloadManagerInstance().WaitForAllOperations();
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(log.Count(damaged.report), 1);
    EXPECT_FALSE(log.Contains("Transform component could not be found on game object. Adding one!"));

    const std::vector<GameObject*> loaded = Live<GameObject>();
    ASSERT_EQ(loaded.size(), 2u);
    std::vector<Object*> components;
    ExpectComponentsOwnedOnce(loaded, components);
    for (GameObject* gameObject : loaded)
    {
        const std::vector<std::string>& expected =
            std::string(gameObject->GetName()) == "Holder" ? damaged.holderClasses : damaged.otherClasses;
        EXPECT_EQ(ClassesOf(*gameObject), expected) << gameObject->GetName();
    }
    std::vector<int32_t> loadedIDs;
    for (GameObject* gameObject : loaded)
        loadedIDs.push_back(gameObject->GetInstanceID());
    for (Object* component : components)
        loadedIDs.push_back(component->GetInstanceID());
    EXPECT_TRUE(Scenes().UnloadScene(*scene));
    for (int32_t id : loadedIDs)
        EXPECT_EQ(InstanceIDToObjectThreadSafe(id, 0), nullptr) << "object " << id << " outlived its scene";
    operation->Release();
}

const DamagedComponentsCase kDamagedComponentLists[] = {
    {"EmptyComponentList",
     [](ComponentFixture& f)
     {
         RemoveAllComponents(*f.holder);
         f.holderTransform->SetGameObjectInternal(f.holder);
         f.recorder->SetGameObjectInternal(f.holder);
     },
     {"Transform", "SceneTestRecorder"},
     {"Transform"},
     "CheckConsistency: GameObject does not reference component Transform. Fixing."},
    {"TransformNotListed",
     [](ComponentFixture& f)
     {
         f.holder->RemoveComponentAtIndex(0);
         f.holderTransform->SetGameObjectInternal(f.holder);
     },
     {"Transform", "SceneTestRecorder"},
     {"Transform"},
     "CheckConsistency: GameObject does not reference component Transform. Fixing."},
    {"ComponentListedTwice",
     [](ComponentFixture& f) { f.holder->AttachComponentRaw(*f.recorder); },
     {"Transform", "SceneTestRecorder"},
     {"Transform"},
     "Object GameObject (named 'Holder') has multiple entries of the same SceneTestRecorder component. Removing it!"},
    {"ComponentOfAnotherGameObject",
     [](ComponentFixture& f)
     {
         f.other->AttachComponentRaw(*f.recorder);
         f.recorder->SetGameObjectInternal(f.holder);
     },
     {"Transform", "SceneTestRecorder"},
     {"Transform"},
     "Failed to load component (SceneTestRecorder)! Removing it!"},
    {"ComponentNotListed",
     [](ComponentFixture& f)
     {
         f.holder->RemoveComponentAtIndex(1);
         f.recorder->SetGameObjectInternal(f.holder);
     },
     {"Transform", "SceneTestRecorder"},
     {"Transform"},
     "CheckConsistency: GameObject does not reference component SceneTestRecorder. Fixing."},
};

INSTANTIATE_TEST_SUITE_P(DamagedLevels, DamagedComponentsTest, testing::ValuesIn(kDamagedComponentLists),
                         [](const testing::TestParamInfo<DamagedComponentsCase>& info) { return info.param.what; });

// A level written whole and then damaged where "Holder" stores one of its component references, as a
// few flipped bytes of a file do: the reference then names nothing, an object of another class, or a
// component that another game object owns. The stored file holds "Holder" (1) with its transform (2)
// and recorder (3), and "Other" (4) with its transform (5).
struct DamagedReferenceCase
{
    const char* what;
    // Which of the holder's two entries is damaged, and the path id it names afterwards.
    size_t entry;
    int64_t pathID;
    // What the load reports about it.
    const char* report;
};

void PrintTo(const DamagedReferenceCase& damaged, std::ostream* out)
{
    *out << damaged.what;
}

class DamagedReferenceTest : public DamagedSceneTest, public testing::WithParamInterface<DamagedReferenceCase>
{
protected:
    // The holder's stored list: its count, then each reference as a file id and a path id.
    static std::vector<uint8_t> StoredList(const std::vector<int64_t>& pathIDs)
    {
        std::vector<uint8_t> bytes;
        auto put = [&bytes](const auto& value)
        {
            const auto* raw = reinterpret_cast<const uint8_t*>(&value);
            bytes.insert(bytes.end(), raw, raw + sizeof(value));
        };
        put(static_cast<int32_t>(pathIDs.size()));
        for (int64_t pathID : pathIDs)
        {
            put(int32_t{0});
            put(pathID);
        }
        return bytes;
    }

    std::string WriteDamagedReference(const DamagedReferenceCase& damaged)
    {
        GameObject* holder = CreateGameObjectWithComponents("Holder", "Transform", "SceneTestRecorder", nullptr);
        GameObject* other = CreateGameObjectWithComponents("Other", "Transform", nullptr);
        SerializedFileWriter writer(SerializedFileWriter::Options{});
        writer.AddObject(1, *holder);
        writer.AddObject(2, holder->GetComponentAtIndex(0));
        writer.AddObject(3, holder->GetComponentAtIndex(1));
        writer.AddObject(4, *other);
        writer.AddObject(5, other->GetComponentAtIndex(0));
        dynamic_array<uint8_t> bytes = writer.Write();
        DestroyObjectChecked(holder, false);
        DestroyObjectChecked(other, false);

        const std::vector<uint8_t> list = StoredList({2, 3});
        const auto found = std::search(bytes.begin(), bytes.end(), list.begin(), list.end());
        EXPECT_NE(found, bytes.end()) << "the holder's component list is not where the damage is placed";
        if (found == bytes.end())
            return "";
        std::vector<int64_t> damagedIDs{2, 3};
        damagedIDs[damaged.entry] = damaged.pathID;
        const std::vector<uint8_t> replaced = StoredList(damagedIDs);
        std::copy(replaced.begin(), replaced.end(), found);
        const std::string path = m_Folder / "damaged";
        filesystemtest::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    // What a frame asks of every game object: its components hear a message, and a script turns it off
    // and on again.
    static void RunFrames(const std::vector<GameObject*>& gameObjects)
    {
        for (int frame = 0; frame < 3; frame++)
        {
            for (GameObject* gameObject : gameObjects)
            {
                gameObject->SetLayer(static_cast<uint32_t>(frame));
                gameObject->WillHandleMessage(kOnTransformChanged);
                gameObject->SetActive(false);
                gameObject->SetActive(true);
            }
        }
    }
};

TEST_P(DamagedReferenceTest, LoadsRunsFramesAndUnloadsEveryObjectOnce)
{
    const DamagedReferenceCase& damaged = GetParam();
    const std::string file = WriteDamagedReference(damaged);
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(Scenes().CreateAndActivateEmptyScene());
    LogCapture log;
    TessalyScene* scene = nullptr;
    LoadSceneOperation* operation = Load(file, kLoadSceneAdditive, &scene);
    PreloadManagerInstance().WaitForAllOperations();
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(log.Count(damaged.report), 1);

    const std::vector<GameObject*> loaded = Live<GameObject>();
    ASSERT_EQ(loaded.size(), 2u);
    std::vector<Object*> components;
    ExpectComponentsOwnedOnce(loaded, components);
    RunFrames(loaded);

    std::vector<int32_t> loadedIDs;
    for (GameObject* gameObject : loaded)
        loadedIDs.push_back(gameObject->GetInstanceID());
    for (Object* component : components)
        loadedIDs.push_back(component->GetInstanceID());
    EXPECT_TRUE(Scenes().UnloadScene(*scene));
    for (int32_t id : loadedIDs)
        EXPECT_EQ(InstanceIDToObjectThreadSafe(id, 0), nullptr) << "object " << id << " outlived its scene";
    operation->Release();
}

constexpr int64_t kFlipped = 2 ^ 0x7F3A5C00;

const DamagedReferenceCase kDamagedReferences[] = {
    {"TransformNamesNothing", 0, kFlipped,
     "CheckConsistency: GameObject does not reference component Transform. Fixing."},
    {"RecorderNamesNothing", 1, kFlipped,
     "CheckConsistency: GameObject does not reference component SceneTestRecorder. Fixing."},
    {"TransformNamesAGameObject", 0, 4, "CheckConsistency: GameObject does not reference component Transform. Fixing."},
    {"RecorderNamesAGameObject", 1, 4,
     "CheckConsistency: GameObject does not reference component SceneTestRecorder. Fixing."},
    {"TransformNamesAnotherGameObjectsTransform", 0, 5, "Failed to load component (Transform)! Removing it!"},
    {"RecorderNamesAnotherGameObjectsTransform", 1, 5, "Failed to load component (Transform)! Removing it!"},
};

INSTANTIATE_TEST_SUITE_P(DamagedLevels, DamagedReferenceTest, testing::ValuesIn(kDamagedReferences),
                         [](const testing::TestParamInfo<DamagedReferenceCase>& info) { return info.param.what; });

// A level whose transform names no game object (its reference damaged, or the game object never
// stored) holds a scene root without one: the level loads and unloads, and the transform goes with it.
TEST_F(DamagedSceneTest, ATransformWithoutAGameObjectUnloadsWithItsLevel)
{
    Transform* lone = static_cast<Transform*>(
        Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    writer.AddObject(1, *lone);
    const std::string path = m_Folder / "lone";
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));
    Object::DestroyAndFree(lone);

    ASSERT_TRUE(Scenes().CreateAndActivateEmptyScene());
    TessalyScene* scene = nullptr;
    LoadSceneOperation* operation = Load(path, kLoadSceneAdditive, &scene);
    PreloadManagerInstance().WaitForAllOperations();
    ASSERT_TRUE(operation->IsDone());
    const std::vector<Transform*> loaded = Live<Transform>();
    ASSERT_EQ(loaded.size(), 1u);
    const int32_t loadedID = loaded[0]->GetInstanceID();
    EXPECT_TRUE(Scenes().UnloadScene(*scene));
    EXPECT_EQ(InstanceIDToObjectThreadSafe(loadedID, 0), nullptr);
    operation->Release();
}

// The ways a prefab is loaded as an asset: with a level's shared assets, integrated one object at a
// time, or as a whole file, integrated at once.
enum class PrefabLoad
{
    kWithLevelSharedAssets,
    kWholeFile,
};

class DamagedPrefabTest : public DamagedSceneTest, public testing::WithParamInterface<PrefabLoad>
{
};

// A prefab whose game object lists none of the components that name it: the load's consistency check
// lists them again, transform first and without adding another, so that destroying the game object
// takes them with it and nothing afterwards reaches the freed game object through them.
TEST_P(DamagedPrefabTest, ListsTheComponentsThatNameItAndUnloadsEveryObject)
{
    GameObject* crate = CreateGameObjectWithComponents("Crate", "Transform", "SceneTestRecorder", nullptr);
    Tessaly::Component& transform = crate->GetComponentAtIndex(0);
    Tessaly::Component& recorder = crate->GetComponentAtIndex(1);
    RemoveAllComponents(*crate);
    transform.SetGameObjectInternal(crate);
    recorder.SetGameObjectInternal(crate);
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    // Path id 1 of a level's shared assets is their preload list.
    writer.AddObject(2, *crate);
    writer.AddObject(3, recorder);
    writer.AddObject(4, transform);
    const std::string path = m_Folder / "sharedassets0.assets";
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));
    crate->AttachComponentRaw(transform);
    crate->AttachComponentRaw(recorder);
    DestroyObjectChecked(crate, false);

    LogCapture log;
    PersistentManager& persistent = *PersistentManagerInstance();
    if (GetParam() == PrefabLoad::kWithLevelSharedAssets)
    {
        ASSERT_TRUE(Scenes().CreateAndActivateEmptyScene());
        const std::string level = WriteScene("level", 1, 0);
        LoadSceneOperation* operation = CreateSceneLoadOperation(Scenes(), "Assets/Scenes/level.tessaly", level, path,
                                                                 SceneGUID(), 0, kLoadSceneAdditive, false, nullptr);
        RunFramesUntilDone(*operation);
        ASSERT_TRUE(operation->IsDone());
        operation->Release();
    }
    else
    {
        ASSERT_EQ(persistent.LoadFileCompletely(path.c_str()), 0);
    }
    EXPECT_EQ(log.Count("CheckConsistency: GameObject does not reference component Transform. Fixing."), 1);
    EXPECT_EQ(log.Count("CheckConsistency: GameObject does not reference component SceneTestRecorder. Fixing."), 1);
    EXPECT_FALSE(log.Contains("Transform component could not be found on game object. Adding one!"));

    std::set<int32_t> loadedIDs;
    persistent.GetLoadedInstanceIDsAtPath(path.c_str(), loadedIDs);
    ASSERT_EQ(loadedIDs.size(), 3u);
    auto* loaded = dynamic_cast<GameObject*>(
        InstanceIDToObjectThreadSafe(persistent.GetInstanceIDFromPathAndFileID(path.c_str(), 2), 0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ClassesOf(*loaded), (std::vector<std::string>{"Transform", "SceneTestRecorder"}));
    for (size_t i = 0; i < loaded->GetComponentCount(); i++)
        EXPECT_EQ(loaded->GetComponentAtIndex(i).GetGameObjectPtr(), loaded);

    // As the shut-down goes over every object left: each one is looked up again before it goes.
    for (int32_t id : loadedIDs)
    {
        if (Object* object = InstanceIDToObjectThreadSafe(id, 0))
            DestroyObjectChecked(object, true);
    }
    for (int32_t id : loadedIDs)
        EXPECT_EQ(InstanceIDToObjectThreadSafe(id, 0), nullptr) << "object " << id << " outlived its unload";
}

INSTANTIATE_TEST_SUITE_P(DamagedPrefabs, DamagedPrefabTest,
                         testing::Values(PrefabLoad::kWithLevelSharedAssets, PrefabLoad::kWholeFile),
                         [](const testing::TestParamInfo<PrefabLoad>& info) {
                             return info.param == PrefabLoad::kWithLevelSharedAssets ? "WithLevelSharedAssets"
                                                                                     : "WholeFile";
                         });

// A UNIX socket at the path: the file is there, yet the system refuses to open it.
bool MakeSocketAt(const std::string& path)
{
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0)
        return false;
    const bool bound = bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(descriptor);
    return bound;
}

// A level file that cannot be opened is reported with its path and the system's reason, and the scene
// still loads, empty.
TEST_F(DamagedSceneTest, ALevelFileThatCannotBeOpenedReportsTheFileAndTheSystemsReason)
{
    struct UnopenableCase
    {
        const char* what;
        std::function<bool(const std::string&)> make;
        int error;
    };
    const UnopenableCase cases[] = {
        {"a missing file", [](const std::string&) { return true; }, ENOENT},
        {"a folder",
         [](const std::string& path)
         {
             filesystemtest::MakeFolder(path);
             return true;
         },
         EISDIR},
        {"a socket", &MakeSocketAt, ENXIO},
    };
    int index = 0;
    for (const UnopenableCase& unopenable : cases)
    {
        const std::string file = m_Folder / ("level" + std::to_string(index++));
        ASSERT_TRUE(unopenable.make(file)) << unopenable.what;
        LogCapture log;
        TessalyScene* scene = nullptr;
        LoadSceneOperation* operation = Load(file, kLoadSceneAdditive, &scene);
        PreloadManagerInstance().WaitForAllOperations();
        EXPECT_TRUE(operation->IsDone()) << unopenable.what;
        EXPECT_EQ(scene->GetLoadState(), kSceneLoaded) << unopenable.what;
        EXPECT_FALSE(scene->HasRoots()) << unopenable.what;
        EXPECT_EQ(log.Count("Failed to load '" + file +
                            "' because it cannot be opened: " + std::strerror(unopenable.error) + "."),
                  1)
            << unopenable.what;
        EXPECT_FALSE(log.Contains("Unknown error")) << unopenable.what;
        operation->Release();
    }
}
} // namespace
