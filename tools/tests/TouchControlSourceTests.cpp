#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "managed/game/input/touch/HelmTouchButton.h"
#include "managed/game/input/touch/HelmTouchManager.h"
#include "managed/game/input/touch/HelmTouchStick.h"
#include "managed/game/input/touch/HelmTouchSwipe.h"
#include "managed/game/input/touch/HelmTouchTrack.h"
#include "tools/Content/ContentDump.h"
#include "tools/Content/SampleBundle.h"
#include "tools/tests/ContentTestSupport.h"

namespace
{
const char* const kManagers = R"({"externals": ["Assets/Shared.tessaly"], "managers": {
    "PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
    "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["SCENE"]},
    "PravixManager": {"m_Scripts": [{"m_FileID": 1, "m_PathID": 2}, {"m_FileID": 1, "m_PathID": 3},
                      {"m_FileID": 1, "m_PathID": 4}, {"m_FileID": 1, "m_PathID": 5}, {"m_FileID": 1, "m_PathID": 6}],
                      "m_AssemblyNames": ["TessalyEngine.dll", "Game.dll"]}}})";

const char* const kScripts = R"([
    {"class": "PravixScript", "id": 2, "fields": {"m_Name": "HelmTouchManager", "m_ClassName": "HelmTouchManager",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 3, "fields": {"m_Name": "HelmTouchButton", "m_ClassName": "HelmTouchButton",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 4, "fields": {"m_Name": "HelmTouchStick", "m_ClassName": "HelmTouchStick",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 5, "fields": {"m_Name": "HelmTouchSwipe", "m_ClassName": "HelmTouchSwipe",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 6, "fields": {"m_Name": "HelmTouchTrack", "m_ClassName": "HelmTouchTrack",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}}])";

// A 64 x 32 picture, two sprites of it (the whole of it centred, and a corner of it), and the four touch
// controls under their manager, each setting away from its default; the controls' sprites are stored inside them.
const char* const kScene = R"json({"externals": ["Assets/Shared.tessaly"], "objects": [
    {"class": "Texture2D", "id": 1, "source": "Textures/Pad.png", "fields": {"m_Name": "Pad", "m_MipCount": 1}},
    {"class": "Sprite", "id": 2, "fields": {"m_Name": "Pad", "m_Pivot": {"x": 0.5, "y": 0.5},
     "m_PixelsToUnits": 32, "m_RD": {"texture": {"m_FileID": 0, "m_PathID": 1}}}},
    {"class": "Sprite", "id": 3, "fields": {"m_Name": "Corner", "m_Rect": {"x": 48, "y": 0, "width": 16,
     "height": 8}, "m_RD": {"texture": {"m_FileID": 0, "m_PathID": 1}}}},
    {"class": "GameObject", "id": 10, "fields": {"m_Name": "Touch Controls", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 11}}, {"component": {"m_FileID": 0, "m_PathID": 12}},
     {"component": {"m_FileID": 0, "m_PathID": 13}}, {"component": {"m_FileID": 0, "m_PathID": 14}},
     {"component": {"m_FileID": 0, "m_PathID": 15}}, {"component": {"m_FileID": 0, "m_PathID": 16}}]}},
    {"class": "Transform", "id": 11, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10}}},
    {"class": "PravixBehaviour", "id": 12, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 2}, "gizmoMode": 1,
     "enableControlsOnFirstTouch": true, "controlsEnabled": false, "widgetLayer": 8}},
    {"class": "PravixBehaviour", "id": 13, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 3}, "anchor": 4, "offsetUnit": 1,
     "offset": {"x": 10, "y": -20}, "keepAspect": false, "buttonCode": 16, "pressOnSlideIn": false,
     "releaseOnSlideOut": true, "buttonSprite": {"releasedSprite": {"m_FileID": 0, "m_PathID": 2},
      "pressedSprite": {"m_FileID": 0, "m_PathID": 3}, "releasedColor": {"r": 1, "g": 0, "b": 0, "a": 0.25},
      "pressedColor": {"r": 0, "g": 1, "b": 0, "a": 1}, "shape": 1, "sizeUnit": 1, "size": {"x": 40, "y": 30},
      "keepAspect": false}}},
    {"class": "PravixBehaviour", "id": 14, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 4}, "anchor": 6, "offset": {"x": -25, "y": -25},
     "areaUnit": 1, "touchArea": {"x": 640, "y": 0, "width": 640, "height": 360}, "stickTarget": 2,
     "lowerDeadZone": 0.2, "upperDeadZone": 0.8, "dragRing": true, "moveRingToTouch": false,
     "returnRingToRest": false, "returnDuration": 0.25, "knobReach": 5,
     "ringGraphic": {"releasedSprite": {"m_FileID": 0, "m_PathID": 2}, "size": {"x": 30, "y": 30}},
     "knobGraphic": {"pressedSprite": {"m_FileID": 0, "m_PathID": 2}, "size": {"x": 12, "y": 12}}}},
    {"class": "PravixBehaviour", "id": 15, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 5}, "areaUnit": 1,
     "touchArea": {"x": 0, "y": 360, "width": 640, "height": 360}, "swipeThreshold": 0.5, "stickTarget": 3,
     "snapDirections": 8, "upButton": 11, "downButton": 12, "leftButton": 13, "rightButton": 14, "tapButton": 15,
     "singleSwipe": true}},
    {"class": "PravixBehaviour", "id": 16, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 6},
     "touchArea": {"x": 10, "y": 20, "width": 30, "height": 40}, "stickTarget": 2, "scale": 2.5}}]})json";

