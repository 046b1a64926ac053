#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/LogCollector.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Object;

std::string Collected()
{
    return LogCollector::CollectedText()->ToUTF8();
}

TEST(LogCollector, OneCollectorGathersEveryMessageThroughSceneLoads)
{
    GameTestWorld world;
    LogCollector* collector = LogCollector::Instance();
    EXPECT_EQ(LogCollector::Instance(), collector);
    EXPECT_EQ(Collected(), "");
    TessalyEngine::Debug::WriteInfo(Str("first note"));
    TessalyEngine::Debug::WriteWarning(Str("second note"));
    const std::string text = Collected();
    ASSERT_NE(text.find("first note\n"), std::string::npos);
    EXPECT_LT(text.find("first note"), text.find("second note"));
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");

    // A collector of a later scene gives way, and the text stays.
    auto* later = pravix::NewObject<TessalyEngine::GameObject>(Str("Later"));
    later->AddComponent<LogCollector>();
    world.Step();
    EXPECT_FALSE(Object::IsAlive(later));
    world.LoadScene("Elsewhere");
    EXPECT_TRUE(Object::IsAlive(collector));
    EXPECT_EQ(LogCollector::Instance(), collector);
    EXPECT_NE(Collected().find("first note"), std::string::npos);
    LogCollector::Clear();
    EXPECT_EQ(Collected(), "");
}

TEST(LogCollector, TheTextKeepsOnlyItsNewestPart)
{
    GameTestWorld world;
    LogCollector::Instance();
    const std::string line(1000, 'x');
    for (int32_t i = 0; i < 100; i++)
        TessalyEngine::Debug::WriteInfo(Str((line + " entry " + std::to_string(i)).c_str()));
    const std::string text = Collected();
    EXPECT_LE(text.size(), static_cast<size_t>(LogCollector::kMaxLength));
    EXPECT_GT(text.size(), static_cast<size_t>(LogCollector::kMaxLength) - 1100) << "as many entries as fit";
    EXPECT_NE(text.find("entry 99\n"), std::string::npos);
    EXPECT_EQ(text.find("entry 0\n"), std::string::npos);
    EXPECT_EQ(text.compare(0, line.size(), line), 0) << "the oldest kept entry is whole";
    EXPECT_EQ(Collected(), text) << "read twice, the same text";
}
TEST(LogCollector, EmptyPartsStillGetBothSeparatorsAndEveryTypeIsKeptAlike)
{
    GameTestWorld world;
    LogCollector::Instance();
    LogCollector::Clear();
    LogCollector::instance->OnLogMessage(pravix::String::Empty(), pravix::String::Empty(), TessalyEngine::kLogTypeLog);
    EXPECT_EQ(Collected(), "\n\n\n");
    LogCollector::Clear();
    for (TessalyEngine::LogType type : {TessalyEngine::kLogTypeWarning, TessalyEngine::kLogTypeError})
        LogCollector::instance->OnLogMessage(Str("same"), Str("at"), type);
    EXPECT_EQ(Collected(), "same\nat\n\nsame\nat\n\n");
}
} // namespace
} // namespace Game
