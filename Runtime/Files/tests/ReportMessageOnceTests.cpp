#include <gtest/gtest.h>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/LogMessageSet.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/Testing/LogCapture.h"

namespace reportmessageoncetests
{
class ReportMessageOnceTest : public testing::Test
{
protected:
    void SetUp() override { ClearReportedMessages(); }
    void TearDown() override { ClearReportedMessages(); }

    LogCapture m_Log;
};
} // namespace reportmessageoncetests

using ReportMessageOnceTest = reportmessageoncetests::ReportMessageOnceTest;

TEST_F(ReportMessageOnceTest, SameTripleIsReportedOnce)
{
    ReportMessageOnce("once-only text", kLogError, 7);
    ReportMessageOnce("once-only text", kLogError, 7);
    EXPECT_EQ(m_Log.Count("once-only text"), 1);
}

TEST_F(ReportMessageOnceTest, AnyDifferingPartOfTheTripleReportsAgain)
{
    ReportMessageOnce("distinct text", kLogError, 7);
    ReportMessageOnce("distinct text", kLogError, 8);
    ReportMessageOnce("distinct text", kLogMessage, 7);
    ReportMessageOnce("distinct text!", kLogError, 7);
    EXPECT_EQ(m_Log.Count("distinct text"), 4);
}

TEST_F(ReportMessageOnceTest, ClearingForgetsWhatWasReported)
{
    ReportMessageOnce("cleared text", kLogError, 7);
    ClearReportedMessages();
    ReportMessageOnce("cleared text", kLogError, 7);
    EXPECT_EQ(m_Log.Count("cleared text"), 2);
}

TEST_F(ReportMessageOnceTest, WithoutTheSetEveryCallReports)
{
    LogMessages().Destroy();
    ReportMessageOnce("unfiltered text", kLogError, 7);
    ReportMessageOnce("unfiltered text", kLogError, 7);
    ClearReportedMessages();
    LogMessages().Create();
    EXPECT_EQ(m_Log.Count("unfiltered text"), 2);
}