class TouchControlSourceTest : public ContentFolderTest
{
protected:
    TouchControlSourceTest() : ContentFolderTest("touch-controls") {}

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = m_Folder + "/" + name;
        EXPECT_TRUE(CreateDirectoryRecursive(path.substr(0, path.rfind('/')).c_str()));
        EXPECT_TRUE(WriteBytesToFile(text.data(), text.size(), path.c_str()));
        return path;
    }
    void WritePicture() const
    {
        std::string pixels(64 * 32 * 4, '\xff');
        ImageView view;
        view.Init(kTexFormatRGBA32, 64, 32, 64 * 4, reinterpret_cast<uint8_t*>(pixels.data()));
        dynamic_array<uint8_t> file(kMemTempAlloc);
        ASSERT_TRUE(EncodeImageToPNG(view, file, kPNGFirstRowFirst));
        Write("Textures/Pad.png", std::string(file.begin(), file.end()));
    }
    bool Build(const char* scene, const std::string& data, std::string& error)
    {
        std::string managers = kManagers;
        managers.replace(managers.find("SCENE"), 5, scene);
        return WriteSampleBundle(
            Write(std::string("sources-") + std::to_string(m_Builds++) + ".json", managers).c_str(), data.c_str(),
            error);
    }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        EXPECT_TRUE(file.good()) << path;
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    int m_Builds = 0;
};

// The touch scene built by the content tool and loaded as the player loads it.
class TouchSceneTest : public TouchControlSourceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TouchControlSourceTest::SetUp());
        Write("Assets/Shared.tessaly", kScripts);
        Write("Assets/Touch.tessaly", kScene);
        ASSERT_NO_FATAL_FAILURE(WritePicture());
        std::string error;
        m_Data = m_Folder + "/Data";
        ASSERT_TRUE(Build("Assets/Touch.tessaly", m_Data, error)) << error;
        m_Level = m_Data + "/level0";
        ASSERT_NO_FATAL_FAILURE(m_Load.Load(m_Data));
        PersistentManagerInstance()->LoadFileCompletely(m_Level.c_str());
    }
    void TearDown() override
    {
        m_Load.Restore();
        TouchControlSourceTest::TearDown();
    }
    Object* Loaded(int64_t pathID) const
    {
        return DereferencePPtr(PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(m_Level.c_str(), pathID));
    }
    pravix::Object* Managed(int64_t pathID) const
    {
        auto* behaviour = dynamic_cast<PravixBehaviour*>(Loaded(pathID));
        return behaviour != nullptr ? static_cast<pravix::Object*>(behaviour->GetInstance()) : nullptr;
    }

    std::string m_Data;
    std::string m_Level;
    PlayerDataLoad m_Load;
};

