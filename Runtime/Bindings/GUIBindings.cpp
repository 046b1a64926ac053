#include "Runtime/Bindings/GUIBindings.h"

#include <cstring>

#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/Scenes/ResourceManager.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"

namespace
{
constexpr float kCursorFlashSpeed = 2.0f;
constexpr const char* kDefaultSkinName = "GameSkin/GameSkin.guiskin";
} // namespace

GUIState& CurrentGUIState()
{
    GUIEventProcessor& processor = GetGUIEventProcessor();
    GUIState* current = processor.GetCurrentGUIState();
    return current != nullptr ? *current : processor.GetGUIState(0);
}

void GUISetColor(TessalyEngine::Color* color)
{
    CurrentGUIState().color = ColorRGBAf(color->r, color->g, color->b, color->a);
}

void GUISetChanged(bool changed)
{
    CurrentGUIState().changed = changed;
}

bool GUIGetUsePageScrollbars()
{
    return true;
}

void GUIInternalRepaintEditorWindow() {}

void GUIClipPush(TessalyEngine::Rect* rect, TessalyEngine::Vector2* scrollOffset, TessalyEngine::Vector2* renderOffset,
                 bool resetOffset)
{
    CurrentGUIState().PushClip(Rectf(rect->x, rect->y, rect->width, rect->height),
                               Vector2f(scrollOffset->x, scrollOffset->y), Vector2f(renderOffset->x, renderOffset->y),
                               resetOffset);
}

void GUIClipPop()
{
    CurrentGUIState().PopClip();
}

void GUIClipSetMatrix(TessalyEngine::Matrix4x4* matrix)
{
    // Both store column by column.
    Matrix4x4f native;
    std::memcpy(native.GetPtr(), &matrix->m00, sizeof(float) * 16);
    CurrentGUIState().SetMatrix(native);
}

void GUILayoutUtilityGetWindowRect(int32_t windowID, TessalyEngine::Rect* rect)
{
    Rectf found;
    if (CurrentGUIState().GetWindowRect(windowID, found))
        *rect = TessalyEngine::Rect(found.x, found.y, found.width, found.height);
}

void GUILayoutUtilityMoveWindow(int32_t windowID, TessalyEngine::Rect* rect)
{
    CurrentGUIState().MoveWindow(windowID, Rectf(rect->x, rect->y, rect->width, rect->height));
}

float GUISettingsGetCursorFlashSpeed()
{
    return kCursorFlashSpeed;
}

float GUIUtilityGetPixelsPerPoint()
{
    return CurrentGUIState().pixelsPerPoint;
}

int32_t GUIUtilityGetControlID(int32_t hint, int32_t)
{
    return CurrentGUIState().GetControlID(hint);
}

int32_t GUIUtilityGetNextControlIDForRect(int32_t hint, int32_t, TessalyEngine::Rect*)
{
    return CurrentGUIState().GetControlID(hint);
}

int32_t GUIUtilityGetHotControl()
{
    return CurrentGUIState().hotControl;
}

void GUIUtilitySetHotControl(int32_t controlID)
{
    CurrentGUIState().hotControl = controlID;
}

int32_t GUIUtilityGetKeyboardControl()
{
    return CurrentGUIState().keyboardControl;
}

pravix::String* GUIUtilityGetSystemCopyBuffer()
{
    const EngineString& buffer = GetGUICopyBuffer();
    return pravix::String::FromUTF8(buffer.data(), buffer.size());
}

void GUIUtilitySetSystemCopyBuffer(pravix::String* text)
{
    SetGUICopyBuffer(StringArgumentToUTF8(text));
}

// Looked up each time rather than kept by instance id: the table follows the persistent manager, and a
// replaced manager hands the old id to another object.
Object* GetDefaultGUISkin()
{
    return ResourceManager::FindBuiltinAsset(*PravixBehaviour::GetStaticTypeRecord(), kDefaultSkinName);
}

pravix::Object* GUIUtilityGetDefaultSkin(int32_t)
{
    Object* skin = GetDefaultGUISkin();
    return skin != nullptr ? static_cast<pravix::Object*>(GetOrCreateManagedWrapper(skin)) : nullptr;
}

void GUIUtilityExitGUI() {}

int32_t GUIUtilityGetGUIDepth()
{
    return CurrentGUIState().guiDepth;
}
