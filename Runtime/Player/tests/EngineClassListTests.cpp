#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/TypeRegistry.h"

namespace
{
enum ClassFlags
{
    kConcrete = 0,
    kAbstract = 1,
    kSealed = 2,
};

struct EngineClassRow
{
    const char* name;
    const char* nameSpace;
    int32_t classID;
    const char* base;
    int flags;
};

// The engine-class list's records, in its order.
constexpr EngineClassRow kEngineClasses[] = {
    {"Behaviour", "", 8, "Component", kAbstract},
    {"Component", "Tessaly", 2, "EditorExtension", kConcrete},
    {"EditorExtension", "", 18, "Object", kAbstract},
    {"Camera", "", 20, "Behaviour", kConcrete},
    {"GameObject", "", 1, "EditorExtension", kConcrete},
    {"QualitySettings", "", 47, "GlobalGameManager", kConcrete},
    {"GlobalGameManager", "", 6, "GameManager", kAbstract},
    {"GameManager", "", 9, "Object", kAbstract},
    {"MeshFilter", "", 33, "Component", kConcrete},
    {"Renderer", "", 25, "Component", kAbstract},
    {"GUITexture", "", 131, "GUIElement", kConcrete},
    {"GUIElement", "", 133, "Behaviour", kAbstract},
    {"GUILayer", "", 92, "Behaviour", kConcrete},
    {"Light", "", 108, "Behaviour", kSealed},
    {"Mesh", "", 43, "NamedObject", kConcrete},
    {"NamedObject", "", 130, "EditorExtension", kAbstract},
    {"PravixBehaviour", "", 114, "Behaviour", kSealed},
    {"NetworkView", "", 148, "Behaviour", kConcrete},
    {"RectTransform", "UI", 224, "Transform", kSealed},
    {"Transform", "", 4, "Component", kConcrete},
    {"Shader", "", 48, "NamedObject", kConcrete},
    {"Material", "", 21, "NamedObject", kConcrete},
    {"Sprite", "", 213, "NamedObject", kConcrete},
    {"SpriteRenderer", "", 212, "Renderer", kSealed},
    {"TextAsset", "", 49, "NamedObject", kConcrete},
    {"Texture", "", 27, "NamedObject", kAbstract},
    {"Texture2D", "", 28, "Texture", kConcrete},
    {"RenderTexture", "", 84, "Texture", kConcrete},
    {"ParticleSystem", "", 198, "Component", kSealed},
    {"Rigidbody", "", 54, "Component", kSealed},
    {"Collider", "", 56, "Component", kAbstract},
    {"BoxCollider", "", 65, "Collider", kSealed},
    {"Rigidbody2D", "", 50, "Component", kSealed},
    {"Collider2D", "", 53, "Behaviour", kAbstract},
    {"BoxCollider2D", "", 61, "Collider2D", kSealed},
    {"AudioClip", "", 83, "SampleClip", kConcrete},
    {"SampleClip", "", 271, "NamedObject", kConcrete},
    {"AudioSource", "", 82, "AudioBehaviour", kConcrete},
    {"AudioBehaviour", "", 180, "Behaviour", kAbstract},
    {"Animation", "", 111, "Behaviour", kSealed},
    {"Animator", "", 95, "DirectorPlayer", kConcrete},
    {"DirectorPlayer", "", 320, "Behaviour", kAbstract},
    {"GUIText", "TextRenderingPrivate", 132, "GUIElement", kConcrete},
    {"Font", "TextRendering", 128, "NamedObject", kConcrete},
    {"Canvas", "UI", 223, "Behaviour", kSealed},
    {"CanvasGroup", "UI", 225, "Behaviour", kSealed},
    {"CanvasRenderer", "UI", 222, "Component", kSealed},
    {"MeshRenderer", "", 23, "Renderer", kSealed},
    {"AudioListener", "", 81, "AudioBehaviour", kConcrete},
    {"RuntimeAnimatorController", "", 93, "NamedObject", kAbstract},
    {"PreloadData", "", 150, "NamedObject", kConcrete},
    {"Cubemap", "", 89, "Texture2D", kConcrete},
    {"Texture3D", "", 117, "Texture", kConcrete},
    {"Texture2DArray", "", 187, "Texture", kConcrete},
    {"TimeManager", "", 5, "GlobalGameManager", kConcrete},
    {"AudioManager", "", 11, "GlobalGameManager", kConcrete},
    {"InputManager", "", 13, "GlobalGameManager", kConcrete},
    {"Physics2DSettings", "", 19, "GlobalGameManager", kConcrete},
    {"GraphicsSettings", "", 30, "GlobalGameManager", kConcrete},
    {"PhysicsManager", "", 55, "GlobalGameManager", kConcrete},
    {"TagManager", "", 78, "GlobalGameManager", kSealed},
    {"ScriptMapper", "", 94, "GlobalGameManager", kConcrete},
    {"DelayedCallManager", "", 98, "GlobalGameManager", kConcrete},
    {"PravixScript", "", 115, "TextAsset", kConcrete},
    {"PravixManager", "", 116, "GlobalGameManager", kConcrete},
    {"PlayerSettings", "", 129, "GlobalGameManager", kConcrete},
    {"BuildSettings", "", 141, "GlobalGameManager", kConcrete},
    {"ResourceManager", "", 147, "GlobalGameManager", kConcrete},
    {"NetworkManager", "", 149, "GlobalGameManager", kConcrete},
    {"MasterServerInterface", "", 155, "GlobalGameManager", kConcrete},
    {"RuntimeInitializeOnLoadManager", "", 300, "GlobalGameManager", kConcrete},
    {"CloudWebServicesManager", "", 301, "GlobalGameManager", kConcrete},
    {"TessalyAnalyticsManager", "", 303, "GlobalGameManager", kConcrete},
    {"CrashReportManager", "", 304, "GlobalGameManager", kConcrete},
    {"TessalyConnectSettings", "", 310, "GlobalGameManager", kConcrete},
    {"LevelGameManager", "", 3, "GameManager", kAbstract},
    {"RenderSettings", "", 104, "LevelGameManager", kConcrete},
    {"FlareLayer", "", 124, "Behaviour", kConcrete},
    {"SphereCollider", "", 135, "Collider", kSealed},
    {"LightmapSettings", "", 157, "LevelGameManager", kConcrete},
    {"ParticleSystemRenderer", "", 199, "Renderer", kSealed},
    {"AnimationClip", "", 74, "Motion", kConcrete},
    {"Motion", "", 207, "NamedObject", kAbstract},
};

struct NonObjectRow
{
    const char* name;
    int32_t classID;
};

constexpr NonObjectRow kNonObjectTypes[] = {
    {"int", 100000},
    {"bool", 100001},
    {"float", 100002},
    {"void", 100011},
    {"Polygon2D", 100010},
    {"Vector3f", 100005},
    {"AudioMixerLiveUpdateBool", 100009},
    {"AudioMixerLiveUpdateFloat", 100008},
    {"Collision", 100004},
    {"Collision2D", 100007},
    {"PravixObject", 100003},
    {"RootMotionData", 100006},
};

// A class of the list that the engine does not build yet is absent from the registry; every class it
// builds carries the list's record.
TEST(EngineClassList, EveryBuiltClassCarriesItsListedRecord)
{
    const TypeRegistry& registry = GetTypeRegistry();
    int built = 0;
    for (const EngineClassRow& row : kEngineClasses)
    {
        const ClassTypeRecord* type = registry.FindTypeByClassID(row.classID);
        if (type == nullptr || type->runtimeTypeIndex == kUnnumberedRuntimeTypeIndex)
            continue;
        built++;
        EXPECT_STREQ(row.name, type->name) << row.classID;
        EXPECT_STREQ(row.nameSpace, type->nameSpace) << row.name;
        ASSERT_NE(nullptr, type->base) << row.name;
        EXPECT_STREQ(row.base, type->base->name) << row.name;
        EXPECT_EQ((row.flags & kAbstract) != 0, type->isAbstract != 0) << row.name << " abstract";
        EXPECT_EQ((row.flags & kSealed) != 0, type->isSealed != 0) << row.name << " sealed";
        EXPECT_EQ(0, type->thirdClassFlag) << row.name;
        EXPECT_TRUE(IsDerivedFromIndex(type->runtimeTypeIndex, *type->base)) << row.name;
    }
    EXPECT_GT(built, 0);
    for (const NonObjectRow& row : kNonObjectTypes)
    {
        const ClassTypeRecord* type = registry.FindTypeByClassID(row.classID);
        ASSERT_NE(nullptr, type) << row.name;
        EXPECT_STREQ(row.name, type->name);
        EXPECT_STREQ("", type->nameSpace) << row.name;
    }
}
} // namespace
