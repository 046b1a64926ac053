#include "Runtime/Bindings/CanvasBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/RectTransformUtility.h"

namespace canvasbindingdetail
{
UI::Canvas& CanvasReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<UI::Canvas>(&self);
}

pravix::Object* WrapperOf(Object* object)
{
    return object != nullptr ? GetOrCreateManagedWrapper(object) : nullptr;
}
} // namespace canvasbindingdetail

using namespace canvasbindingdetail;

int32_t CanvasGetRenderMode(pravix::Object* self)
{
    return CanvasReceiver(self).GetRenderMode();
}

bool CanvasGetIsRootCanvas(pravix::Object* self)
{
    return CanvasReceiver(self).IsRootCanvas();
}

pravix::Object* CanvasGetWorldCamera(pravix::Object* self)
{
    return WrapperOf(CanvasReceiver(self).GetRootCamera());
}

float CanvasGetScaleFactor(pravix::Object* self)
{
    return CanvasReceiver(self).GetScaleFactor();
}

void CanvasSetScaleFactor(pravix::Object* self, float scale)
{
    CanvasReceiver(self).SetScaleFactor(scale);
}

float CanvasGetReferencePixelsPerUnit(pravix::Object* self)
{
    return CanvasReceiver(self).GetReferencePixelsPerUnit();
}

void CanvasSetReferencePixelsPerUnit(pravix::Object* self, float value)
{
    CanvasReceiver(self).SetReferencePixelsPerUnit(value);
}

bool CanvasGetPixelPerfect(pravix::Object* self)
{
    return CanvasReceiver(self).GetPixelPerfect();
}

int32_t CanvasGetRenderOrder(pravix::Object* self)
{
    UI::Canvas& canvas = CanvasReceiver(self);
    const UI::CanvasManager* manager = UI::GetCanvasManager();
    return manager != nullptr ? manager->GetRenderOrder(&canvas) : 0;
}

bool CanvasGetOverrideSorting(pravix::Object* self)
{
    return CanvasReceiver(self).GetOverrideSorting();
}

void CanvasSetOverrideSorting(pravix::Object* self, bool value)
{
    CanvasReceiver(self).SetOverrideSorting(value);
}

int32_t CanvasGetSortingOrder(pravix::Object* self)
{
    return CanvasReceiver(self).GetSortingOrder();
}

void CanvasSetSortingOrder(pravix::Object* self, int32_t order)
{
    CanvasReceiver(self).SetSortingOrder(order);
}

int32_t CanvasGetTargetDisplay(pravix::Object* self)
{
    return CanvasReceiver(self).GetTargetDisplay();
}

int32_t CanvasGetSortingLayerID(pravix::Object* self)
{
    return CanvasReceiver(self).GetSortingLayerID();
}

void CanvasSetSortingLayerID(pravix::Object* self, int32_t id)
{
    CanvasReceiver(self).SetSortingLayerID(id);
}

pravix::Object* CanvasGetRootCanvas(pravix::Object* self)
{
    return WrapperOf(&CanvasReceiver(self).GetRootCanvas());
}

pravix::Object* CanvasGetDefaultCanvasMaterial()
{
    return WrapperOf(UI::Canvas::GetDefaultCanvasMaterial());
}

pravix::Object* CanvasGetETC1SupportedCanvasMaterial()
{
    return WrapperOf(UI::Canvas::GetETC1SupportedCanvasMaterial());
}

bool RectTransformUtilityRectangleContainsScreenPoint(pravix::Object* rectTransform, TessalyEngine::Vector2* point,
                                                      pravix::Object* camera)
{
    return UI::RectTransformUtility::RectangleContainsScreenPoint(
        NativeOrNull<UI::RectTransform>(rectTransform), Vector2f(point->x, point->y), NativeOrNull<Camera>(camera));
}

void RectTransformUtilityPixelAdjustPoint(TessalyEngine::Vector2* point, pravix::Object* element,
                                          pravix::Object* canvas, TessalyEngine::Vector2* result)
{
    const Vector2f adjusted = UI::RectTransformUtility::PixelAdjustPoint(
        Vector2f(point->x, point->y), NativeOrNull<Transform>(element), NativeOrNull<UI::Canvas>(canvas));
    *result = TessalyEngine::Vector2(adjusted.x, adjusted.y);
}

void RectTransformUtilityPixelAdjustRect(pravix::Object* rectTransform, pravix::Object* canvas,
                                         TessalyEngine::Rect* result)
{
    const Rectf rect = UI::RectTransformUtility::PixelAdjustRect(NativeOrNull<UI::RectTransform>(rectTransform),
                                                                 NativeOrNull<UI::Canvas>(canvas));
    *result = TessalyEngine::Rect(rect.x, rect.y, rect.width, rect.height);
}
