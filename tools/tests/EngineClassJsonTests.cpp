#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TypeTreeJson.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

namespace
{
std::vector<uint8_t> StoredBytes(Object& object)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(object, bytes, 0);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The object's stored bytes through their JSON form and back, over the bytes of a new object of its
// class: the same bytes when the JSON form is the binary form's equal.
void ExpectJsonRoundTrip(Object& object, const char* mustHold)
{
    SCOPED_TRACE(object.GetTypeRecord()->name);
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(object, tree, 0);
    const std::vector<uint8_t> bytes = StoredBytes(object);
    EngineString text;
    std::string error;
    ASSERT_TRUE(TypeTreeDataToJsonText(tree, bytes.data(), bytes.size(), text, 1, error)) << error;
    EXPECT_NE(std::string(text.c_str()).find(mustHold), std::string::npos) << text.c_str();

    Object* fresh = Object::Produce(object.GetTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    fresh->ResetToDefaults();
    const std::vector<uint8_t> defaults = StoredBytes(*fresh);
    Object::DestroyAndFree(fresh);
    JsonSourceDocument document;
    ASSERT_TRUE(document.Parse(text.c_str(), text.size()));
    dynamic_array<uint8_t> back(kMemTempAlloc);
    ASSERT_TRUE(TypeTreeJsonToData(tree, defaults.data(), defaults.size(), document.Root(),
                                   TypeTreeJsonSource{&document, "round trip", object.GetTypeRecord()->name}, back,
                                   nullptr, error))
        << error;
    EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.end()), bytes);
}

template <class T> T* NewReset()
{
    T* object = static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    object->ResetToDefaults();
    return object;
}
} // namespace

TEST(EngineClassJson, GameObjectsAndTransformsWithTheirReferencesGoThroughJsonUnchanged)
{
    GameObject* parent = CreateGameObjectWithComponents("Rig", "Transform", nullptr);
    GameObject* child = CreateGameObjectWithComponents("Wheel", "Transform", nullptr);
    Transform& childTransform = static_cast<Transform&>(child->GetComponentAtIndex(0));
    childTransform.SetParent(&static_cast<Transform&>(parent->GetComponentAtIndex(0)), kLocalPositionStays);
    childTransform.SetLocalPosition(Vector3f(1.5f, -2.0f, 0.25f));

    ExpectJsonRoundTrip(*child, "\"m_Name\": \"Wheel\"");
    ExpectJsonRoundTrip(childTransform, "\"m_Father\": {");
    ExpectJsonRoundTrip(parent->GetComponentAtIndex(0), "\"m_Children\": [");
    DestroyObjectChecked(parent, false);
}

TEST(EngineClassJson, ManagersWithArraysStringsAndNestedStructuresGoThroughJsonUnchanged)
{
    TimeManager* time = NewReset<TimeManager>();
    time->SetFixedDeltaTime(0.0125f);
    time->SetTimeScale(0.5f);
    ExpectJsonRoundTrip(*time, "\"Fixed Timestep\": 0.012500000186264515");
    Object::DestroyAndFree(time);

    InputManager* input = NewReset<InputManager>();
    InputAxis axis;
    axis.m_Name = "Jump";
    axis.positiveButton = "space";
    axis.gravity = 1000.0f;
    axis.snap = true;
    input->GetAxes().push_back(axis);
    ExpectJsonRoundTrip(*input, "\"positiveButton\": \"space\"");
    Object::DestroyAndFree(input);

    PlayerSettings* player = NewReset<PlayerSettings>();
    player->productName = "Round Trip";
    player->defaultScreenWidth = 640;
    ExpectJsonRoundTrip(*player, "\"productName\": \"Round Trip\"");
    Object::DestroyAndFree(player);

    BuildSettings* build = NewReset<BuildSettings>();
    build->scenes = {EngineString("Assets/A.tessaly"), EngineString("Assets/B.tessaly")};
    ExpectJsonRoundTrip(*build, "\"Assets/B.tessaly\"");
    Object::DestroyAndFree(build);
}

TEST(EngineClassJson, MeshesPlainAndCompressedGoThroughJsonUnchanged)
{
    for (const uint8_t compression : {0, 2})
    {
        Mesh* mesh = NewReset<Mesh>();
        mesh->SetName("Strip");
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0.5f}};
        ASSERT_TRUE(mesh->SetVertices(positions, 4));
        const float uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
        ASSERT_TRUE(mesh->SetUVs(0, uvs, 2, 4));
        mesh->SetSubMeshCount(2, false);
        const int32_t triangles[] = {0, 1, 2};
        const int32_t strip[] = {0, 1, 2, 3};
        ASSERT_TRUE(mesh->SetIndices(triangles, 3, 0, kPrimitiveTriangles, 0));
        ASSERT_TRUE(mesh->SetIndices(strip, 4, 1, kPrimitiveTriangleStrip, 0));
        mesh->SetMeshCompression(compression);
        ExpectJsonRoundTrip(*mesh, "\"m_CompressedMesh\": {");
        Object::DestroyAndFree(mesh);
    }
}

TEST(EngineClassJson, MaterialsWithSavedPropertiesTagsAndKeywordsGoThroughJsonUnchanged)
{
    Material* material = NewReset<Material>();
    material->SetName("Crate");
    material->EnableKeyword("CONTENT_KW_B");
    material->EnableKeyword("CONTENT_KW_A");
    material->SetTagOverride("RenderType", "Opaque");
    material->SetCustomRenderQueue(2450);
    TessalyPropertySheet& saved = material->GetSavedProperties();
    saved.m_Colors[FastPropertyName::IdFromName("_Color")] = ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f);
    saved.m_Floats[FastPropertyName::IdFromName("_Glossiness")] = 0.5f;
    saved.m_Floats[FastPropertyName::IdFromName("_Cutoff")] = 0.25f;
    saved.m_TexEnvs[FastPropertyName::IdFromName("_MainTex")] = TessalyTexEnv{{2, 2}, {0.5f, 0}, 0};
    ExpectJsonRoundTrip(*material, "\"m_Floats\": [");
    Object::DestroyAndFree(material);
}

TEST(EngineClassJson, AnimationClipsWithCompressedCurvesAndTheirConstantGoThroughJsonUnchanged)
{
    using Key = KeyframeTpl<Quaternionf>;
    AnimationClip* clip = NewReset<AnimationClip>();
    clip->SetName("Wave");
    clip->m_Compressed = true;
    RotationCurve rotation;
    const Key keys[] = {Key(0, Quaternionf::Identity(), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)),
                        Key(0.5f, Quaternionf(0, 0.6f, 0, 0.8f), Quaternionf(0, 1, 0, 0), Quaternionf(0, 2, 0, 0))};
    rotation.curve.Assign(std::begin(keys), std::end(keys));
    rotation.path = "Arm";
    clip->m_RotationCurves.push_back(rotation);
    FloatCurve speed;
    speed.attribute = "m_Speed";
    speed.classID = 95;
    const Keyframe speedKeys[] = {Keyframe(0, 1, 0, 0), Keyframe(1, 2, 0, 0)};
    speed.curve.Assign(std::begin(speedKeys), std::end(speedKeys));
    clip->m_FloatCurves.push_back(speed);
    clip->m_ClipBindingConstant.genericBindings.push_back(GenericBinding{7, 8, PPtr<Object>(0), 95, 0, 0});
    AnimationEvent event;
    event.time = 0.25f;
    event.functionName = "OnStep";
    clip->m_Events.push_back(event);
    ExpectJsonRoundTrip(*clip, "\"m_CompressedRotationCurves\": [");
    Object::DestroyAndFree(clip);
}
