#include "managed/engine/Resolution.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/TextFormat.h"

ENGINE_VALUE_TYPE(Resolution) {}

namespace TessalyEngine
{
pravix::String* Resolution::ToString() const
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(3);
    arguments->Data()[0] = pravix::BoxValue(m_Width);
    arguments->Data()[1] = pravix::BoxValue(m_Height);
    arguments->Data()[2] = pravix::BoxValue(m_RefreshRate);
    return TextFormat::Format(pravix::Str("{0} x {1} @ {2}Hz"), arguments);
}
} // namespace TessalyEngine
