#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/interaction/KiteButton.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "tools/Content/ContentDump.h"
#include "tools/Content/SampleBundle.h"
#include "tools/tests/ContentTestSupport.h"

namespace Game
{
// The target of a stored click entry: a script method with one text parameter.
class ClickRecorder : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ClickRecorder, TessalyEngine::PravixBehaviour)
public:
    ClickRecorder() = default;
    void Announce(pravix::String* text) { announced = text->ToUTF8(); }

    std::string announced;
};
} // namespace Game

GAME_CLASS(ClickRecorder, TessalyEngine::PravixBehaviour)
{
    c.Method("Announce", &Game::ClickRecorder::Announce);
}

namespace
{
const char* const kManagers = R"({"externals": ["Assets/Shared.tessaly"], "managers": {
    "PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
    "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["SCENE"]},
    "PravixManager": {"m_Scripts": [{"m_FileID": 1, "m_PathID": 2}, {"m_FileID": 1, "m_PathID": 3}],
                      "m_AssemblyNames": ["TessalyEngine.dll", "Game.dll"]}}})";

const char* const kScripts = R"([
    {"class": "PravixScript", "id": 2, "fields": {"m_Name": "KiteAtlas", "m_ClassName": "KiteAtlas",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 3, "fields": {"m_Name": "UIFont", "m_ClassName": "UIFont",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}}])";

// An atlas of two sprites and a bitmap font drawn from it, with kerned glyphs and a symbol.
const char* const kAssets = R"json({"externals": ["Assets/Shared.tessaly"], "objects": [
    {"class": "GameObject", "id": 1, "fields": {"m_Name": "Icons", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 2}}, {"component": {"m_FileID": 0, "m_PathID": 3}}]}},
    {"class": "Transform", "id": 2, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}}},
    {"class": "PravixBehaviour", "id": 3, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 2}, "pixelSize": 0.5, "spriteList": [
      {"name": "button", "x": 2, "y": 4, "width": 16, "height": 8, "borderLeft": 3, "borderTop": 1},
      {"name": "smile", "x": 20, "y": 4, "width": 12, "height": 12, "paddingRight": 2}]}},
    {"class": "GameObject", "id": 4, "fields": {"m_Name": "Letters", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 5}}, {"component": {"m_FileID": 0, "m_PathID": 6}}]}},
    {"class": "Transform", "id": 5, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 4}}},
    {"class": "PravixBehaviour", "id": 6, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 4},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 3}, "atlas": {"m_FileID": 0, "m_PathID": 3},
     "engineFontSize": 20, "fontData": {"pixelSize": 16, "baseOffset": 13, "textureWidth": 256,
      "textureHeight": 128, "spriteName": "letters", "glyphs": [
       {"code": 65, "x": 1, "y": 2, "width": 9, "height": 14, "offsetY": 2, "advance": 10, "kerning": [86, -2]},
       {"code": 86, "x": 11, "y": 2, "width": 9, "height": 14, "advance": 9, "channel": 4}]},
     "symbols": [{"sequence": ":)", "spriteName": "smile"}]}}]})json";

const char* const kWidgetManagers = R"({"externals": ["Assets/Shared.tessaly"], "managers": {
    "PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
    "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["SCENE"]},
    "PravixManager": {"m_Scripts": [{"m_FileID": 1, "m_PathID": 2}, {"m_FileID": 1, "m_PathID": 3},
                      {"m_FileID": 1, "m_PathID": 4}, {"m_FileID": 1, "m_PathID": 5}, {"m_FileID": 1, "m_PathID": 6},
                      {"m_FileID": 1, "m_PathID": 7}],
                      "m_AssemblyNames": ["TessalyEngine.dll", "Game.dll"]}}})";

