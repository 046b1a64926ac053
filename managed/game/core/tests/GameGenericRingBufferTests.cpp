#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/StringView.h"
#include "Platform/Pravix/Thread.h"
#include "managed/game/core/GameGenericRingBuffer.h"
#include "managed/game/core/tests/GameCoreTestWorld.h"

namespace Game
{
namespace
{
using pravix::Ref;
using pravix::String;
using Buffer = GameGenericRingBuffer<String>;

// 'a'…'d' enqueue that letter, '?' dequeues and records the answer ('-' for absent).
std::string Play(int32_t capacity, const std::string& script)
{
    auto buffer = pravix::New<Buffer>(capacity);
    std::string answers;
    for (char step : script)
    {
        if (step == '?')
        {
            Ref<String> value = buffer->Dequeue();
            answers += value ? static_cast<char>(value->View()[0]) : '-';
        }
        else
        {
            buffer->Enqueue(String::FromUTF8(std::string(1, step).c_str()));
        }
    }
    return answers;
}

TEST_F(GameCoreTest, RingBufferKeepsTheNewestAndRepeatsTheLastRead)
{
    struct Case
    {
        int32_t capacity;
        const char* script;
        const char* answers;
    };
    for (const Case& c :
         {Case{3, "?abcd????", "-bcdd"}, Case{1, "ab??", "bb"}, Case{3, "a?bc???", "abcc"}, Case{2, "abc???", "bcc"}})
        EXPECT_EQ(Play(c.capacity, c.script), c.answers) << c.capacity << " " << c.script;
}

TEST_F(GameCoreTest, RingBufferRefusesACapacityBelowOne)
{
    for (int32_t capacity : {0, -1})
        EXPECT_THROW(pravix::New<Buffer>(capacity), pravix::ArgumentException*) << capacity;
}

// The reader sees the writer's values in order, some dropped when it falls behind, never one twice except
// the repeat of an empty read.
TEST_F(GameCoreTest, RingBufferKeepsOrderBetweenAWriterAndAReader)
{
    constexpr int32_t kValues = 20000;
    auto buffer = pravix::New<GameGenericRingBuffer<pravix::Object>>(8);
    Ref<pravix::Array<Ref<pravix::Object>>> values = pravix::Array<Ref<pravix::Object>>::New(kValues);
    for (int32_t i = 0; i < kValues; i++)
        values->Data()[i] = pravix::Box(pravix::ClassOf<int32_t>(), &i);
    std::thread writer(
        [&]
        {
            pravix::Thread* attached = pravix::AttachThread();
            for (int32_t i = 0; i < kValues; i++)
                buffer->Enqueue(values->Data()[i]);
            pravix::DetachThread(attached);
        });
    int32_t last = -1;
    bool ordered = true;
    while (last < kValues - 1)
    {
        Ref<pravix::Object> value = buffer->Dequeue();
        if (value)
        {
            const int32_t read = pravix::Unbox<int32_t>(value.Get());
            ordered = ordered && read >= last;
            last = read;
        }
    }
    writer.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(last, kValues - 1);
}
} // namespace
} // namespace Game
