#include "Runtime/Bindings/RectTransformBindings.h"

#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Transform/RectTransform.h"

namespace recttransformbindingdetail
{
UI::RectTransform& RectReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<UI::RectTransform>(&self);
}

void WriteOut(const Vector2f& v, TessalyEngine::Vector2* out)
{
    *out = TessalyEngine::Vector2(v.x, v.y);
}

Vector2f NativeVector(const TessalyEngine::Vector2* v)
{
    return Vector2f(v->x, v->y);
}

void SendReapplyDrivenProperties(UI::RectTransform& rectTransform)
{
    if (ScriptingManagerInstance() == nullptr)
        return;
    const ManagedMethodHandle method = GetEngineManagedTypeTable().rectTransformSendReapplyDrivenProperties;
    if (!method)
        return;
    ManagedInvocation invocation(method);
    invocation.AddObject(GetOrCreateManagedWrapper(&rectTransform));
    invocation.contextInstanceID = rectTransform.GetInstanceID();
    ManagedObjectPtr raised = nullptr;
    invocation.Invoke(&raised);
}
} // namespace recttransformbindingdetail

using namespace recttransformbindingdetail;

void RectTransformGetRect(pravix::Object* self, TessalyEngine::Rect* result)
{
    const Rectf rect = RectReceiver(self).GetRect();
    *result = TessalyEngine::Rect(rect.x, rect.y, rect.width, rect.height);
}

void RectTransformGetAnchorMin(pravix::Object* self, TessalyEngine::Vector2* result)
{
    WriteOut(RectReceiver(self).GetAnchorMin(), result);
}

void RectTransformSetAnchorMin(pravix::Object* self, TessalyEngine::Vector2* value)
{
    RectReceiver(self).SetAnchorMin(NativeVector(value));
}

void RectTransformGetAnchorMax(pravix::Object* self, TessalyEngine::Vector2* result)
{
    WriteOut(RectReceiver(self).GetAnchorMax(), result);
}

void RectTransformSetAnchorMax(pravix::Object* self, TessalyEngine::Vector2* value)
{
    RectReceiver(self).SetAnchorMax(NativeVector(value));
}

void RectTransformGetAnchoredPosition(pravix::Object* self, TessalyEngine::Vector2* result)
{
    WriteOut(RectReceiver(self).GetAnchoredPosition(), result);
}

void RectTransformSetAnchoredPosition(pravix::Object* self, TessalyEngine::Vector2* value)
{
    RectReceiver(self).SetAnchoredPosition(NativeVector(value));
}

void RectTransformGetSizeDelta(pravix::Object* self, TessalyEngine::Vector2* result)
{
    WriteOut(RectReceiver(self).GetSizeDelta(), result);
}

void RectTransformSetSizeDelta(pravix::Object* self, TessalyEngine::Vector2* value)
{
    RectReceiver(self).SetSizeDelta(NativeVector(value));
}

void RectTransformGetPivot(pravix::Object* self, TessalyEngine::Vector2* result)
{
    WriteOut(RectReceiver(self).GetPivot(), result);
}

void RectTransformSetPivot(pravix::Object* self, TessalyEngine::Vector2* value)
{
    RectReceiver(self).SetPivot(NativeVector(value));
}

void InstallRectTransformAwakeCallback()
{
    UI::SetRectTransformAwakeCallback(&SendReapplyDrivenProperties);
}
