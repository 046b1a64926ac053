#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"

namespace Game
{
// What the action API raises on misuse.
class HelmException : public pravix::Exception
{
    PRAVIX_OBJECT(HelmException, pravix::Exception)
public:
    HelmException() = default;
    explicit HelmException(pravix::String* message, pravix::Exception* inner = nullptr)
        : pravix::Exception(message, inner)
    {
    }
};
} // namespace Game
