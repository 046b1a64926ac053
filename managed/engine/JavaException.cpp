#include "managed/engine/JavaException.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(JavaException, pravix::Exception) {}

namespace TessalyEngine
{
JavaException::JavaException(pravix::String* message, pravix::String* javaStackTrace)
    : pravix::Exception(message), m_JavaStackTrace(javaStackTrace)
{
}

pravix::String* JavaException::ToString()
{
    return pravix::String::Concat(m_JavaStackTrace, pravix::Exception::ToString());
}
} // namespace TessalyEngine