TEST_F(TouchSceneTest, SpritesCutTheirPictureAroundTheirPivots)
{
    // The whole picture centred on its pivot at 32 pixels a unit: 2 x 1 units, sampling the picture's corners.
    auto* pad = dynamic_cast<Sprite*>(Loaded(2));
    auto* corner = dynamic_cast<Sprite*>(Loaded(3));
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(pad->m_Rect, Rectf(0, 0, 64, 32));
    EXPECT_EQ(pad->m_Offset, Vector2f(0, 0));
    const AABB bounds = pad->GetBounds(Vector2f(0, 0), false, false);
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 1.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.y, 0.5f);
    EXPECT_FLOAT_EQ(bounds.m_Center.x, 0.0f);
    SpriteRenderData& rd = pad->GetRenderData();
    rd.UpdateUVs(true, pad->m_Pivot, pad->m_Rect);
    const SharedSpriteRenderData& quad = rd.GetSharedData();
    ASSERT_EQ(quad.vertices.size(), 4u);
    ASSERT_EQ(quad.indices.size(), 6u);
    const struct
    {
        Vector3f pos;
        Vector2f uv;
    } corners[] = {{{-1, -0.5f, 0}, {0, 0}}, {{1, -0.5f, 0}, {1, 0}}, {{-1, 0.5f, 0}, {0, 1}}, {{1, 0.5f, 0}, {1, 1}}};
    for (size_t i = 0; i < 4; i++)
    {
        EXPECT_EQ(quad.vertices[i].pos, corners[i].pos) << "vertex " << i;
        EXPECT_FLOAT_EQ(quad.vertices[i].uv.x, corners[i].uv.x) << "vertex " << i;
        EXPECT_FLOAT_EQ(quad.vertices[i].uv.y, corners[i].uv.y) << "vertex " << i;
    }
    // Both triangles turn the same way, clockwise seen from -z.
    for (size_t t = 0; t < 6; t += 3)
    {
        const Vector3f a = quad.vertices[quad.indices[t]].pos;
        const Vector3f b = quad.vertices[quad.indices[t + 1]].pos;
        const Vector3f c = quad.vertices[quad.indices[t + 2]].pos;
        EXPECT_LT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0f) << "triangle " << t / 3;
    }
    // A rectangle of the picture keeps the pivot at its lower-left corner at 100 pixels a unit.
    EXPECT_EQ(corner->m_Rect, Rectf(48, 0, 16, 8));
    EXPECT_EQ(corner->m_Offset, Vector2f(-8, -4));
    corner->GetRenderData().UpdateUVs(true, corner->m_Pivot, corner->m_Rect);
    const SpriteVertex& far = corner->GetRenderData().GetSharedData().vertices[3];
    EXPECT_EQ(far.pos, Vector3f(0.16f, 0.08f, 0));
    EXPECT_FLOAT_EQ(far.uv.x, 1.0f);
    EXPECT_FLOAT_EQ(far.uv.y, 0.25f);
}

TEST_F(TouchSceneTest, TheTouchManagerAndAButtonKeepTheirSettings)
{
    auto* touch = pravix::Cast<Game::HelmTouchManager>(Managed(12));
    ASSERT_NE(touch, nullptr);
    auto* button = pravix::Cast<Game::HelmTouchButton>(Managed(13));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(touch->gizmoMode, 1);
    EXPECT_TRUE(touch->enableControlsOnFirstTouch);
    EXPECT_FALSE(touch->controlsEnabled);
    EXPECT_EQ(touch->widgetLayer, 8);

    EXPECT_EQ(button->Anchor(), Game::HelmTouchAnchor::Center);
    EXPECT_EQ(button->OffsetUnit(), Game::HelmTouchUnit::Pixels);
    EXPECT_EQ(button->Offset().y, -20.0f);
    EXPECT_FALSE(button->keepAspect);
    EXPECT_EQ(button->buttonCode, 16);
    EXPECT_FALSE(button->pressOnSlideIn);
    EXPECT_TRUE(button->releaseOnSlideOut);
    Game::HelmTouchSprite* look = button->buttonSprite.Get();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->ReleasedSprite(), nullptr);
    EXPECT_EQ(look->ReleasedSprite()->GetRect().width, 64.0f) << "the reference reaches the sprite";
    ASSERT_NE(look->PressedSprite(), nullptr);
    EXPECT_EQ(look->PressedSprite()->GetRect().x, 48.0f);
    EXPECT_EQ(look->ReleasedColor().a, 0.25f);
    EXPECT_EQ(look->PressedColor().g, 1.0f);
    EXPECT_EQ(look->Shape(), Game::HelmTouchSpriteShape::Rectangle);
    EXPECT_EQ(look->SizeUnit(), Game::HelmTouchUnit::Pixels);
    EXPECT_EQ(look->Size().x, 40.0f);
    EXPECT_FALSE(look->keepAspect);
}

TEST_F(TouchSceneTest, AStickKeepsItsSettings)
{
    auto* stick = pravix::Cast<Game::HelmTouchStick>(Managed(14));
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->Anchor(), Game::HelmTouchAnchor::TopRight);
    EXPECT_EQ(stick->Offset().x, -25.0f);
    EXPECT_EQ(stick->AreaUnit(), Game::HelmTouchUnit::Pixels);
    EXPECT_EQ(stick->ActiveArea().x, 640.0f);
    EXPECT_EQ(stick->ActiveArea().height, 360.0f);
    EXPECT_EQ(stick->stickTarget, 2);
    EXPECT_EQ(stick->lowerDeadZone, 0.2f);
    EXPECT_EQ(stick->upperDeadZone, 0.8f);
    EXPECT_TRUE(stick->dragRing);
    EXPECT_FALSE(stick->moveRingToTouch);
    EXPECT_FALSE(stick->returnRingToRest);
    EXPECT_EQ(stick->returnDuration, 0.25f);
    EXPECT_EQ(stick->knobReach, 5.0f);
    ASSERT_NE(stick->responseCurve.Get(), nullptr);
    EXPECT_FLOAT_EQ(stick->responseCurve->Evaluate(0.5f), 0.5f) << "an unwritten curve keeps the straight line";
    ASSERT_NE(stick->ringGraphic->ReleasedSprite(), nullptr);
    EXPECT_EQ(stick->ringGraphic->Size().x, 30.0f);
    EXPECT_EQ(stick->ringGraphic->ReleasedColor().a, 0.5f) << "an unwritten colour keeps its default";
    EXPECT_EQ(stick->knobGraphic->ReleasedSprite(), nullptr);
    EXPECT_NE(stick->knobGraphic->PressedSprite(), nullptr);
    EXPECT_EQ(stick->knobGraphic->Size().y, 12.0f);
}

