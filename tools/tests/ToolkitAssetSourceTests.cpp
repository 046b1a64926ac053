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
#include "managed/game/uitoolkit/interaction/KiteButtonActivate.h"
#include "managed/game/uitoolkit/interaction/KiteButtonKeys.h"
#include "managed/game/uitoolkit/interaction/KiteButtonMessage.h"
#include "managed/game/uitoolkit/interaction/KiteButtonOffset.h"
#include "managed/game/uitoolkit/interaction/KiteButtonRotation.h"
#include "managed/game/uitoolkit/interaction/KiteButtonScale.h"
#include "managed/game/uitoolkit/interaction/KiteImageButton.h"
#include "managed/game/uitoolkit/interaction/KiteTypewriterEffect.h"
#include "managed/game/uitoolkit/receivers/KiteDragScrollView.h"
#include "managed/game/uitoolkit/receivers/KiteEventTrigger.h"
#include "managed/game/uitoolkit/receivers/KiteForwardEvents.h"
#include "managed/game/uitoolkit/scroll/KiteCenterScrollViewOnChild.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteSpringPanel.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/tweens/KiteTweenFieldOfView.h"
#include "managed/game/uitoolkit/tweens/KiteTweenFill.h"
#include "managed/game/uitoolkit/tweens/KiteTweenHeight.h"
#include "managed/game/uitoolkit/tweens/KiteTweenOrthographicSize.h"
#include "managed/game/uitoolkit/tweens/KiteTweenPosition.h"
#include "managed/game/uitoolkit/tweens/KiteTweenRotation.h"
#include "managed/game/uitoolkit/tweens/KiteTweenScale.h"
#include "managed/game/uitoolkit/tweens/KiteTweenTransform.h"
#include "managed/game/uitoolkit/tweens/KiteTweenVolume.h"
#include "managed/game/uitoolkit/tweens/KiteTweenWidth.h"
#include "managed/game/uitoolkit/widgets/KiteAnchor.h"
#include "managed/game/uitoolkit/widgets/KiteGrid.h"
#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteProgressBar.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/uitoolkit/widgets/UIPopupList.h"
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
     "clipping": 3, "clipRegion": {"x": 10, "y": -5, "z": 300, "w": 200}, "clipOffset": {"x": 1, "y": 2},
     "clipSoftness": {"x": 4, "y": 6}, "sortingOrder": 7}},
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

const char* const kComponentManagers = R"({"externals": ["Assets/Shared.tessaly"], "managers": {
    "PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
    "RuntimeInitializeOnLoadManager": {}, "BuildSettings": {"scenes": ["SCENE"]},
    "PravixManager": {"m_Scripts": [{"m_FileID": 1, "m_PathID": 2}, {"m_FileID": 1, "m_PathID": 3}, {"m_FileID": 1, "m_PathID": 4}, {"m_FileID": 1, "m_PathID": 5}, {"m_FileID": 1, "m_PathID": 6}, {"m_FileID": 1, "m_PathID": 7}, {"m_FileID": 1, "m_PathID": 8}, {"m_FileID": 1, "m_PathID": 9}, {"m_FileID": 1, "m_PathID": 10}, {"m_FileID": 1, "m_PathID": 11}, {"m_FileID": 1, "m_PathID": 12}, {"m_FileID": 1, "m_PathID": 13}, {"m_FileID": 1, "m_PathID": 14}, {"m_FileID": 1, "m_PathID": 15}, {"m_FileID": 1, "m_PathID": 16}, {"m_FileID": 1, "m_PathID": 17}, {"m_FileID": 1, "m_PathID": 18}, {"m_FileID": 1, "m_PathID": 19}, {"m_FileID": 1, "m_PathID": 20}, {"m_FileID": 1, "m_PathID": 21}, {"m_FileID": 1, "m_PathID": 22}, {"m_FileID": 1, "m_PathID": 23}, {"m_FileID": 1, "m_PathID": 24}, {"m_FileID": 1, "m_PathID": 25}, {"m_FileID": 1, "m_PathID": 26}, {"m_FileID": 1, "m_PathID": 27}, {"m_FileID": 1, "m_PathID": 28}, {"m_FileID": 1, "m_PathID": 29}, {"m_FileID": 1, "m_PathID": 30}, {"m_FileID": 1, "m_PathID": 31}, {"m_FileID": 1, "m_PathID": 32}, {"m_FileID": 1, "m_PathID": 33}, {"m_FileID": 1, "m_PathID": 34}, {"m_FileID": 1, "m_PathID": 35}, {"m_FileID": 1, "m_PathID": 36}, {"m_FileID": 1, "m_PathID": 37}],
                      "m_AssemblyNames": ["TessalyEngine.dll", "Game.dll"]}}})";

