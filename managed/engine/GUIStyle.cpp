#include "managed/engine/GUIStyle.h"

#include "managed/engine/InternalCalls/GUIStyleCalls.h"
#include "managed/engine/RectOffset.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::GUIStyle, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "GUIStyle")
{
    c.Field("m_NativeRecord", &TessalyEngine::GUIStyle::m_NativeRecord);
    c.Field("m_Margin", &TessalyEngine::GUIStyle::m_Margin, pravix::kFieldPrivate);
    c.Field("m_Padding", &TessalyEngine::GUIStyle::m_Padding, pravix::kFieldPrivate);
}

namespace TessalyEngine
{
namespace
{
// The style's offset records, in the order of its native record.
constexpr int32_t kMarginOffset = 1;
constexpr int32_t kPaddingOffset = 2;
} // namespace

GUIStyle::GUIStyle()
{
    InternalCalls::GUIStyleInit(this);
}

void GUIStyle::Finalize()
{
    // The base finaliser runs whether or not Cleanup raised; the exception then goes on.
    try
    {
        InternalCalls::GUIStyleCleanup(this);
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}

GUIStyle* GUIStyle::GetEmptyStyle()
{
    if (s_EmptyStyle.Get() == nullptr)
        s_EmptyStyle = pravix::New<GUIStyle>();
    return s_EmptyStyle.Get();
}

RectOffset* GUIStyle::OffsetOfRecord(pravix::Ref<RectOffset>& cache, int32_t index)
{
    if (cache.Get() == nullptr)
    {
        intptr_t record = 0;
        InternalCalls::GUIStyleGetRectOffsetPtr(this, index, &record);
        cache = pravix::New<RectOffset>(this, record);
    }
    return cache.Get();
}

RectOffset* GUIStyle::GetPadding()
{
    return OffsetOfRecord(m_Padding, kPaddingOffset);
}

RectOffset* GUIStyle::GetMargin()
{
    return OffsetOfRecord(m_Margin, kMarginOffset);
}

bool GUIStyle::GetStretchWidth()
{
    return InternalCalls::GUIStyleGetStretchWidth(this);
}

void GUIStyle::SetStretchWidth(bool value)
{
    InternalCalls::GUIStyleSetStretchWidth(this, value);
}

bool GUIStyle::GetStretchHeight()
{
    return InternalCalls::GUIStyleGetStretchHeight(this);
}

float GUIStyle::GetFixedWidth()
{
    return InternalCalls::GUIStyleGetFixedWidth(this);
}

float GUIStyle::GetFixedHeight()
{
    return InternalCalls::GUIStyleGetFixedHeight(this);
}
} // namespace TessalyEngine