const char* const kWidgetScripts = R"([
    {"class": "PravixScript", "id": 2, "fields": {"m_Name": "KiteAtlas", "m_ClassName": "KiteAtlas",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 3, "fields": {"m_Name": "KitePanel", "m_ClassName": "KitePanel",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 4, "fields": {"m_Name": "KiteSprite", "m_ClassName": "KiteSprite",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 5, "fields": {"m_Name": "UILabel", "m_ClassName": "UILabel",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 6, "fields": {"m_Name": "KiteButton", "m_ClassName": "KiteButton",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 7, "fields": {"m_Name": "ClickRecorder", "m_ClassName": "ClickRecorder",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}}])";

// A panel holding a button: its sprite, a caption and a one-shot click entry that hands the sprite's name
// to a recorder beside the caption.
const char* const kButtonScene = R"json({"externals": ["Assets/Shared.tessaly"], "objects": [
    {"class": "GameObject", "id": 1, "fields": {"m_Name": "Panel", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 2}}, {"component": {"m_FileID": 0, "m_PathID": 3}},
     {"component": {"m_FileID": 0, "m_PathID": 4}}]}},
    {"class": "Transform", "id": 2, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}}},
    {"class": "PravixBehaviour", "id": 3, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 2}, "spriteList": [
      {"name": "button", "x": 2, "y": 4, "width": 16, "height": 8, "borderLeft": 3}]}},
    {"class": "PravixBehaviour", "id": 4, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 3}, "alpha": 0.75, "depth": 2,
     "clipping": 3, "clipSoftness": {"x": 4, "y": 6}, "sortingOrder": 7}},
    {"class": "GameObject", "id": 5, "fields": {"m_Name": "Play", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 6}}, {"component": {"m_FileID": 0, "m_PathID": 7}},
     {"component": {"m_FileID": 0, "m_PathID": 8}}]}},
    {"class": "Transform", "id": 6, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 5}}},
    {"class": "PravixBehaviour", "id": 7, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 5},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 4}, "color": {"r": 1, "g": 0.5, "b": 0.25, "a": 1},
     "pivot": 3, "width": 120, "height": 40, "depth": 5, "atlas": {"m_FileID": 0, "m_PathID": 3},
     "spriteName": "button", "type": 1, "flip": 2}},
    {"class": "PravixBehaviour", "id": 8, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 5},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 6}, "target": {"m_FileID": 0, "m_PathID": 5},
     "hoverColor": {"r": 0, "g": 1, "b": 0, "a": 1}, "duration": 0.5, "hoverSprite": "button-lit",
     "pixelSnap": true, "onClick": [{"target": {"m_FileID": 0, "m_PathID": 12}, "methodName": "Announce",
      "arguments": [{"source": {"m_FileID": 0, "m_PathID": 7}, "memberName": "spriteName"}], "oneShot": true}]}},
    {"class": "GameObject", "id": 9, "fields": {"m_Name": "Caption", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 10}}, {"component": {"m_FileID": 0, "m_PathID": 11}},
     {"component": {"m_FileID": 0, "m_PathID": 12}}]}},
    {"class": "Transform", "id": 10, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 9}}},
    {"class": "PravixBehaviour", "id": 11, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 9},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 5}, "text": "Play", "fontSize": 24,
     "depth": 6}},
    {"class": "PravixBehaviour", "id": 12, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 9},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 7}}}]})json";

class ToolkitAssetSourceTest : public ContentFolderTest
{
protected:
    ToolkitAssetSourceTest() : ContentFolderTest("toolkit-assets") {}

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = m_Folder + "/" + name;
        EXPECT_TRUE(CreateDirectoryRecursive(path.substr(0, path.rfind('/')).c_str()));
        EXPECT_TRUE(WriteBytesToFile(text.data(), text.size(), path.c_str()));
        return path;
    }
    // The bundle of the scene's sources in a data folder of its own.
    bool Build(const char* scene, const std::string& data, std::string& error, const char* sceneManagers = kManagers)
    {
        std::string managers = sceneManagers;
        managers.replace(managers.find("SCENE"), 5, scene);
        std::string name = scene;
        name.replace(0, name.rfind('/') + 1, "sources-");
        const std::string sources = Write(name + ".json", managers);
        return WriteSampleBundle(sources.c_str(), data.c_str(), error);
    }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        EXPECT_TRUE(file.good()) << path;
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
};