const char* const kComponentScripts = R"([
    {"class": "PravixScript", "id": 2, "fields": {"m_Name": "KiteTweenAlpha", "m_ClassName": "KiteTweenAlpha",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 3, "fields": {"m_Name": "KiteTweenColor", "m_ClassName": "KiteTweenColor",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 4, "fields": {"m_Name": "KiteTweenFieldOfView", "m_ClassName": "KiteTweenFieldOfView",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 5, "fields": {"m_Name": "KiteTweenFill", "m_ClassName": "KiteTweenFill",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 6, "fields": {"m_Name": "KiteTweenHeight", "m_ClassName": "KiteTweenHeight",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 7, "fields": {"m_Name": "KiteTweenOrthographicSize", "m_ClassName": "KiteTweenOrthographicSize",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 8, "fields": {"m_Name": "KiteTweenPosition", "m_ClassName": "KiteTweenPosition",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 9, "fields": {"m_Name": "KiteTweenRotation", "m_ClassName": "KiteTweenRotation",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 10, "fields": {"m_Name": "KiteTweenScale", "m_ClassName": "KiteTweenScale",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 11, "fields": {"m_Name": "KiteTweenTransform", "m_ClassName": "KiteTweenTransform",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 12, "fields": {"m_Name": "KiteTweenVolume", "m_ClassName": "KiteTweenVolume",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 13, "fields": {"m_Name": "KiteTweenWidth", "m_ClassName": "KiteTweenWidth",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 14, "fields": {"m_Name": "KiteSpringPosition", "m_ClassName": "KiteSpringPosition",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 15, "fields": {"m_Name": "KiteScrollView", "m_ClassName": "KiteScrollView",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 16, "fields": {"m_Name": "KiteSpringPanel", "m_ClassName": "KiteSpringPanel",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 17, "fields": {"m_Name": "KiteCenterScrollViewOnChild", "m_ClassName": "KiteCenterScrollViewOnChild",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 18, "fields": {"m_Name": "KiteDragScrollView", "m_ClassName": "KiteDragScrollView",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 19, "fields": {"m_Name": "KiteEventTrigger", "m_ClassName": "KiteEventTrigger",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 20, "fields": {"m_Name": "KiteForwardEvents", "m_ClassName": "KiteForwardEvents",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 21, "fields": {"m_Name": "KiteProgressBar", "m_ClassName": "KiteProgressBar",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 22, "fields": {"m_Name": "KiteTable", "m_ClassName": "KiteTable",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 23, "fields": {"m_Name": "KiteGrid", "m_ClassName": "KiteGrid",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 24, "fields": {"m_Name": "ClickRecorder", "m_ClassName": "ClickRecorder",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 25, "fields": {"m_Name": "KiteButtonOffset", "m_ClassName": "KiteButtonOffset",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 26, "fields": {"m_Name": "KiteButtonScale", "m_ClassName": "KiteButtonScale",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 27, "fields": {"m_Name": "KiteButtonRotation", "m_ClassName": "KiteButtonRotation",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 28, "fields": {"m_Name": "KiteButtonMessage", "m_ClassName": "KiteButtonMessage",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 29, "fields": {"m_Name": "KiteButtonActivate", "m_ClassName": "KiteButtonActivate",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 30, "fields": {"m_Name": "KiteImageButton", "m_ClassName": "KiteImageButton",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 31, "fields": {"m_Name": "KiteButtonKeys", "m_ClassName": "KiteButtonKeys",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 32, "fields": {"m_Name": "KiteKeyNavigation", "m_ClassName": "KiteKeyNavigation",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 33, "fields": {"m_Name": "KiteAnchor", "m_ClassName": "KiteAnchor",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 34, "fields": {"m_Name": "KiteTypewriterEffect", "m_ClassName": "KiteTypewriterEffect",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 35, "fields": {"m_Name": "UIInput", "m_ClassName": "UIInput",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 36, "fields": {"m_Name": "UIPopupList", "m_ClassName": "UIPopupList",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}},
    {"class": "PravixScript", "id": 37, "fields": {"m_Name": "KiteRoot", "m_ClassName": "KiteRoot",
     "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}}])";

// Every other stored component of the toolkit with settings that differ from a new one's: tweens and a
// spring on one object, a scroll view with its spring, centring and drag receiver, a bar, a table and a
// grid, an event trigger and a forwarder, the buttons' small components, key navigation, an anchor, a
// typewriter, a text field, a pop-up list and a root.
const char* const kComponentScene = R"json({"externals": ["Assets/Shared.tessaly"], "objects": [
    {"class": "GameObject", "id": 1, "fields": {"m_Name": "Motion", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 2}}, {"component": {"m_FileID": 0, "m_PathID": 3}}, {"component": {"m_FileID": 0, "m_PathID": 4}}, {"component": {"m_FileID": 0, "m_PathID": 5}}, {"component": {"m_FileID": 0, "m_PathID": 6}}, {"component": {"m_FileID": 0, "m_PathID": 7}}, {"component": {"m_FileID": 0, "m_PathID": 8}}, {"component": {"m_FileID": 0, "m_PathID": 9}}, {"component": {"m_FileID": 0, "m_PathID": 10}}, {"component": {"m_FileID": 0, "m_PathID": 11}}, {"component": {"m_FileID": 0, "m_PathID": 12}}, {"component": {"m_FileID": 0, "m_PathID": 13}}, {"component": {"m_FileID": 0, "m_PathID": 14}}, {"component": {"m_FileID": 0, "m_PathID": 15}}]}},
    {"class": "Transform", "id": 2, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}}},
    {"class": "PravixBehaviour", "id": 3, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 2}, "method": 3, "style": 2, "delay": 0.5, "duration": 2,
     "tweenGroup": 4, "eventReceiver": {"m_FileID": 0, "m_PathID": 1}, "callWhenFinished": "Done",
     "onFinished": [{"target": {"m_FileID": 0, "m_PathID": 53}, "methodName": "Announce"}], "from": 0.25, "to": 0.75}},
    {"class": "PravixBehaviour", "id": 4, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 3}, "from": {"r": 1, "g": 0, "b": 0, "a": 1}, "to": {"r": 0, "g": 0, "b": 1, "a": 0.5}}},
    {"class": "PravixBehaviour", "id": 5, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 4}, "from": 30, "to": 60}},
    {"class": "PravixBehaviour", "id": 6, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 5}, "from": 0, "to": 0.5}},
    {"class": "PravixBehaviour", "id": 7, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 6}, "from": 10, "to": 20, "updateTable": true}},
    {"class": "PravixBehaviour", "id": 8, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 7}, "from": 2, "to": 4}},
    {"class": "PravixBehaviour", "id": 9, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 8}, "from": {"x": 1, "y": 2, "z": 3}, "to": {"x": 4, "y": 5, "z": 6}, "worldSpace": true}},
    {"class": "PravixBehaviour", "id": 10, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 9}, "to": {"x": 0, "y": 350, "z": 0}, "quaternionLerp": true}},
    {"class": "PravixBehaviour", "id": 11, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 10}, "to": {"x": 2, "y": 3, "z": 4}, "updateTable": true}},
    {"class": "PravixBehaviour", "id": 12, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 11}, "from": {"m_FileID": 0, "m_PathID": 2},
     "to": {"m_FileID": 0, "m_PathID": 31}, "parentWhenFinished": true}},
    {"class": "PravixBehaviour", "id": 13, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 12}, "from": 0, "to": 0.5}},
    {"class": "PravixBehaviour", "id": 14, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 13}, "from": 30, "to": 40}},
    {"class": "PravixBehaviour", "id": 15, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 14}, "target": {"x": 7, "y": 8, "z": 9}, "strength": 13,
     "inWorldSpace": true, "unscaledTime": true, "refreshScrollView": true,
     "eventReceiver": {"m_FileID": 0, "m_PathID": 1}, "callWhenFinished": "Arrived"}},
    {"class": "GameObject", "id": 30, "fields": {"m_Name": "Scroll", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 31}}, {"component": {"m_FileID": 0, "m_PathID": 32}}, {"component": {"m_FileID": 0, "m_PathID": 33}}, {"component": {"m_FileID": 0, "m_PathID": 34}}, {"component": {"m_FileID": 0, "m_PathID": 35}}]}},
    {"class": "Transform", "id": 31, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 30}}},
    {"class": "PravixBehaviour", "id": 32, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 30},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 15}, "movement": 3, "dragEffect": 1, "restrictWithinPanel": false,
     "scrollWheelFactor": 0.5, "momentumAmount": 20, "customMovement": {"x": 0.5, "y": 2},
     "horizontalScrollBar": {"m_FileID": 0, "m_PathID": 42}, "centerOnChild": {"m_FileID": 0, "m_PathID": 34}}},
    {"class": "PravixBehaviour", "id": 33, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 30},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 16}, "target": {"x": 1, "y": 2, "z": 0}, "strength": 6}},
    {"class": "PravixBehaviour", "id": 34, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 30},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 17}, "centeringStrength": 4, "flickThreshold": 12,
     "scrollView": {"m_FileID": 0, "m_PathID": 32}}},
    {"class": "PravixBehaviour", "id": 35, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 30},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 18}, "scrollView": {"m_FileID": 0, "m_PathID": 32},
     "draggablePanel": {"m_FileID": 0, "m_PathID": 32}}},
    {"class": "GameObject", "id": 40, "fields": {"m_Name": "Bars", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 41}}, {"component": {"m_FileID": 0, "m_PathID": 42}}, {"component": {"m_FileID": 0, "m_PathID": 43}}, {"component": {"m_FileID": 0, "m_PathID": 44}}]}},
    {"class": "Transform", "id": 41, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 40}}},
    {"class": "PravixBehaviour", "id": 42, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 40},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 21}, "value": 0.25,
     "onChange": [{"target": {"m_FileID": 0, "m_PathID": 53}, "methodName": "Announce"}]}},
    {"class": "PravixBehaviour", "id": 43, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 40},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 22}, "columns": 3, "padding": {"x": 4, "y": 6}, "hideInactive": false, "repositionNow": true}},
    {"class": "PravixBehaviour", "id": 44, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 40},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 23}, "arrangement": 1, "sorting": 3, "pivot": 8, "maxPerLine": 5, "cellWidth": 64,
     "cellHeight": 32, "animateSmoothly": true, "hideInactive": true, "keepWithinPanel": true, "sorted": true,
     "repositionNow": true}},
    {"class": "GameObject", "id": 50, "fields": {"m_Name": "Receivers", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 51}}, {"component": {"m_FileID": 0, "m_PathID": 52}}, {"component": {"m_FileID": 0, "m_PathID": 53}}, {"component": {"m_FileID": 0, "m_PathID": 54}}]}},
    {"class": "Transform", "id": 51, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 50}}},
    {"class": "PravixBehaviour", "id": 52, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 50},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 19}, "onHoverOver": [{"target": {"m_FileID": 0, "m_PathID": 53},
     "methodName": "Announce", "arguments": [{"source": {"m_FileID": 0, "m_PathID": 30}, "memberName": "name"}]}],
     "onDrag": [{"target": {"m_FileID": 0, "m_PathID": 53}, "methodName": "Announce", "oneShot": true}]}},
    {"class": "PravixBehaviour", "id": 53, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 50},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 24}}},
    {"class": "PravixBehaviour", "id": 54, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 50},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 20}, "target": {"m_FileID": 0, "m_PathID": 30}, "onHover": true, "onDrop": true,
     "onScroll": true}},
    {"class": "GameObject", "id": 60, "fields": {"m_Name": "Controls", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 61}}, {"component": {"m_FileID": 0, "m_PathID": 62}}, {"component": {"m_FileID": 0, "m_PathID": 63}}, {"component": {"m_FileID": 0, "m_PathID": 64}}, {"component": {"m_FileID": 0, "m_PathID": 65}}, {"component": {"m_FileID": 0, "m_PathID": 66}}, {"component": {"m_FileID": 0, "m_PathID": 67}}, {"component": {"m_FileID": 0, "m_PathID": 68}}, {"component": {"m_FileID": 0, "m_PathID": 69}}, {"component": {"m_FileID": 0, "m_PathID": 70}}, {"component": {"m_FileID": 0, "m_PathID": 71}}]}},
    {"class": "Transform", "id": 61, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60}}},
    {"class": "PravixBehaviour", "id": 62, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 25}, "target": {"m_FileID": 0, "m_PathID": 31}, "duration": 0.5, "hoverOffset": {"x": 1, "y": 0, "z": 0}, "pressedOffset": {"x": 0, "y": -3, "z": 0}}},
    {"class": "PravixBehaviour", "id": 63, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 26}, "hoverScale": {"x": 1.5, "y": 1.5, "z": 1}, "pressedScale": {"x": 0.5, "y": 0.5, "z": 1}}},
    {"class": "PravixBehaviour", "id": 64, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 27}, "hoverRotation": {"x": 0, "y": 0, "z": 15}, "pressedRotation": {"x": 0, "y": 0, "z": -15}}},
    {"class": "PravixBehaviour", "id": 65, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 28}, "target": {"m_FileID": 0, "m_PathID": 50}, "functionName": "Announce", "trigger": 4, "includeChildren": true}},
    {"class": "PravixBehaviour", "id": 66, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 29}, "target": {"m_FileID": 0, "m_PathID": 40}, "state": false}},
    {"class": "PravixBehaviour", "id": 67, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 30}, "normalSprite": "idle", "hoverSprite": "lit", "pressedSprite": "down",
     "disabledSprite": "off", "pixelSnap": false}},
    {"class": "PravixBehaviour", "id": 68, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 31}, "constraint": 2, "startsSelected": true, "upButton": {"m_FileID": 0, "m_PathID": 68}, "selectOnLeft": {"m_FileID": 0, "m_PathID": 30}}},
    {"class": "PravixBehaviour", "id": 69, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 32}, "constraint": 3, "selectOnUp": {"m_FileID": 0, "m_PathID": 50}, "selectOnClick": {"m_FileID": 0, "m_PathID": 40}}},
    {"class": "PravixBehaviour", "id": 70, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 33}, "container": {"m_FileID": 0, "m_PathID": 30}, "side": 4, "runOnce": false, "relativeOffset": {"x": 0.25, "y": 0.5},
     "pixelOffset": {"x": -8, "y": 6}, "legacyContainer": {"m_FileID": 0, "m_PathID": 32}}},
    {"class": "PravixBehaviour", "id": 71, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 60},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 34}, "charsPerSecond": 40, "fadeInTime": 0.5, "delayOnPeriod": 1,
     "delayOnNewLine": 2, "scrollView": {"m_FileID": 0, "m_PathID": 32}, "keepFullDimensions": true,
     "onFinished": [{"target": {"m_FileID": 0, "m_PathID": 53}, "methodName": "Announce"}]}},
    {"class": "GameObject", "id": 80, "fields": {"m_Name": "Inputs", "m_IsActive": true, "m_Component": [
     {"component": {"m_FileID": 0, "m_PathID": 81}}, {"component": {"m_FileID": 0, "m_PathID": 82}},
     {"component": {"m_FileID": 0, "m_PathID": 83}}, {"component": {"m_FileID": 0, "m_PathID": 84}}]}},
    {"class": "Transform", "id": 81, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 80}}},
    {"class": "PravixBehaviour", "id": 82, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 80},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 35}, "value": "hello",
     "onChange": [{"target": {"m_FileID": 0, "m_PathID": 53}, "methodName": "Announce"}]}},
    {"class": "PravixBehaviour", "id": 83, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 80},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 36}, "items": ["one", "two"], "selection": "two"}},
    {"class": "PravixBehaviour", "id": 84, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 80},
     "m_Enabled": true, "m_Script": {"m_FileID": 1, "m_PathID": 37}, "scalingStyle": 1}}]})json";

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
    PlayerDataLoad load;
    ASSERT_NO_FATAL_FAILURE(load.Load(data));
    PravixManager* scripting = PravixManagerInstance();
    ASSERT_NE(scripting, nullptr);
    ASSERT_EQ(scripting->GetScripts().size(), 2u);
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

    PlayerDataLoad load;
    ASSERT_NO_FATAL_FAILURE(load.Load(data));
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
    EXPECT_EQ(panel->GetClipRegion().x, 10.0f);
    EXPECT_EQ(panel->GetClipRegion().w, 200.0f);
    EXPECT_EQ(panel->GetClipOffset().y, 2.0f);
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

