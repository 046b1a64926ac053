#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"

namespace TessalyEngine
{
// TessalyEngine.TessalyException: what bindings raise when the engine's state forbids an operation.
// Bindings create it by class name, so the parameterless constructor runs and their text then replaces
// the default message.
class TessalyException : public pravix::Exception
{
    PRAVIX_OBJECT(TessalyException, pravix::Exception)
public:
    TessalyException();
    explicit TessalyException(pravix::String* message, pravix::Exception* inner = nullptr);

    pravix::String* DefaultMessage() override;

    static constexpr int32_t kResult = static_cast<int32_t>(0x80004003);
};
} // namespace TessalyEngine