TEST_F(ToolkitAssetSourceTest, AnAtlasAndAFontKeepEveryRecordThroughTheContentTool)
{
    Write("Assets/Shared.tessaly", kScripts);
    Write("Assets/Assets.tessaly", kAssets);
    std::string error;
    const std::string data = m_Folder + "/Data";
    ASSERT_TRUE(Build("Assets/Assets.tessaly", data, error)) << error;
    const std::string level = data + "/level0";

    // Read as the player reads it: the managers with the scripts first, relative to the data folder.
    const EngineString previous = FileSystemRootInstance()->SetCurrentDirectory(data.c_str());
    struct Restore
    {
        EngineString folder;
        ~Restore() { FileSystemRootInstance()->SetCurrentDirectory(folder.c_str()); }
    } restore{previous};
    ASSERT_EQ(LoadCoreGameManagers((data + "/globalgamemanagers").c_str()), "");
    ASSERT_EQ(LoadGlobalGameManagers((data + "/globalgamemanagers").c_str(),
                                     (data + "/globalgamemanagers.assets").c_str(), 0xFFFFFFFFu),
              "");
    // The scripts load with the managers, before any level binds them.
    PravixManager* scripting = PravixManagerInstance();
    ASSERT_NE(scripting, nullptr);
    ASSERT_EQ(scripting->GetScripts().size(), 2u);
    for (const PPtr<PravixScript>& script : scripting->GetScripts())
        ASSERT_NE(static_cast<const PravixScript*>(script), nullptr);
    PersistentManager& manager = *PersistentManagerInstance();
    manager.LoadFileCompletely(level.c_str());
    auto managed = [&](int64_t pathID)
    {
        auto* behaviour = dynamic_cast<PravixBehaviour*>(
            DereferencePPtr(manager.GetInstanceIDFromPathAndFileID(level.c_str(), pathID)));
        return behaviour != nullptr ? static_cast<pravix::Object*>(behaviour->GetInstance()) : nullptr;
    };
    auto* atlas = pravix::Cast<Game::KiteAtlas>(managed(3));
    auto* font = pravix::Cast<Game::UIFont>(managed(6));
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(atlas->GetPixelSize(), 0.5f);
    ASSERT_EQ(atlas->GetSpriteList()->Count(), 2);
    Game::KiteSpriteData* button = atlas->FindSprite(pravix::Str("button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->x, 2);
    EXPECT_EQ(button->height, 8);
    EXPECT_EQ(button->borderLeft, 3);
    EXPECT_EQ(button->borderTop, 1);
    EXPECT_EQ(atlas->FindSprite(pravix::Str("smile"))->paddingRight, 2);

    EXPECT_EQ(font->GetAtlas(), atlas) << "the reference reaches the atlas";
    EXPECT_EQ(font->engineFontSize, 20);
    Game::KiteBitmapFont* letters = font->GetBitmapFont();
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->GetPixelSize(), 16);
    EXPECT_EQ(letters->GetBaseOffset(), 13);
    EXPECT_EQ(letters->GetTextureHeight(), 128);
    EXPECT_EQ(letters->GetSpriteName()->ToUTF8(), "letters");
    EXPECT_EQ(letters->GlyphCount(), 2);
    Game::KiteBitmapGlyph* a = letters->GetGlyph(65);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 9);
    EXPECT_EQ(a->offsetY, 2);
    EXPECT_EQ(a->advance, 10);
    EXPECT_EQ(a->GetKerning(86), -2);
    EXPECT_EQ(letters->GetGlyph(86)->channel, 4);
    ASSERT_EQ(font->GetSymbolList()->Count(), 1);
    EXPECT_EQ(font->LookupSymbol(pravix::Str(":)"), false)->spriteName->ToUTF8(), "smile");

    // The file's JSON form, as the tool prints it, is a source that builds the same bytes again.
    EngineString text;
    ASSERT_TRUE(SerializedFileToJson(level.c_str(), text, error)) << error;
    std::string printed(text.c_str(), text.size());
    const std::string external = "\"globalgamemanagers.assets\"";
    const size_t at = printed.find(external);
    ASSERT_NE(at, std::string::npos) << printed;
    printed.replace(at, external.size(), "\"Assets/Shared.tessaly\"");
    Write("Assets/Printed.tessaly", printed);
    const std::string again = m_Folder + "/Again";
    ASSERT_TRUE(Build("Assets/Printed.tessaly", again, error)) << error;
    EXPECT_EQ(Bytes(again + "/level0"), Bytes(level));
}

