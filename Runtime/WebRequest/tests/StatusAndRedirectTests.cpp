#include <gtest/gtest.h>

#include "Runtime/WebRequest/RedirectHelper.h"
#include "Runtime/WebRequest/ResponseHelper.h"
#include "Runtime/WebRequest/StatusHelper.h"

namespace
{
struct StatusCase
{
    int64_t code;
    bool redirect;
    bool final;
    bool error;
};

class StatusClassificationTest : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(StatusClassificationTest, Classifies)
{
    const StatusCase& c = GetParam();
    ResponseHelper responses;
    StatusHelper& status = responses.BeginAttempt();
    status.SetStatusCode(c.code);
    EXPECT_EQ(status.GetStatusCode(), c.code);
    EXPECT_EQ(status.IsRedirect(), c.redirect);
    EXPECT_EQ(status.IsFinalStatus(), c.final);
    EXPECT_EQ(status.IsErrorStatus(), c.error);
}

INSTANTIATE_TEST_SUITE_P(Codes, StatusClassificationTest,
                         ::testing::Values(StatusCase{0, false, true, false}, StatusCase{-1001, false, true, false},
                                           StatusCase{100, false, false, false}, StatusCase{101, false, false, false},
                                           StatusCase{102, false, true, false}, StatusCase{200, false, true, false},
                                           StatusCase{299, false, true, false}, StatusCase{300, true, false, false},
                                           StatusCase{301, true, false, false}, StatusCase{302, true, false, false},
                                           StatusCase{303, true, false, false}, StatusCase{304, false, true, false},
                                           StatusCase{305, true, false, false}, StatusCase{306, false, true, false},
                                           StatusCase{307, true, false, false}, StatusCase{308, true, false, false},
                                           StatusCase{309, false, true, false}, StatusCase{399, false, true, false},
                                           StatusCase{400, false, true, true}, StatusCase{404, false, true, true},
                                           StatusCase{500, false, true, true}));

TEST(ResponseHelperTest, EachAttemptAppendsAFreshRecord)
{
    ResponseHelper responses;
    EXPECT_EQ(responses.GetCurrent(), nullptr);
    StatusHelper& first = responses.BeginAttempt();
    first.SetStatusCode(302);
    first.GetHeaders().SetHeader("Location", "/next", true);
    first.SetURL("http://127.0.0.1/first");
    StatusHelper& second = responses.BeginAttempt();
    EXPECT_EQ(responses.GetCurrent(), &second);
    EXPECT_EQ(second.GetStatusCode(), 0);
    EXPECT_TRUE(second.GetHeaders().GetFields().empty());
    EXPECT_TRUE(second.GetURL().empty());
    ASSERT_EQ(responses.GetCount(), 2u);
    EXPECT_EQ(&responses.GetRecord(0), &first);
    EXPECT_EQ(responses.GetRecord(0).GetStatusCode(), 302);
}

TEST(RedirectHelperTest, LimitsAreCheckedAgainstTheRedirectsFollowed)
{
    RedirectHelper redirects;
    EXPECT_EQ(redirects.GetRedirectLimit(), 32);
    EXPECT_EQ(redirects.SetRedirectLimit(129), kWebRequestInvalidRedirectLimit);
    EXPECT_EQ(redirects.GetRedirectLimit(), 32);
    EXPECT_EQ(redirects.SetRedirectLimit(128), kWebRequestOK);
    EXPECT_EQ(redirects.CountRedirect(301), kWebRequestOK);
    EXPECT_EQ(redirects.CountRedirect(307), kWebRequestOK);
    EXPECT_EQ(redirects.SetRedirectLimit(1), kWebRequestInvalidRedirectLimit);
    EXPECT_EQ(redirects.GetRedirectLimit(), 128);
    EXPECT_EQ(redirects.SetRedirectLimit(2), kWebRequestOK);
    EXPECT_EQ(redirects.GetRedirectLimit(), 2);
    EXPECT_EQ(redirects.SetRedirectLimit(-5), kWebRequestOK);
    EXPECT_EQ(redirects.GetRedirectLimit(), RedirectHelper::kUnlimited);
}

TEST(RedirectHelperTest, OnlyRedirectStatusesCount)
{
    RedirectHelper redirects;
    for (int64_t code : {200, 304, 306, 404, 0, -1})
        EXPECT_EQ(redirects.CountRedirect(code), kWebRequestOK);
    EXPECT_EQ(redirects.GetRedirectCount(), 0u);
}

TEST(RedirectHelperTest, TheDefaultLimitFailsTheThirtyThirdRedirect)
{
    RedirectHelper redirects;
    for (int i = 0; i < 32; i++)
        ASSERT_EQ(redirects.CountRedirect(302), kWebRequestOK) << i;
    EXPECT_EQ(redirects.CountRedirect(302), kWebRequestRedirectLimitExceeded);
}

TEST(RedirectHelperTest, ZeroRefusesTheFirstAndUnlimitedNone)
{
    RedirectHelper none;
    ASSERT_EQ(none.SetRedirectLimit(0), kWebRequestOK);
    EXPECT_EQ(none.CountRedirect(308), kWebRequestRedirectLimitExceeded);

    RedirectHelper unlimited;
    ASSERT_EQ(unlimited.SetRedirectLimit(-1), kWebRequestOK);
    for (int i = 0; i < 1000; i++)
        ASSERT_EQ(unlimited.CountRedirect(301), kWebRequestOK);
}

TEST(RedirectHelperTest, OnlyFoundAndSeeOtherSwitchToGet)
{
    for (int64_t code : {300, 301, 304, 305, 307, 308, 200})
        EXPECT_FALSE(RedirectHelper::MustSwitchToGet(code)) << code;
    EXPECT_TRUE(RedirectHelper::MustSwitchToGet(302));
    EXPECT_TRUE(RedirectHelper::MustSwitchToGet(303));
}
} // namespace
