#pragma once
#include <gtest/gtest.h>

#include <string>

// A test of the content writers with a folder of its own under /tmp, named from the given word. Whatever
// it loaded leaves with it, so the next test starts afresh.
class ContentFolderTest : public testing::Test
{
protected:
    explicit ContentFolderTest(const char* name) : m_Name(name) {}
    void SetUp() override;
    void TearDown() override;

    std::string m_Folder;

private:
    const char* m_Name;
};
