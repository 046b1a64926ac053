#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Color.h"
#include "managed/engine/LogType.h"
#include "managed/engine/Object.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.ILogHandler: where formatted messages and exceptions go.
class ILogHandler : public pravix::Interface
{
    PRAVIX_INTERFACE(ILogHandler)
public:
    virtual void LogFormat(LogType type, TessalyEngine::Object* context, pravix::String* format,
                           pravix::Array<pravix::Ref<pravix::Object>>* arguments) = 0;
    virtual void LogException(pravix::Exception* exception, TessalyEngine::Object* context) = 0;
};

// TessalyEngine.ILogger: a log handler that also filters and formats single messages.
class ILogger : public ILogHandler
{
    PRAVIX_INTERFACE(ILogger)
public:
    virtual void Log(LogType type, pravix::Object* message) = 0;
    virtual void Log(LogType type, pravix::Object* message, TessalyEngine::Object* context) = 0;
};

// TessalyEngine.Logger: lets through the messages of its filter type and the more severe ones, and
// every exception, while it is enabled, and hands them to its handler.
class Logger : public pravix::Object, public ILogger
{
    PRAVIX_OBJECT(Logger, pravix::Object)
public:
    explicit Logger(ILogHandler* logHandler);

    ILogHandler* GetLogHandler() const;
    void SetLogHandler(ILogHandler* logHandler);
    bool GetLogEnabled() const { return m_LogEnabled; }
    void SetLogEnabled(bool enabled) { m_LogEnabled = enabled; }
    LogType GetFilterLogType() const { return m_FilterLogType; }
    void SetFilterLogType(LogType type) { m_FilterLogType = type; }

    bool IsLogTypeAllowed(LogType type) const;
    void Log(LogType type, pravix::Object* message) override;
    void Log(LogType type, pravix::Object* message, TessalyEngine::Object* context) override;
    void LogFormat(LogType type, TessalyEngine::Object* context, pravix::String* format,
                   pravix::Array<pravix::Ref<pravix::Object>>* arguments) override;
    void LogException(pravix::Exception* exception, TessalyEngine::Object* context) override;

private:
    static pravix::String* GetString(pravix::Object* message);

    // The handler object; it implements ILogHandler.
    pravix::Ref<pravix::Object> m_LogHandler;
    bool m_LogEnabled = true;
    LogType m_FilterLogType = kLogTypeLog;
};

// TessalyEngine.DebugLogHandler: hands messages and exceptions to the engine's log.
class DebugLogHandler : public pravix::Object, public ILogHandler
{
    PRAVIX_OBJECT(DebugLogHandler, pravix::Object)
public:
    DebugLogHandler() = default;

    void LogFormat(LogType type, TessalyEngine::Object* context, pravix::String* format,
                   pravix::Array<pravix::Ref<pravix::Object>>* arguments) override;
    void LogException(pravix::Exception* exception, TessalyEngine::Object* context) override;
};

// TessalyEngine.Debug: what scripts log through, by way of the default logger.
class Debug
{
public:
    Debug() = delete;

    static ILogger* GetDefaultLogger();

    static void WriteInfo(pravix::Object* message);
    static void WriteWarning(pravix::Object* message, TessalyEngine::Object* context = nullptr);
    static void WriteError(pravix::Object* message, TessalyEngine::Object* context = nullptr);
    static void WriteErrorFormat(TessalyEngine::Object* context, pravix::String* format,
                                 pravix::Array<pravix::Ref<pravix::Object>>* arguments);
    static void WriteWarningFormat(TessalyEngine::Object* context, pravix::String* format,
                                   pravix::Array<pravix::Ref<pravix::Object>>* arguments);
    static void WriteException(pravix::Exception* exception, TessalyEngine::Object* context = nullptr);

    // Drawing and pausing aids of the editor: nothing happens in the player.
    static void DrawLine(Vector3 start, Vector3 end, Color color);
    static void Break();
};
} // namespace TessalyEngine
