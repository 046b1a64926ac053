#include "managed/engine/ValueTypeSupport.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/TextFormat.h"

namespace TessalyEngine::valuetypes
{
void ThrowIndexOutOfRange(const char* message)
{
    pravix::RaiseException("System", "IndexOutOfRangeException", message);
}

pravix::String* FormatFloats(const char* format, std::initializer_list<float> values)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(static_cast<int64_t>(values.size()));
    int32_t index = 0;
    for (float value : values)
        (*arguments)[index++] = pravix::BoxValue(value);
    return TextFormat::Format(pravix::Str(format), arguments);
}

pravix::String* FormatObjects(const char* format, std::initializer_list<pravix::Object*> values)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(static_cast<int64_t>(values.size()));
    int32_t index = 0;
    for (pravix::Object* value : values)
        (*arguments)[index++] = value;
    return TextFormat::Format(pravix::Str(format), arguments);
}

const void* UnboxedIfExactly(pravix::Object* other, pravix::Class* valueClass)
{
    if (other == nullptr || other->GetClass() != valueClass)
        return nullptr;
    return pravix::UnboxAddress(other);
}
} // namespace TessalyEngine::valuetypes
