#include <gtest/gtest.h>

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
TEST(GUIContentTest, AContentIsCopiedIntoTheSharedRecord)
{
    const GUIContentSource source{u"Play", u"Starts the game", 42};
    GUIContent& content = ConvertGUIContent(&source);
    EXPECT_EQ(content.m_Text, u"Play");
    EXPECT_EQ(content.m_Tooltip, u"Starts the game");
    EXPECT_EQ(content.m_Image, 42);
    EXPECT_EQ(&ConvertGUIContent(&source), &content);
}

TEST(GUIContentTest, ANullContentWarnsAndYieldsEmptyContent)
{
    const GUIContentSource source{u"Play", u"tip", 42};
    ConvertGUIContent(&source);
    LogCapture log;
    const GUIContent& content = ConvertGUIContent(nullptr);
    EXPECT_EQ(log.Count("GUIContent is null. Use GUIContent.none."), 1);
    EXPECT_TRUE(content.m_Text.empty());
    EXPECT_TRUE(content.m_Tooltip.empty());
    EXPECT_EQ(content.m_Image, 0);
}

TEST(GUIContentTest, ThePrefixLabelKeepsARecordOfItsOwn)
{
    const GUIContentSource label{u"Volume", u"", 0};
    const GUIContentSource field{u"80", u"", 0};
    const GUIContent& prefix = ConvertPrefixLabelContent(&label);
    const GUIContent& content = ConvertGUIContent(&field);
    EXPECT_EQ(prefix.m_Text, u"Volume");
    EXPECT_EQ(content.m_Text, u"80");
}
} // namespace
