#include <gtest/gtest.h>

#include "Runtime/CloudServices/RestResponse.h"

namespace
{
using namespace TessalyEngine::CloudWebService;

struct CodeCase
{
    const char* headers;
    const char* error;
    int64_t status;
    int32_t code;
    RestResponseState state;
};

class RestResponseCodeTest : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(RestResponseCodeTest, CodeAndState)
{
    const CodeCase& c = GetParam();
    WWWRestHeaderMap headers;
    int32_t code = -7;
    EXPECT_EQ(ParseRestResponse(c.headers, c.error, c.status, headers, code), c.state);
    EXPECT_EQ(code, c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestResponseCodeTest,
    ::testing::Values(CodeCase{"Content-Type: text/plain\n", nullptr, 0, 200, kRestResponseSuccess},
                      CodeCase{"", nullptr, 0, 200, kRestResponseSuccess},
                      CodeCase{nullptr, "404 not found", 0, 404, kRestResponseFailure},
                      CodeCase{nullptr, "Could not connect to the server.", 0, 0, kRestResponseFailure},
                      CodeCase{"HTTP/1.1 201 Created\nA: b\n", nullptr, 0, 201, kRestResponseSuccess},
                      CodeCase{"A: b\nHTTP/1.1 500 late\n", nullptr, 0, 200, kRestResponseSuccess},
                      CodeCase{"HTTP/1.1\n", nullptr, 0, 200, kRestResponseSuccess},
                      // The download's own status decides, whatever the text says.
                      CodeCase{"Status: HTTP/1.1 304 not modified\n", nullptr, 304, 304, kRestResponseFailure},
                      CodeCase{"Status: HTTP/1.1 404 not found\n", "not found", 404, 404, kRestResponseFailure},
                      CodeCase{"Status: HTTP/1.1 204 no content\n", nullptr, 204, 204, kRestResponseSuccess},
                      CodeCase{"Status: HTTP/1.1 205 reset content\n", nullptr, 205, 205, kRestResponseFailure},
                      CodeCase{"", nullptr, 199, 199, kRestResponseFailure}));

TEST(RestResponseTest, HeaderNamesAreUpperCasedAndValuesLoseTheirCarriageReturn)
{
    WWWRestHeaderMap headers;
    int32_t code = 0;
    ParseRestResponse("Status: HTTP/1.1 200 no error\n"
                      "ETag: \"abc\"\r\n"
                      "Last: a\rb\r\r\n"
                      "X-Empty: \n"
                      "no separator here\n"
                      "Colon:without space\n"
                      "etag: \"second\"\n"
                      "\n"
                      "Via: a: b",
                      nullptr, 200, headers, code);
    EXPECT_EQ(headers, (WWWRestHeaderMap{{"STATUS", "HTTP/1.1 200 no error"},
                                         {"ETAG", "\"second\""},
                                         {"X-EMPTY", ""},
                                         {"VIA", "a: b"},
                                         {"LAST", "a\rb"}}));
}
} // namespace
