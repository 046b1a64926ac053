#include "managed/engine/GUIUtility.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Event.h"
#include "managed/engine/ExitGUIException.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStateObjects.h"
#include "managed/engine/InternalCalls/GUIUtilityCalls.h"

ENGINE_ENUM(FocusType)
{
    c.Literal("Native", TessalyEngine::kFocusTypeNative);
    c.Literal("Keyboard", TessalyEngine::kFocusTypeKeyboard);
    c.Literal("Passive", TessalyEngine::kFocusTypePassive);
}

ENGINE_CLASS(GUIUtility, pravix::Object)
{
    using TessalyEngine::GUIUtility;
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}

namespace TessalyEngine
{
void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useLayout)
{
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    if (useLayout != 0)
    {
        GUILayoutUtility::SelectCache(instanceID, false);
        GUILayoutUtility::BeginPass(instanceID);
    }
    GUI::SetSkin(nullptr);
    GUI::SetChanged(false);
}

void GUIUtility::EndGUI(int32_t layoutKind)
{
    try
    {
        Event* current = Event::GetCurrent();
        if (current != nullptr && current->GetType() == kGUIEventLayout)
        {
            if (layoutKind == 1)
                GUILayoutUtility::LayoutAll();
            else if (layoutKind == 2)
                GUILayoutUtility::LayoutToScreen();
        }
        if (layoutKind != 0)
            GUILayoutUtility::SelectCache(s_OriginalID, false);
        GUIContent::ClearTemp();
    }
    catch (...)
    {
        InternalCalls::GUIUtilityExitGUI();
        throw;
    }
    InternalCalls::GUIUtilityExitGUI();
}

void GUIUtility::CheckOnGUI()
{
    if (InternalCalls::GUIUtilityGetGUIDepth() <= 0)
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            pravix::Str("You can only call GUI functions from inside OnGUI.")));
}

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focusType)
{
    return InternalCalls::GUIUtilityGetControlID(hint, focusType);
}

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focusType, Rect position)
{
    return InternalCalls::GUIUtilityGetNextControlIDForRect(hint, focusType, &position);
}

pravix::Object* GUIUtility::GetStateObject(pravix::Object* type, int32_t controlID)
{
    return GUIStateObjects::GetStateObject(type, controlID);
}

int32_t GUIUtility::GetHotControl()
{
    return InternalCalls::GUIUtilityGetHotControl();
}

void GUIUtility::SetHotControl(int32_t controlID)
{
    InternalCalls::GUIUtilitySetHotControl(controlID);
}

int32_t GUIUtility::GetKeyboardControl()
{
    return InternalCalls::GUIUtilityGetKeyboardControl();
}

float GUIUtility::GetPixelsPerPoint()
{
    return InternalCalls::GUIUtilityGetPixelsPerPoint();
}

pravix::String* GUIUtility::GetSystemCopyBuffer()
{
    return InternalCalls::GUIUtilityGetSystemCopyBuffer();
}

void GUIUtility::SetSystemCopyBuffer(pravix::String* value)
{
    InternalCalls::GUIUtilitySetSystemCopyBuffer(value);
}

GUISkin* GUIUtility::GetDefaultSkin()
{
    return pravix::As<GUISkin>(InternalCalls::GUIUtilityGetDefaultSkin(s_SkinMode));
}

bool GUIUtility::EndGUIFromException(pravix::Exception* exception)
{
    pravix::Exception* reached = exception;
    while (reached != nullptr && reached->GetClass() == pravix::TargetInvocationException::StaticClass() &&
           reached->GetInnerException() != nullptr)
        reached = reached->GetInnerException();
    if (reached == nullptr || reached->GetClass() != ExitGUIException::StaticClass())
        return false;
    InternalCalls::GUIUtilityExitGUI();
    return true;
}
} // namespace TessalyEngine