namespace
{
// The components' scene built by the content tool and loaded as the player loads it.
class ComponentSceneTest : public ToolkitAssetSourceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ToolkitAssetSourceTest::SetUp());
        Write("Assets/Shared.tessaly", kComponentScripts);
        Write("Assets/Components.tessaly", kComponentScene);
        std::string error;
        const std::string data = m_Folder + "/Data";
        ASSERT_TRUE(Build("Assets/Components.tessaly", data, error, kComponentManagers)) << error;
        m_Level = data + "/level0";
        ASSERT_NO_FATAL_FAILURE(m_Load.Load(data));
        PersistentManagerInstance()->LoadFileCompletely(m_Level.c_str());
    }
    void TearDown() override
    {
        m_Load.Restore();
        ToolkitAssetSourceTest::TearDown();
    }
    pravix::Object* Managed(int64_t pathID) const
    {
        auto* behaviour = dynamic_cast<PravixBehaviour*>(
            DereferencePPtr(PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(m_Level.c_str(), pathID)));
        return behaviour != nullptr ? static_cast<pravix::Object*>(behaviour->GetInstance()) : nullptr;
    }
    static Game::EventDelegate* OnlyEntry(Game::EventDelegate::EntryList* list)
    {
        return list != nullptr && list->Count() == 1 ? (*list)[0].Get() : nullptr;
    }

    std::string m_Level;
    PlayerDataLoad m_Load;
};

