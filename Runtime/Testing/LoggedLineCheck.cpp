#include "Runtime/Testing/LoggedLineCheck.h"

#include <algorithm>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogTypes.h"

namespace
{
LoggedLineCheck* g_Installed = nullptr;

const char* KindName(int logType)
{
    switch (logType)
    {
    case kLogTypeException:
        return "exception";
    case kLogTypeAssert:
        return "assertion";
    default:
        return "error";
    }
}
} // namespace

LoggedLineCheck::LoggedLineCheck()
{
    EngineCallbacks::Get().logMessage.Register(nullptr, &LoggedLineCheck::OnLog, this);
}

LoggedLineCheck::~LoggedLineCheck()
{
    EngineCallbacks::Get().logMessage.Unregister(&LoggedLineCheck::OnLog, this);
    if (g_Installed == this)
        g_Installed = nullptr;
}

void LoggedLineCheck::Install()
{
    if (g_Installed != nullptr)
        return;
    // The listeners own what they are given and delete it when the program ends.
    g_Installed = new LoggedLineCheck();
    testing::UnitTest::GetInstance()->listeners().Append(g_Installed);
}

LoggedLineCheck* LoggedLineCheck::Installed()
{
    return g_Installed;
}

void LoggedLineCheck::Begin()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lines.clear();
    m_Expected.clear();
    m_Checking = true;
}

void LoggedLineCheck::Expect(std::string_view message)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Declared again (a table of cases in one test), the line is still one expectation.
    if (std::find(m_Expected.begin(), m_Expected.end(), message) == m_Expected.end())
        m_Expected.emplace_back(message);
}

std::vector<std::string> LoggedLineCheck::End()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Checking = false;
    std::vector<std::string> faults;
    std::vector<bool> came(m_Expected.size(), false);
    for (const Line& line : m_Lines)
    {
        const auto expected = std::find(m_Expected.begin(), m_Expected.end(), line.message);
        if (expected != m_Expected.end())
        {
            came[expected - m_Expected.begin()] = true;
            continue;
        }
        std::string fault = std::string("Unexpected ") + KindName(line.logType) + " logged: " + line.message;
        if (!line.stackTrace.empty())
            fault += "\n" + line.stackTrace;
        faults.push_back(std::move(fault));
    }
    for (size_t i = 0; i < m_Expected.size(); i++)
    {
        if (!came[i])
            faults.push_back("Expected line never logged: " + m_Expected[i]);
    }
    m_Lines.clear();
    m_Expected.clear();
    return faults;
}

void LoggedLineCheck::OnTestStart(const testing::TestInfo&)
{
    Begin();
}

void LoggedLineCheck::OnTestEnd(const testing::TestInfo&)
{
    // Listeners hear the end in reverse order, so the result printer, added first, prints these failures too.
    for (const std::string& fault : End())
        ADD_FAILURE() << fault;
}

void LoggedLineCheck::OnLog(void* self, const std::string& message, const std::string& stackTrace, int logType, bool)
{
    if (logType != kLogTypeError && logType != kLogTypeAssert && logType != kLogTypeException)
        return;
    LoggedLineCheck* check = static_cast<LoggedLineCheck*>(self);
    std::lock_guard<std::mutex> lock(check->m_Mutex);
    if (check->m_Checking)
        check->m_Lines.push_back(Line{message, stackTrace, logType});
}

void ExpectLoggedLine(std::string_view message)
{
    LoggedLineCheck* check = LoggedLineCheck::Installed();
    if (check == nullptr)
    {
        ADD_FAILURE() << "No logged-line check runs in this test binary to expect: " << message;
        return;
    }
    check->Expect(message);
}
