#include "managed/engine/RectOffset.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/GUIStyle.h"
#include "managed/engine/InternalCalls/RectOffsetCalls.h"

ENGINE_CLASS(RectOffset, pravix::Object) {}

namespace TessalyEngine
{
RectOffset::RectOffset()
{
    InternalCalls::RectOffsetInit(this);
}

RectOffset::RectOffset(GUIStyle* sourceStyle, intptr_t source) : m_NativeRecord(source), m_SourceStyle(sourceStyle) {}

void RectOffset::Finalize()
{
    try
    {
        if (m_SourceStyle.Get() == nullptr)
            InternalCalls::RectOffsetCleanup(this);
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}

int32_t RectOffset::GetLeft()
{
    return InternalCalls::RectOffsetGetLeft(this);
}

void RectOffset::SetLeft(int32_t value)
{
    InternalCalls::RectOffsetSetLeft(this, value);
}

int32_t RectOffset::GetRight()
{
    return InternalCalls::RectOffsetGetRight(this);
}

void RectOffset::SetRight(int32_t value)
{
    InternalCalls::RectOffsetSetRight(this, value);
}

int32_t RectOffset::GetTop()
{
    return InternalCalls::RectOffsetGetTop(this);
}

void RectOffset::SetTop(int32_t value)
{
    InternalCalls::RectOffsetSetTop(this, value);
}

int32_t RectOffset::GetBottom()
{
    return InternalCalls::RectOffsetGetBottom(this);
}

void RectOffset::SetBottom(int32_t value)
{
    InternalCalls::RectOffsetSetBottom(this, value);
}

int32_t RectOffset::GetHorizontal()
{
    return InternalCalls::RectOffsetGetHorizontal(this);
}

int32_t RectOffset::GetVertical()
{
    return InternalCalls::RectOffsetGetVertical(this);
}
} // namespace TessalyEngine