TEST_F(ComponentSceneTest, TweensAndSpringsKeepTheirSettings)
{
    auto* recorder = pravix::Cast<Game::ClickRecorder>(Managed(53));
    ASSERT_NE(recorder, nullptr);
    auto* alpha = pravix::Cast<Game::KiteTweenAlpha>(Managed(3));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->method, Game::KiteTweenBase::kEaseInOut);
    EXPECT_EQ(alpha->style, Game::KiteTweenBase::kPingPong);
    EXPECT_EQ(alpha->delay, 0.5f);
    EXPECT_EQ(alpha->duration, 2.0f);
    EXPECT_EQ(alpha->tweenGroup, 4);
    ASSERT_NE(alpha->eventReceiver.Get(), nullptr);
    EXPECT_EQ(alpha->eventReceiver->GetName()->ToUTF8(), "Motion");
    EXPECT_EQ(alpha->callWhenFinished->ToUTF8(), "Done");
    Game::EventDelegate* finished = OnlyEntry(alpha->onFinished.Get());
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->GetTarget(), recorder);
    EXPECT_EQ(alpha->from, 0.25f);
    EXPECT_EQ(alpha->to, 0.75f);
    EXPECT_TRUE(alpha->ignoreTimeScale) << "an unwritten setting keeps its initial value";

    auto* color = pravix::Cast<Game::KiteTweenColor>(Managed(4));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->from.r, 1.0f);
    EXPECT_EQ(color->to.b, 1.0f);
    EXPECT_EQ(color->to.a, 0.5f);
    EXPECT_EQ(pravix::Cast<Game::KiteTweenFieldOfView>(Managed(5))->to, 60.0f);
    EXPECT_EQ(pravix::Cast<Game::KiteTweenFill>(Managed(6))->to, 0.5f);
    auto* height = pravix::Cast<Game::KiteTweenHeight>(Managed(7));
    EXPECT_EQ(height->from, 10);
    EXPECT_EQ(height->to, 20);
    EXPECT_TRUE(height->updateTable);
    EXPECT_EQ(pravix::Cast<Game::KiteTweenOrthographicSize>(Managed(8))->from, 2.0f);
    auto* position = pravix::Cast<Game::KiteTweenPosition>(Managed(9));
    EXPECT_EQ(position->from.z, 3.0f);
    EXPECT_EQ(position->to.x, 4.0f);
    EXPECT_TRUE(position->worldSpace);
    auto* rotation = pravix::Cast<Game::KiteTweenRotation>(Managed(10));
    EXPECT_EQ(rotation->to.y, 350.0f);
    EXPECT_TRUE(rotation->quaternionLerp);
    auto* scale = pravix::Cast<Game::KiteTweenScale>(Managed(11));
    EXPECT_EQ(scale->from.x, 1.0f) << "unwritten: one";
    EXPECT_EQ(scale->to.z, 4.0f);
    EXPECT_TRUE(scale->updateTable);
    auto* transform = pravix::Cast<Game::KiteTweenTransform>(Managed(12));
    ASSERT_NE(transform->from.Get(), nullptr);
    ASSERT_NE(transform->to.Get(), nullptr);
    EXPECT_EQ(transform->from->GetGameObject()->GetName()->ToUTF8(), "Motion");
    EXPECT_EQ(transform->to->GetGameObject()->GetName()->ToUTF8(), "Scroll");
    EXPECT_TRUE(transform->parentWhenFinished);
    EXPECT_EQ(pravix::Cast<Game::KiteTweenVolume>(Managed(13))->to, 0.5f);
    EXPECT_EQ(pravix::Cast<Game::KiteTweenWidth>(Managed(14))->from, 30);
    auto* spring = pravix::Cast<Game::KiteSpringPosition>(Managed(15));
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->target.y, 8.0f);
    EXPECT_EQ(spring->strength, 13.0f);
    EXPECT_TRUE(spring->inWorldSpace && spring->unscaledTime && spring->refreshScrollView);
    EXPECT_EQ(spring->eventReceiver->GetName()->ToUTF8(), "Motion");
    EXPECT_EQ(spring->callWhenFinished->ToUTF8(), "Arrived");
}

