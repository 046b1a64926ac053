#include "managed/engine/JavaException.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::JavaException, pravix::Exception, "TessalyEngine.dll", "TessalyEngine",
                    "JavaException")
{
    c.Field("javaStackTrace", &TessalyEngine::JavaException::m_JavaStackTrace, pravix::kFieldPrivate);
}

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
