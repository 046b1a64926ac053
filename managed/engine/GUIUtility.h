#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Rect.h"

namespace TessalyEngine
{
class GUISkin;

// TessalyEngine.FocusType: whether a control can take the keyboard.
enum FocusType : int32_t
{
    kFocusTypeNative = 0,
    kFocusTypeKeyboard = 1,
    kFocusTypePassive = 2,
};

// TessalyEngine.GUIUtility: what the GUI's controls share: control ids, the hot and keyboard controls,
// per-control state, the copy buffer, and the start and end of each behaviour's GUI pass.
class GUIUtility : public pravix::Object
{
    PRAVIX_OBJECT(GUIUtility, pravix::Object)
public:
    GUIUtility() = delete;

    // The argument exception outside a running GUI pass.
    static void CheckOnGUI();

    static int32_t GetControlID(int32_t hint, FocusType focusType);
    static int32_t GetControlID(int32_t hint, FocusType focusType, Rect position);
    // GUIStateObjects::GetStateObject.
    static pravix::Object* GetStateObject(pravix::Object* type, int32_t controlID);

    static int32_t GetHotControl();
    static void SetHotControl(int32_t controlID);
    static int32_t GetKeyboardControl();
    static float GetPixelsPerPoint();

    // The text that copying leaves for pasting, shared by the whole process.
    static pravix::String* GetSystemCopyBuffer();
    static void SetSystemCopyBuffer(pravix::String* value);

    // The player's default skin, the built-in "GameSkin/GameSkin.guiskin", for the pass's skin mode.
    static GUISkin* GetDefaultSkin();

    // Called by the engine by this name when a behaviour's GUI pass starts: the pass's skin mode and
    // behaviour are kept, a behaviour using the automatic layout gets its layout tree, the default skin
    // becomes current and the changed flag is cleared.
    PRAVIX_STATIC_MESSAGE(void, BeginGUI, int32_t skinMode, int32_t instanceID, int32_t useLayout);
    // Called by the engine by this name when the pass ends: a Layout event measures and places the tree
    // (layout kind 1 within the root's own maximum, 2 to the screen), the shared contents let go of what
    // they showed, and the native side of the pass always ends.
    PRAVIX_STATIC_MESSAGE(void, EndGUI, int32_t layoutKind);
    // Called by the engine by this name when script code of a GUI pass raised: true, ending the pass
    // quietly, for an ExitGUIException inside any number of reflected-call wrappers; false for anything
    // else, which the engine reports.
    PRAVIX_STATIC_MESSAGE(bool, EndGUIFromException, pravix::Exception* exception);

    static int32_t GetSkinMode() { return s_SkinMode; }
    static int32_t GetOriginalID() { return s_OriginalID; }

private:
    // The skin mode of the running pass, and the instance id of the behaviour whose pass it is.
    static inline int32_t s_SkinMode = 0;
    static inline int32_t s_OriginalID = 0;
};
} // namespace TessalyEngine

PRAVIX_ENUM(TessalyEngine::FocusType)