TEST_F(ToolkitAssetSourceTest, AButtonKeepsItsWidgetsAndClickListThroughTheContentTool)
{
    Write("Assets/Shared.tessaly", kWidgetScripts);
    Write("Assets/Button.tessaly", kButtonScene);
    std::string error;
    const std::string data = m_Folder + "/Data";
    ASSERT_TRUE(Build("Assets/Button.tessaly", data, error, kWidgetManagers)) << error;
    const std::string level = data + "/level0";

    const EngineString previous = FileSystemRootInstance()->SetCurrentDirectory(data.c_str());
    struct Restore
    {
        EngineString folder;
        ~Restore() { FileSystemRootInstance()->SetCurrentDirectory(folder.c_str()); }
    } restore{previous};
    ASSERT_EQ(LoadCoreGameManagers((data + "/globalgamemanagers").c_str()), "");
    ASSERT_EQ(LoadGlobalGameManagers((data + "/globalgamemanagers").c_str(),
                                     (data + "/globalgamemanagers.assets").c_str(), 0xFFFFFFFFu),
              "");
    // The scripts load with the managers, before the level binds them.
    for (const PPtr<PravixScript>& script : PravixManagerInstance()->GetScripts())
        ASSERT_NE(static_cast<const PravixScript*>(script), nullptr);
    PersistentManager& manager = *PersistentManagerInstance();
    manager.LoadFileCompletely(level.c_str());
    auto managed = [&](int64_t pathID)
    {
        auto* behaviour = dynamic_cast<PravixBehaviour*>(
            DereferencePPtr(manager.GetInstanceIDFromPathAndFileID(level.c_str(), pathID)));
        return behaviour != nullptr ? static_cast<pravix::Object*>(behaviour->GetInstance()) : nullptr;
    };
    auto* atlas = pravix::Cast<Game::KiteAtlas>(managed(3));
    auto* panel = pravix::Cast<Game::KitePanel>(managed(4));
    auto* sprite = pravix::Cast<Game::KiteSprite>(managed(7));
    auto* button = pravix::Cast<Game::KiteButton>(managed(8));
    auto* label = pravix::Cast<Game::UILabel>(managed(11));
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(label, nullptr);

    EXPECT_EQ(panel->GetAlpha(), 0.75f);
    EXPECT_EQ(panel->GetDepth(), 2);
    EXPECT_EQ(panel->clipping, Game::KitePanel::kSoftClip);
    EXPECT_EQ(panel->clipSoftness.y, 6.0f);
    EXPECT_EQ(panel->sortingOrder, 7);

    EXPECT_EQ(sprite->GetColor().g, 0.5f);
    EXPECT_EQ(sprite->GetPivot(), Game::KitePivot::kLeft);
    EXPECT_EQ(sprite->GetWidth(), 120);
    EXPECT_EQ(sprite->GetHeight(), 40);
    EXPECT_EQ(sprite->GetDepth(), 5);
    EXPECT_EQ(sprite->GetAtlas(), atlas);
    EXPECT_EQ(sprite->GetSpriteName()->ToUTF8(), "button");
    EXPECT_EQ(sprite->type, Game::KiteSpriteBase::DrawType::Sliced);
    EXPECT_EQ(sprite->flip, Game::KiteSpriteBase::Flip::Vertical);

    EXPECT_EQ(label->GetText()->ToUTF8(), "Play");
    EXPECT_EQ(label->fontSize, 24);
    EXPECT_EQ(label->GetDepth(), 6);

    ASSERT_NE(button->target.Get(), nullptr);
    EXPECT_EQ(button->target->GetName()->ToUTF8(), "Play");
    EXPECT_EQ(button->hoverColor.g, 1.0f);
    EXPECT_EQ(button->hoverColor.r, 0.0f);
    EXPECT_EQ(button->duration, 0.5f);
    EXPECT_EQ(button->pressedColor.a, 1.0f) << "an unwritten setting keeps its initial value";
    EXPECT_EQ(button->hoverSprite->ToUTF8(), "button-lit");
    EXPECT_TRUE(button->pixelSnap);
    ASSERT_NE(button->onClick.Get(), nullptr);
    ASSERT_EQ(button->onClick->Count(), 1);
    Game::EventDelegate* click = (*button->onClick)[0].Get();
    auto* recorder = pravix::Cast<Game::ClickRecorder>(managed(12));
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(click->GetTarget(), recorder);
    EXPECT_EQ(click->GetMethodName()->ToUTF8(), "Announce");
    EXPECT_TRUE(click->oneShot);
    ASSERT_NE(click->GetArguments(), nullptr);
    ASSERT_EQ(click->GetArguments()->Length(), 1);
    Game::EventDelegate::Argument* argument = (*click->GetArguments())[0].Get();
    EXPECT_EQ(argument->source.Get(), sprite);
    EXPECT_EQ(argument->memberName->ToUTF8(), "spriteName");
    Game::EventDelegate::RunAll(button->onClick.Get());
    EXPECT_EQ(recorder->announced, "button") << "the argument reads the sprite's name at call time";
    EXPECT_EQ(button->onClick->Count(), 0) << "a one-shot entry leaves the list";
}
} // namespace
