#include "Runtime/Bindings/RectOffsetBindings.h"

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Pravix/ManagedExceptions.h"

namespace
{
RectOffset& RecordOf(TessalyEngine::RectOffset* self)
{
    if (self == nullptr || self->m_NativeRecord == 0)
        RaiseManagedNullReferenceException("GetRef");
    return *reinterpret_cast<RectOffset*>(self->m_NativeRecord);
}
} // namespace

void RectOffsetInit(TessalyEngine::RectOffset* self)
{
    self->m_NativeRecord = reinterpret_cast<intptr_t>(new RectOffset());
}

void RectOffsetCleanup(TessalyEngine::RectOffset* self)
{
    if (self == nullptr || self->m_NativeRecord == 0)
        return;
    delete reinterpret_cast<RectOffset*>(self->m_NativeRecord);
    self->m_NativeRecord = 0;
}

int32_t RectOffsetGetLeft(TessalyEngine::RectOffset* self)
{
    return RecordOf(self).m_Left;
}

void RectOffsetSetLeft(TessalyEngine::RectOffset* self, int32_t value)
{
    RecordOf(self).m_Left = value;
}

int32_t RectOffsetGetRight(TessalyEngine::RectOffset* self)
{
    return RecordOf(self).m_Right;
}

void RectOffsetSetRight(TessalyEngine::RectOffset* self, int32_t value)
{
    RecordOf(self).m_Right = value;
}

int32_t RectOffsetGetTop(TessalyEngine::RectOffset* self)
{
    return RecordOf(self).m_Top;
}

void RectOffsetSetTop(TessalyEngine::RectOffset* self, int32_t value)
{
    RecordOf(self).m_Top = value;
}

int32_t RectOffsetGetBottom(TessalyEngine::RectOffset* self)
{
    return RecordOf(self).m_Bottom;
}

void RectOffsetSetBottom(TessalyEngine::RectOffset* self, int32_t value)
{
    RecordOf(self).m_Bottom = value;
}

int32_t RectOffsetGetHorizontal(TessalyEngine::RectOffset* self)
{
    const RectOffset& offset = RecordOf(self);
    return offset.m_Left + offset.m_Right;
}

int32_t RectOffsetGetVertical(TessalyEngine::RectOffset* self)
{
    const RectOffset& offset = RecordOf(self);
    return offset.m_Top + offset.m_Bottom;
}
