#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector2.h"

class GUIState;
class Object;

// The native side of TessalyEngine.GUI, GUIClip, GUILayoutUtility, GUISettings and GUIUtility, over the
// GUI state of the display whose event runs (display 0's between events).
GUIState& CurrentGUIState();

// TessalyEngine.GUI
void GUISetColor(TessalyEngine::Color* color);
void GUISetChanged(bool changed);
bool GUIGetUsePageScrollbars();
// There are no editor windows to repaint.
void GUIInternalRepaintEditorWindow();

// TessalyEngine.GUIClip: the running pass's clip stack.
void GUIClipPush(TessalyEngine::Rect* rect, TessalyEngine::Vector2* scrollOffset, TessalyEngine::Vector2* renderOffset,
                 bool resetOffset);
void GUIClipPop();
// A matrix without an inverse is refused with a log.
void GUIClipSetMatrix(TessalyEngine::Matrix4x4* matrix);

// TessalyEngine.GUILayoutUtility: the display's windows. An unknown window leaves the rectangle as given.
void GUILayoutUtilityGetWindowRect(int32_t windowID, TessalyEngine::Rect* rect);
void GUILayoutUtilityMoveWindow(int32_t windowID, TessalyEngine::Rect* rect);

// TessalyEngine.GUISettings: the text cursor blinks at this rate everywhere.
float GUISettingsGetCursorFlashSpeed();

// TessalyEngine.GUIUtility
float GUIUtilityGetPixelsPerPoint();
// Ids follow the hints (GUIState::GetControlID). Nothing moves the keyboard from control to control on
// this platform, so the focus type changes no id.
int32_t GUIUtilityGetControlID(int32_t hint, int32_t focusType);
int32_t GUIUtilityGetNextControlIDForRect(int32_t hint, int32_t focusType, TessalyEngine::Rect* rect);
int32_t GUIUtilityGetHotControl();
void GUIUtilitySetHotControl(int32_t controlID);
int32_t GUIUtilityGetKeyboardControl();
// The process-wide copy buffer.
pravix::String* GUIUtilityGetSystemCopyBuffer();
void GUIUtilitySetSystemCopyBuffer(pravix::String* text);
// Nothing to leave: the managed side unwinds the pass itself.
// The built-in skin "GameSkin/GameSkin.guiskin": looked up in the built-in resources until found, then
// by the instance id it had; null while there is none. The skin mode is ignored.
Object* GetDefaultGUISkin();
pravix::Object* GUIUtilityGetDefaultSkin(int32_t skinMode);
void GUIUtilityExitGUI();
int32_t GUIUtilityGetGUIDepth();