TEST_F(ComponentSceneTest, ScrollViewsBarsTablesAndGridsKeepTheirSettings)
{
    auto* scroll = pravix::Cast<Game::KiteScrollView>(Managed(32));
    auto* bar = pravix::Cast<Game::KiteProgressBar>(Managed(42));
    auto* centring = pravix::Cast<Game::KiteCenterScrollViewOnChild>(Managed(34));
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(centring, nullptr);
    EXPECT_EQ(scroll->movement, Game::KiteScrollView::kCustom);
    EXPECT_EQ(scroll->dragEffect, Game::KiteScrollView::kMomentum);
    EXPECT_FALSE(scroll->restrictWithinPanel);
    EXPECT_EQ(scroll->scrollWheelFactor, 0.5f);
    EXPECT_EQ(scroll->momentumAmount, 20.0f);
    EXPECT_EQ(scroll->customMovement.y, 2.0f);
    EXPECT_EQ(scroll->horizontalScrollBar.Get(), bar);
    EXPECT_EQ(scroll->verticalScrollBar.Get(), nullptr);
    EXPECT_EQ(scroll->centerOnChild.Get(), centring);
    auto* springPanel = pravix::Cast<Game::KiteSpringPanel>(Managed(33));
    EXPECT_EQ(springPanel->target.y, 2.0f);
    EXPECT_EQ(springPanel->strength, 6.0f);
    EXPECT_EQ(centring->centeringStrength, 4.0f);
    EXPECT_EQ(centring->flickThreshold, 12.0f);
    EXPECT_EQ(centring->scrollView.Get(), scroll);
    auto* drag = pravix::Cast<Game::KiteDragScrollView>(Managed(35));
    EXPECT_EQ(drag->scrollView.Get(), scroll);
    EXPECT_EQ(drag->draggablePanel.Get(), scroll);

    EXPECT_EQ(bar->GetValue(), 0.25f);
    Game::EventDelegate* change = OnlyEntry(bar->onChange.Get());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetMethodName()->ToUTF8(), "Announce");
    auto* table = pravix::Cast<Game::KiteTable>(Managed(43));
    EXPECT_EQ(table->columns, 3);
    EXPECT_EQ(table->padding.y, 6.0f);
    EXPECT_FALSE(table->hideInactive);
    EXPECT_TRUE(table->repositionNow);
    auto* grid = pravix::Cast<Game::KiteGrid>(Managed(44));
    EXPECT_EQ(grid->arrangement, Game::KiteGrid::kColumns);
    EXPECT_EQ(grid->sorting, Game::KiteGrid::kByY);
    EXPECT_EQ(grid->pivot, Game::KitePivot::kBottomRight);
    EXPECT_EQ(grid->maxPerLine, 5);
    EXPECT_EQ(grid->cellWidth, 64.0f);
    EXPECT_EQ(grid->cellHeight, 32.0f);
    EXPECT_TRUE(grid->animateSmoothly && grid->hideInactive && grid->keepWithinPanel && grid->sorted &&
                grid->repositionNow);
}

