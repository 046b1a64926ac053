#include "managed/engine/SliderHandler.h"

#include "managed/engine/GUIStyle.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::SliderHandler, "TessalyEngine.dll", "TessalyEngine", "SliderHandler")
{
    using TessalyEngine::SliderHandler;
    c.Field("controlRect", &SliderHandler::controlRect, pravix::kFieldPrivate);
    c.Field("value", &SliderHandler::value, pravix::kFieldPrivate);
    c.Field("thumbSize", &SliderHandler::thumbSize, pravix::kFieldPrivate);
    c.Field("rangeStart", &SliderHandler::rangeStart, pravix::kFieldPrivate);
    c.Field("rangeEnd", &SliderHandler::rangeEnd, pravix::kFieldPrivate);
    c.Field("slider", &SliderHandler::slider, pravix::kFieldPrivate);
    c.Field("thumbStyle", &SliderHandler::thumbStyle, pravix::kFieldPrivate);
    c.Field("isHorizontal", &SliderHandler::isHorizontal, pravix::kFieldPrivate);
    c.Field("controlId", &SliderHandler::controlId, pravix::kFieldPrivate);
}

namespace TessalyEngine
{
SliderHandler::SliderHandler(Rect inControlRect, float inValue, float inThumbSize, float inRangeStart, float inRangeEnd,
                             GUIStyle* inSlider, GUIStyle* inThumbStyle, bool inIsHorizontal, int32_t inControlId)
    : controlRect(inControlRect), value(inValue), thumbSize(inThumbSize), rangeStart(inRangeStart),
      rangeEnd(inRangeEnd), slider(inSlider), thumbStyle(inThumbStyle), isHorizontal(inIsHorizontal),
      controlId(inControlId)
{
}
} // namespace TessalyEngine
