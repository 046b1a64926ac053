#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"

namespace TessalyEngine
{
// TessalyEngine.JavaException: a Java exception that was pending after a bridge call, its text form as
// the message.
class JavaException : public pravix::Exception
{
    PRAVIX_OBJECT(JavaException, pravix::Exception)
public:
    JavaException() = default;
    JavaException(pravix::String* message, pravix::String* javaStackTrace);

    pravix::String* GetJavaStackTrace() const { return m_JavaStackTrace; }
    // The Java stack trace, then the ordinary text.
    pravix::String* ToString() override;

    PRAVIX_FIELD_AS(m_JavaStackTrace, "javaStackTrace", pravix::kFieldPrivate, pravix::Ref<pravix::String>);
};
} // namespace TessalyEngine