TEST_F(ComponentSceneTest, EventTriggersAndForwardersKeepTheirLists)
{
    auto* recorder = pravix::Cast<Game::ClickRecorder>(Managed(53));
    ASSERT_NE(recorder, nullptr);
    auto* trigger = pravix::Cast<Game::KiteEventTrigger>(Managed(52));
    ASSERT_NE(trigger, nullptr);
    Game::EventDelegate* hover = OnlyEntry(trigger->onHoverOver.Get());
    ASSERT_NE(hover, nullptr);
    ASSERT_NE(hover->GetArguments(), nullptr);
    ASSERT_EQ(hover->GetArguments()->Length(), 1);
    EXPECT_EQ((*hover->GetArguments())[0]->memberName->ToUTF8(), "name");
    Game::EventDelegate::RunAll(trigger->onHoverOver.Get());
    EXPECT_EQ(recorder->announced, "Scroll") << "the argument reads the object's name at call time";
    Game::EventDelegate* dragged = OnlyEntry(trigger->onDrag.Get());
    ASSERT_NE(dragged, nullptr);
    EXPECT_TRUE(dragged->oneShot);
    EXPECT_EQ(trigger->onClick.Get() == nullptr ? 0 : trigger->onClick->Count(), 0);
    auto* forward = pravix::Cast<Game::KiteForwardEvents>(Managed(54));
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(forward->target.Get(), nullptr);
    EXPECT_EQ(forward->target->GetName()->ToUTF8(), "Scroll");
    EXPECT_TRUE(forward->onHover && forward->onDrop && forward->onScroll);
    EXPECT_FALSE(forward->onPress || forward->onClick || forward->onDoubleClick || forward->onSelect ||
                 forward->onDrag || forward->onSubmit);
}

