#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Containers/EngineString.h"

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

// A built data folder read as the player reads it: the folder made the current one (its files name one
// another relative to it) until Restore or this object's end, its core and then its global managers loaded,
// and every script the managers list loaded before a level binds it. Load fails the test at the first
// manager or script that does not load.
class PlayerDataLoad
{
public:
    PlayerDataLoad() = default;
    PlayerDataLoad(const PlayerDataLoad&) = delete;
    PlayerDataLoad& operator=(const PlayerDataLoad&) = delete;
    ~PlayerDataLoad() { Restore(); }

    void Load(const std::string& data);
    void Restore();

private:
    EngineString m_Previous;
    bool m_Moved = false;
};
