#include <gtest/gtest.h>

#include <string>

#include "Runtime/CloudServices/CrashReport.h"

namespace
{
using namespace TessalyEngine::CloudWebService;

EngineString Bytes(const std::string& text)
{
    return EngineString(text.data(), text.size());
}

TEST(CrashReport, TheBodyIsOneObjectInItsOrder)
{
    CrashReportRecord record;
    record.projectId = "p-1";
    record.SetMessageAndStackTrace("NullReferenceException: \"x\"", "Game.Update ()\n");
    record.version = "1.0";
    record.os = "iOS 9.3";
    record.cpu = "x86_64";
    record.gfx = "llvmpipe";
    record.counter = 2;
    EXPECT_EQ(std::string(CrashReport::ToJsonText(record).c_str()),
              R"({"project_id":"p-1","message":"NullReferenceException: \"x\"","stack_trace":"Game.Update ()\n",)"
              R"("version":"1.0","os":"iOS 9.3","cpu":"x86_64","gfx":"llvmpipe","counter":2})");

    const CrashReportRecord empty;
    EXPECT_EQ(std::string(CrashReport::ToJsonText(empty).c_str()),
              R"({"project_id":"","message":"","stack_trace":"","version":"","os":"","cpu":"","gfx":"","counter":1})");
}

TEST(CrashReport, BytesThatAreNotUtf8AreSentAsReplacementCharacters)
{
    CrashReportRecord record;
    record.SetMessageAndStackTrace(Bytes("a\xFF\xC3\xA9\xE2\x82"), Bytes("\xED\xA0\x80\xF0\x9F\x98\x80"));
    const std::string body = CrashReport::ToJsonText(record).c_str();
    EXPECT_NE(body.find("\"message\":\"a\xEF\xBF\xBD\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos) << body;
    // An encoded surrogate is three stray bytes; a four-byte character is kept.
    EXPECT_NE(body.find("\"stack_trace\":\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xF0\x9F\x98\x80\""), std::string::npos)
        << body;
}

TEST(CrashReport, MessagesAndStackTracesAreCutAtTheirLimits)
{
    struct Case
    {
        const char* what;
        std::string message;
        size_t kept;
    };
    const std::string e = "\xC3\xA9";
    const std::string euro = "\xE2\x82\xAC";
    const Case cases[] = {
        {"255 bytes whole", std::string(255, 'm'), 255},
        {"256 bytes cut", std::string(256, 'm'), 255},
        {"a character across the cut", std::string(254, 'm') + e, 254},
        {"a character ending at the cut", std::string(253, 'm') + e + "z", 255},
        {"three bytes across the cut", std::string(253, 'm') + euro, 253},
        {"a stray continuation byte", std::string(254, 'm') + "\x80\x80", 255},
    };
    for (const Case& c : cases)
    {
        CrashReportRecord record;
        record.SetMessageAndStackTrace(Bytes(c.message), "");
        EXPECT_EQ(record.message.size(), c.kept) << c.what;
        EXPECT_EQ(std::string(record.message.c_str()), c.message.substr(0, c.kept)) << c.what;
    }

    CrashReportRecord record;
    record.SetMessageAndStackTrace("m", Bytes(std::string(65536, 's')));
    EXPECT_EQ(record.stackTrace.size(), 65535u);
    record.SetMessageAndStackTrace("m", Bytes(std::string(65535, 's')));
    EXPECT_EQ(record.stackTrace.size(), 65535u);
}

TEST(CrashReport, TheKeyReadsTheFirst255MessageBytesAnd4096StackBytes)
{
    const std::string message(255, 'm');
    const std::string stack(4096, 's');
    const CrashReportKey key(Bytes(message), Bytes(stack));
    EXPECT_EQ(key, CrashReportKey(Bytes(message + "tail"), Bytes(stack + "tail")));
    EXPECT_NE(key, CrashReportKey(Bytes(message.substr(1) + "x"), Bytes(stack)));
    EXPECT_NE(key, CrashReportKey(Bytes(message), Bytes(stack.substr(1) + "x")));
    // The key keeps all 255 bytes even where the sent message stops short of a split character.
    const std::string split = std::string(254, 'm') + "\xC3\xA9";
    EXPECT_NE(CrashReportKey(Bytes(split), ""), CrashReportKey(Bytes(split.substr(0, 254)), ""));
    EXPECT_EQ(CrashReportKey("", ""), CrashReportKey("", ""));
}
} // namespace