TEST_F(ComponentSceneTest, ButtonReactionsNavigationAnchorsAndTypewritersKeepTheirSettings)
{
    auto* recorder = pravix::Cast<Game::ClickRecorder>(Managed(53));
    ASSERT_NE(recorder, nullptr);
    auto* scroll = pravix::Cast<Game::KiteScrollView>(Managed(32));
    ASSERT_NE(scroll, nullptr);
    auto* offset = pravix::Cast<Game::KiteButtonOffset>(Managed(62));
    ASSERT_NE(offset, nullptr);
    ASSERT_NE(offset->target.Get(), nullptr);
    EXPECT_EQ(offset->target->GetGameObject()->GetName()->ToUTF8(), "Scroll");
    EXPECT_EQ(offset->duration, 0.5f);
    EXPECT_EQ(offset->hoverOffset.x, 1.0f);
    EXPECT_EQ(offset->pressedOffset.y, -3.0f);
    auto* scaleReaction = pravix::Cast<Game::KiteButtonScale>(Managed(63));
    EXPECT_EQ(scaleReaction->hoverScale.x, 1.5f);
    EXPECT_EQ(scaleReaction->pressedScale.y, 0.5f);
    EXPECT_EQ(scaleReaction->duration, 0.2f) << "unwritten";
    auto* turn = pravix::Cast<Game::KiteButtonRotation>(Managed(64));
    EXPECT_EQ(turn->hoverRotation.z, 15.0f);
    EXPECT_EQ(turn->pressedRotation.z, -15.0f);
    auto* message = pravix::Cast<Game::KiteButtonMessage>(Managed(65));
    EXPECT_EQ(message->target->GetName()->ToUTF8(), "Receivers");
    EXPECT_EQ(message->functionName->ToUTF8(), "Announce");
    EXPECT_EQ(message->trigger, Game::KiteButtonMessage::kRelease);
    EXPECT_TRUE(message->includeChildren);
    auto* activate = pravix::Cast<Game::KiteButtonActivate>(Managed(66));
    EXPECT_EQ(activate->target->GetName()->ToUTF8(), "Bars");
    EXPECT_FALSE(activate->state);
    auto* image = pravix::Cast<Game::KiteImageButton>(Managed(67));
    EXPECT_EQ(image->normalSprite->ToUTF8(), "idle");
    EXPECT_EQ(image->hoverSprite->ToUTF8(), "lit");
    EXPECT_EQ(image->pressedSprite->ToUTF8(), "down");
    EXPECT_EQ(image->disabledSprite->ToUTF8(), "off");
    EXPECT_FALSE(image->pixelSnap);
    auto* keys = pravix::Cast<Game::KiteButtonKeys>(Managed(68));
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->constraint, Game::KiteKeyNavigation::kHorizontal) << "the navigation's settings below its own";
    EXPECT_TRUE(keys->startsSelected);
    EXPECT_EQ(keys->upButton.Get(), keys);
    EXPECT_EQ(keys->downButton.Get(), nullptr);
    EXPECT_EQ(keys->selectOnLeft->GetName()->ToUTF8(), "Scroll");
    auto* navigation = pravix::Cast<Game::KiteKeyNavigation>(Managed(69));
    EXPECT_EQ(navigation->constraint, Game::KiteKeyNavigation::kExplicit);
    EXPECT_EQ(navigation->selectOnUp->GetName()->ToUTF8(), "Receivers");
    EXPECT_EQ(navigation->selectOnClick->GetName()->ToUTF8(), "Bars");
    auto* anchor = pravix::Cast<Game::KiteAnchor>(Managed(70));
    EXPECT_EQ(anchor->container->GetName()->ToUTF8(), "Scroll");
    EXPECT_EQ(anchor->side, Game::KiteAnchor::kTopRight);
    EXPECT_FALSE(anchor->runOnce);
    EXPECT_EQ(anchor->relativeOffset.y, 0.5f);
    EXPECT_EQ(anchor->pixelOffset.x, -8.0f);
    EXPECT_EQ(anchor->legacyContainer.Get(), scroll);
    auto* typewriter = pravix::Cast<Game::KiteTypewriterEffect>(Managed(71));
    EXPECT_EQ(typewriter->charsPerSecond, 40);
    EXPECT_EQ(typewriter->fadeInTime, 0.5f);
    EXPECT_EQ(typewriter->delayOnPeriod, 1.0f);
    EXPECT_EQ(typewriter->delayOnNewLine, 2.0f);
    EXPECT_EQ(typewriter->scrollView.Get(), scroll);
    EXPECT_TRUE(typewriter->keepFullDimensions);
    ASSERT_NE(OnlyEntry(typewriter->onFinished.Get()), nullptr);
    EXPECT_EQ(OnlyEntry(typewriter->onFinished.Get())->GetTarget(), recorder);
}

