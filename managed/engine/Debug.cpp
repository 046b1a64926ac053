#include "managed/engine/Debug.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/DebugCalls.h"
#include "managed/engine/InternalCalls/DebugLogHandlerCalls.h"

ENGINE_CLASS(ILogHandler, void) {}
ENGINE_CLASS(ILogger, void) {}
ENGINE_CLASS(Logger, pravix::Object)
{
    c.Implements<TessalyEngine::ILogger>();
    c.Implements<TessalyEngine::ILogHandler>();
}
ENGINE_CLASS(DebugLogHandler, pravix::Object)
{
    c.Implements<TessalyEngine::ILogHandler>();
}

namespace TessalyEngine
{
namespace
{
pravix::Object* AsObject(ILogHandler* handler)
{
    return handler != nullptr ? dynamic_cast<pravix::Object*>(handler) : nullptr;
}
} // namespace

Logger::Logger(ILogHandler* logHandler) : m_LogHandler(AsObject(logHandler)) {}

ILogHandler* Logger::GetLogHandler() const
{
    return dynamic_cast<ILogHandler*>(m_LogHandler.Get());
}

void Logger::SetLogHandler(ILogHandler* logHandler)
{
    m_LogHandler = AsObject(logHandler);
}

bool Logger::IsLogTypeAllowed(LogType type) const
{
    return m_LogEnabled && (type <= m_FilterLogType || type == kLogTypeException);
}

pravix::String* Logger::GetString(pravix::Object* message)
{
    return message != nullptr ? message->ToString() : pravix::Str("Null");
}

void Logger::Log(LogType type, pravix::Object* message)
{
    Log(type, message, nullptr);
}

void Logger::Log(LogType type, pravix::Object* message, TessalyEngine::Object* context)
{
    if (!IsLogTypeAllowed(type))
        return;
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::From({GetString(message)});
    pravix::Ref<ILogHandler>(GetLogHandler())->LogFormat(type, context, pravix::Str("{0}"), arguments);
}

void Logger::LogFormat(LogType type, TessalyEngine::Object* context, pravix::String* format,
                       pravix::Array<pravix::Ref<pravix::Object>>* arguments)
{
    if (IsLogTypeAllowed(type))
        pravix::Ref<ILogHandler>(GetLogHandler())->LogFormat(type, context, format, arguments);
}

void Logger::LogException(pravix::Exception* exception, TessalyEngine::Object* context)
{
    if (m_LogEnabled)
        pravix::Ref<ILogHandler>(GetLogHandler())->LogException(exception, context);
}

void DebugLogHandler::LogFormat(LogType type, TessalyEngine::Object* context, pravix::String* format,
                                pravix::Array<pravix::Ref<pravix::Object>>* arguments)
{
    InternalCalls::DebugLogHandlerInternalLog(type, pravix::String::Format(format, arguments), context);
}

void DebugLogHandler::LogException(pravix::Exception* exception, TessalyEngine::Object* context)
{
    InternalCalls::DebugLogHandlerInternalLogException(exception, context);
}

ILogger* Debug::GetDefaultLogger()
{
    // Made on first use; the static is a root the collector scans.
    static pravix::Ref<Logger> s_Logger = pravix::NewObject<Logger>(pravix::NewObject<DebugLogHandler>());
    return s_Logger.Get();
}

void Debug::WriteInfo(pravix::Object* message)
{
    GetDefaultLogger()->Log(kLogTypeLog, message);
}

void Debug::WriteWarning(pravix::Object* message, TessalyEngine::Object* context)
{
    GetDefaultLogger()->Log(kLogTypeWarning, message, context);
}

void Debug::WriteError(pravix::Object* message, TessalyEngine::Object* context)
{
    GetDefaultLogger()->Log(kLogTypeError, message, context);
}

void Debug::WriteErrorFormat(TessalyEngine::Object* context, pravix::String* format,
                             pravix::Array<pravix::Ref<pravix::Object>>* arguments)
{
    GetDefaultLogger()->LogFormat(kLogTypeError, context, format, arguments);
}

void Debug::WriteWarningFormat(TessalyEngine::Object* context, pravix::String* format,
                               pravix::Array<pravix::Ref<pravix::Object>>* arguments)
{
    GetDefaultLogger()->LogFormat(kLogTypeWarning, context, format, arguments);
}

void Debug::WriteException(pravix::Exception* exception, TessalyEngine::Object* context)
{
    GetDefaultLogger()->LogException(exception, context);
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color)
{
    InternalCalls::DebugDrawLine(&start, &end, &color, 0.0f, true);
}

void Debug::Break()
{
    InternalCalls::DebugBreak();
}
} // namespace TessalyEngine