TEST_F(TouchSceneTest, ASwipeAndATrackKeepTheirSettings)
{
    auto* swipe = pravix::Cast<Game::HelmTouchSwipe>(Managed(15));
    ASSERT_NE(swipe, nullptr);
    auto* track = pravix::Cast<Game::HelmTouchTrack>(Managed(16));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(swipe->AreaUnit(), Game::HelmTouchUnit::Pixels);
    EXPECT_EQ(swipe->ActiveArea().y, 360.0f);
    EXPECT_EQ(swipe->swipeThreshold, 0.5f);
    EXPECT_EQ(swipe->stickTarget, 3);
    EXPECT_EQ(swipe->snapDirections, 8);
    EXPECT_EQ(swipe->upButton, 11);
    EXPECT_EQ(swipe->downButton, 12);
    EXPECT_EQ(swipe->leftButton, 13);
    EXPECT_EQ(swipe->rightButton, 14);
    EXPECT_EQ(swipe->tapButton, 15);
    EXPECT_TRUE(swipe->singleSwipe);

    EXPECT_EQ(track->AreaUnit(), Game::HelmTouchUnit::Percent);
    EXPECT_EQ(track->ActiveArea().width, 30.0f);
    EXPECT_EQ(track->stickTarget, 2);
    EXPECT_EQ(track->scale, 2.5f);
}

TEST_F(TouchSceneTest, TheLevelsPrintedFormBuildsTheSameBytesAgain)
{
    std::string error;
    // The file's JSON form, as the tool prints it with the sprites' geometry, builds the same bytes again.
    EngineString text;
    ASSERT_TRUE(SerializedFileToJson(m_Level.c_str(), text, error)) << error;
    std::string printed(text.c_str(), text.size());
    const std::string external = "\"globalgamemanagers.assets\"";
    const size_t at = printed.find(external);
    ASSERT_NE(at, std::string::npos) << printed;
    printed.replace(at, external.size(), "\"Assets/Shared.tessaly\"");
    Write("Assets/Printed.tessaly", printed);
    const std::string again = m_Folder + "/Again";
    ASSERT_TRUE(Build("Assets/Printed.tessaly", again, error)) << error;
    EXPECT_EQ(Bytes(again + "/level0"), Bytes(m_Level));
}

TEST_F(TouchControlSourceTest, ASpriteWithoutGeometryNeedsASourcedTextureAndARectangleInsideItsPicture)
{
    Write("Assets/Shared.tessaly", kScripts);
    WritePicture();
    const struct
    {
        const char* fields;
        const char* reason;
    } cases[] = {
        {R"("m_Name": "Loose")", "needs a texture made from a \"source\""},
        {R"("m_Rect": {"x": 60, "y": 0, "width": 8, "height": 8}, "m_RD": {"texture": {"m_FileID": 0, "m_PathID": 1}})",
         "the sprite's rectangle (60, 0, 8, 8) is empty or leaves its 64 x 32 picture"},
        {R"("m_PixelsToUnits": 0, "m_RD": {"texture": {"m_FileID": 0, "m_PathID": 1}})",
         "the sprite's pixels per unit (0) are not above 0"},
    };
    int scene = 0;
    for (const auto& c : cases)
    {
        const std::string name = "Assets/Bad" + std::to_string(scene++) + ".tessaly";
        Write(name, std::string(R"({"objects": [
            {"class": "Texture2D", "id": 1, "source": "Textures/Pad.png"},
            {"class": "Sprite", "id": 2, "fields": {)") +
                        c.fields + "}}]}");
        std::string error;
        EXPECT_FALSE(Build(name.c_str(), m_Folder + "/Data" + std::to_string(scene), error)) << c.fields;
        EXPECT_NE(error.find(name + ":3: object 2 (Sprite): "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
} // namespace