TEST_F(ComponentSceneTest, InputsPopupsAndRootsKeepTheirSettings)
{
    auto* input = pravix::Cast<Game::UIInput>(Managed(82));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetValue()->ToUTF8(), "hello");
    ASSERT_NE(OnlyEntry(input->onChange.Get()), nullptr);
    auto* popup = pravix::Cast<Game::UIPopupList>(Managed(83));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items->Count(), 2);
    EXPECT_EQ((*popup->items)[1]->ToUTF8(), "two");
    ASSERT_NE(popup->GetValue(), nullptr);
    EXPECT_EQ(popup->GetValue()->ToUTF8(), "two");
    EXPECT_EQ(popup->onChange->Count(), 0) << "an unwritten list stays empty";
    EXPECT_EQ(pravix::Cast<Game::KiteRoot>(Managed(84))->scalingStyle, 1);
}

TEST_F(ComponentSceneTest, TheLevelsPrintedFormBuildsTheSameBytesAgain)
{
    std::string error;
    // The file's JSON form, as the tool prints it, is a source that builds the same bytes again.
    EngineString text;
    ASSERT_TRUE(SerializedFileToJson(m_Level.c_str(), text, error)) << error;
    std::string printed(text.c_str(), text.size());
    const std::string external = "\"globalgamemanagers.assets\"";
    const size_t at = printed.find(external);
    ASSERT_NE(at, std::string::npos) << printed;
    printed.replace(at, external.size(), "\"Assets/Shared.tessaly\"");
    Write("Assets/Printed.tessaly", printed);
    const std::string again = m_Folder + "/Again";
    ASSERT_TRUE(Build("Assets/Printed.tessaly", again, error, kComponentManagers)) << error;
    EXPECT_EQ(Bytes(again + "/level0"), Bytes(m_Level));
}
} // namespace
