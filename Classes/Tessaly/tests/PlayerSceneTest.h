#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "Classes/Tessaly/tests/PlayerProcess.h"

// A test of one sample scene that the sample's build does not list, played alone: the bundle is built from
// the sources before each test, in the test's own state folder.
class PlayerSceneTest : public testing::Test
{
protected:
    explicit PlayerSceneTest(std::string scene) : m_Scene(std::move(scene)) {}

    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
        std::string error;
        m_Bundle = BuildBundleFromContent(m_State, {{PlaySceneAlone(m_Scene)}, {}, {}}, error);
        ASSERT_FALSE(m_Bundle.empty()) << error;
    }

    TemporaryFolder m_State;
    std::string m_Bundle;

private:
    std::string m_Scene;
};
