#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/AtomicQueue.h"
#include "Runtime/Core/Jobs/AtomicStack.h"
#include "Runtime/Core/Jobs/JobDeque.h"
#include "Runtime/Core/Jobs/JobGroup.h"

namespace lockfreetests
{
struct Item : AtomicNode
{
    int value = 0;
};

constexpr int kThreads = 4;

// The queue's dummy is the last dequeued element's node, which the test owns: a fresh dummy is swapped
// in before Destroy frees it.
void DestroyQueue(AtomicQueue* queue)
{
    AtomicQueueNode* spare = static_cast<AtomicQueueNode*>(TESSALY_MALLOC(kMemThread, sizeof(AtomicQueueNode)));
    queue->Enqueue(spare);
    queue->Dequeue();
    AtomicQueue::Destroy(queue);
}
} // namespace lockfreetests

TEST(LockFreeStack, EmptyPopsReturnNullAndKeepTheTag)
{
    AtomicStack* stack = AtomicStack::Create();
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(stack->Pop(), nullptr);
    EXPECT_EQ(stack->PopAll(), nullptr);
    EXPECT_EQ(stack->ReadTag(), 0u);
    AtomicStack::Destroy(stack);
}

TEST(LockFreeStack, PopsInReverseOrderAndPushRangeKeepsTheChain)
{
    lockfreetests::Item items[4];
    AtomicStack* stack = AtomicStack::Create();
    stack->Push(&items[0]);
    items[1].SetNext(&items[2]);
    stack->PushRange(&items[1], &items[2]);
    stack->Push(&items[3]);
    EXPECT_EQ(stack->ReadTag(), 3u);

    EXPECT_EQ(stack->Pop(), &items[3]);
    AtomicNode* chain = stack->PopAll();
    ASSERT_EQ(chain, &items[1]);
    EXPECT_EQ(chain->Next(), &items[2]);
    EXPECT_EQ(chain->Next()->Next(), &items[0]);
    EXPECT_EQ(chain->Next()->Next()->Next(), nullptr);
    EXPECT_TRUE(stack->IsEmpty());
    AtomicStack::Destroy(stack);
}

// Several nodes in one exchange: as many as asked for and present, top first, still linked.
TEST(LockFreeStack, PopUpToTakesARunOffTheTop)
{
    struct Case
    {
        int stacked;
        uint32_t asked;
        uint32_t taken;
    };
    const Case cases[] = {{4, 1, 1}, {4, 3, 3}, {4, 4, 4}, {4, 9, 4}, {1, 2, 1}};
    for (const Case& c : cases)
    {
        lockfreetests::Item items[4];
        AtomicStack* stack = AtomicStack::Create();
        for (int i = 0; i < c.stacked; i++)
            stack->Push(&items[i]);
        AtomicNode* last = nullptr;
        uint32_t count = 0;
        AtomicNode* first = stack->PopUpTo(c.asked, last, count);
        ASSERT_EQ(count, c.taken) << c.stacked << " stacked, " << c.asked << " asked";
        AtomicNode* node = first;
        for (uint32_t i = 0; i < count; i++, node = node->Next())
            EXPECT_EQ(node, &items[c.stacked - 1 - i]) << c.stacked << " stacked, " << c.asked << " asked";
        EXPECT_EQ(last, &items[c.stacked - c.taken]);
        EXPECT_EQ(stack->ReadTag(), static_cast<uint64_t>(c.stacked + 1));
        EXPECT_EQ(stack->Pop(), c.stacked > static_cast<int>(c.taken) ? &items[c.stacked - c.taken - 1] : nullptr);
        AtomicStack::Destroy(stack);
    }

    AtomicStack* empty = AtomicStack::Create();
    AtomicNode* last = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(empty->PopUpTo(3, last, count), nullptr);
    EXPECT_EQ(empty->ReadTag(), 0u);
    AtomicStack::Destroy(empty);
}

// Threads keep popping nodes and pushing them back; an ABA slip would lose or duplicate nodes.
TEST(LockFreeStack, ContendedPushAndPopLoseAndDuplicateNothing)
{
    constexpr int kNodes = 64;
    constexpr int kRounds = 20000;
    std::vector<lockfreetests::Item> items(kNodes);
    AtomicStack* stack = AtomicStack::Create();
    for (int i = 0; i < kNodes; i++)
    {
        items[i].value = i;
        stack->Push(&items[i]);
    }

    std::vector<std::thread> threads;
    for (int t = 0; t < lockfreetests::kThreads; t++)
    {
        threads.emplace_back(
            [stack]
            {
                AtomicNode* held[3];
                for (int round = 0; round < kRounds; round++)
                {
                    int count = 0;
                    while (count < 3)
                    {
                        AtomicNode* node = stack->Pop();
                        if (node == nullptr)
                            break;
                        held[count++] = node;
                    }
                    for (int i = 0; i < count; i++)
                        stack->Push(held[i]);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::vector<int> seen(kNodes, 0);
    for (AtomicNode* node = stack->PopAll(); node != nullptr; node = node->Next())
        seen[static_cast<lockfreetests::Item*>(node)->value]++;
    for (int i = 0; i < kNodes; i++)
        EXPECT_EQ(seen[i], 1) << "node " << i;
    AtomicStack::Destroy(stack);
}

TEST(LockFreeQueue, DequeueHandsBackTheOldDummyWithThePayload)
{
    AtomicQueue* queue = AtomicQueue::Create();
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_EQ(queue->Dequeue(), nullptr);

    AtomicQueueNode node{};
    int payload = 7;
    node.SetPayload(0, &payload);
    node.SetPayload(2, &node);
    queue->Enqueue(&node);
    EXPECT_FALSE(queue->IsEmpty());

    AtomicQueueNode* out = queue->Dequeue();
    ASSERT_NE(out, nullptr);
    EXPECT_NE(out, &node);
    EXPECT_EQ(out->GetPayload(0), &payload);
    EXPECT_EQ(out->GetPayload(2), &node);
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_EQ(queue->Dequeue(), nullptr);

    // The handed-back node is the queue's first dummy.
    TESSALY_FREE(kMemThread, out);
    lockfreetests::DestroyQueue(queue);
}

TEST(LockFreeQueue, EnqueueRangeKeepsOrder)
{
    AtomicQueue* queue = AtomicQueue::Create();
    AtomicQueueNode nodes[3]{};
    for (intptr_t i = 0; i < 3; i++)
        nodes[i].SetPayload(0, reinterpret_cast<void*>(i + 1));
    queue->Enqueue(&nodes[0]);
    nodes[1].SetNext(&nodes[2]);
    queue->EnqueueRange(&nodes[1], &nodes[2]);

    std::vector<AtomicQueueNode*> handedBack;
    for (intptr_t expected = 1; expected <= 3; expected++)
    {
        AtomicQueueNode* out = queue->Dequeue();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->GetPayload(0), reinterpret_cast<void*>(expected));
        handedBack.push_back(out);
    }
    EXPECT_EQ(queue->Dequeue(), nullptr);
    // The first node handed back is the queue's own first dummy.
    TESSALY_FREE(kMemThread, handedBack[0]);
    lockfreetests::DestroyQueue(queue);
}

// Producers enqueue numbered payloads while consumers dequeue: every payload arrives exactly once and
// each producer's payloads arrive in order at every consumer.
TEST(LockFreeQueue, ManyProducersAndConsumersLoseAndDuplicateNothing)
{
    constexpr int kProducers = 3;
    constexpr int kConsumers = 3;
    constexpr int kPerProducer = 20000;
    AtomicQueue* queue = AtomicQueue::Create();
    std::vector<AtomicQueueNode> nodes(kProducers * kPerProducer);
    std::vector<std::atomic<int>> received(kProducers * kPerProducer);
    std::atomic<int> consumed{0};
    std::atomic<int> outOfOrder{0};
    std::vector<std::vector<AtomicQueueNode*>> handedBack(kConsumers);

    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; p++)
    {
        threads.emplace_back(
            [&, p]
            {
                for (intptr_t i = 0; i < kPerProducer; i++)
                {
                    AtomicQueueNode& node = nodes[p * kPerProducer + i];
                    node.SetPayload(0, reinterpret_cast<void*>(static_cast<intptr_t>(p)));
                    node.SetPayload(1, reinterpret_cast<void*>(i));
                    queue->Enqueue(&node);
                }
            });
    }
    for (int c = 0; c < kConsumers; c++)
    {
        threads.emplace_back(
            [&, c]
            {
                std::vector<intptr_t> last(kProducers, -1);
                while (consumed.load() < kProducers * kPerProducer)
                {
                    AtomicQueueNode* node = queue->Dequeue();
                    if (node == nullptr)
                        continue;
                    const intptr_t producer = reinterpret_cast<intptr_t>(node->GetPayload(0));
                    const intptr_t index = reinterpret_cast<intptr_t>(node->GetPayload(1));
                    if (index <= last[producer])
                        outOfOrder++;
                    last[producer] = index;
                    received[producer * kPerProducer + index]++;
                    handedBack[c].push_back(node);
                    consumed++;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(outOfOrder.load(), 0);
    int wrong = 0;
    for (std::atomic<int>& count : received)
        wrong += count.load() != 1;
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(queue->IsEmpty());

    // Exactly one handed-back node is not one of ours: the queue's first dummy.
    int foreign = 0;
    for (std::vector<AtomicQueueNode*>& list : handedBack)
    {
        for (AtomicQueueNode* node : list)
        {
            if (node < nodes.data() || node >= nodes.data() + nodes.size())
            {
                foreign++;
                TESSALY_FREE(kMemThread, node);
            }
        }
    }
    EXPECT_EQ(foreign, 1);
    lockfreetests::DestroyQueue(queue);
}

TEST(LockFreeTaggedPointer, TakeAndPushChainRespectTheTag)
{
    lockfreetests::Item a;
    lockfreetests::Item b;
    AtomicTaggedPointer list;
    list.Set(&a, 4);

    // An old tag with the current pointer takes nothing.
    EXPECT_EQ(list.TakeIfUnchanged(&a, 3), nullptr);
    EXPECT_EQ(list.ReadPointer(), &a);

    EXPECT_FALSE(list.PushChainIfTag(&b, &b, 3));
    EXPECT_EQ(list.ReadPointer(), &a);
    EXPECT_EQ(list.ReadTag(), 4u);

    EXPECT_TRUE(list.PushChainIfTag(&b, &b, 4));
    EXPECT_EQ(list.ReadPointer(), &b);
    EXPECT_EQ(b.Next(), &a);
    EXPECT_EQ(list.ReadTag(), 4u);

    EXPECT_EQ(list.TakeIfUnchanged(&b, 4), &b);
    const AtomicTaggedPointer::Value taken = list.Read();
    EXPECT_EQ(taken.pointer, nullptr);
    EXPECT_EQ(taken.tag, 5u);

    list.Set(&a, 5);
    EXPECT_EQ(list.SwapWithTag(6), &a);
    EXPECT_EQ(list.ReadPointer(), nullptr);
    EXPECT_EQ(list.ReadTag(), 6u);
    list.Clear();
    EXPECT_EQ(list.ReadTag(), 0u);
}

// The owner pushes jobs in bursts and pops some back while thieves steal from the other end, many
// times round the deque's slots; every job must come out once, in particular the last one of a burst
// that owner and thieves race for, and a full deque must refuse a push rather than overwrite.
TEST(LockFreeDeque, OwnerAndThievesTakeEveryJobOnce)
{
    constexpr int kJobs = 100000;
    std::vector<JobRecord> jobs(kJobs);
    std::vector<std::atomic<int>> taken(kJobs);
    JobDeque deque;
    const auto take = [&](JobRecord* job) { taken[job - jobs.data()]++; };
    std::atomic<bool> pushing{true};

    std::vector<std::thread> thieves;
    for (int t = 0; t < lockfreetests::kThreads - 1; t++)
    {
        thieves.emplace_back(
            [&]
            {
                while (pushing.load() || !deque.IsEmpty())
                {
                    if (JobRecord* job = deque.Steal())
                        take(job);
                }
            });
    }
    for (int next = 0, burst = 1; next < kJobs; burst = burst % 3 + 1)
    {
        for (int i = 0; i < burst && next < kJobs; i++, next++)
            EXPECT_TRUE(deque.Push(&jobs[next]));
        // Popped to the end, so that the last job of every burst is raced for.
        while (JobRecord* job = deque.Pop())
            take(job);
    }
    pushing = false;
    for (std::thread& thief : thieves)
        thief.join();
    ASSERT_TRUE(deque.IsEmpty());
    // Filled past its capacity with nobody stealing, the deque refuses the rest.
    std::vector<JobRecord> extra(JobDeque::kCapacity + 1);
    int refused = 0;
    for (JobRecord& job : extra)
        refused += !deque.Push(&job);
    EXPECT_EQ(refused, 1);
    for (int64_t i = JobDeque::kCapacity - 1; i >= 0; i--)
        EXPECT_EQ(deque.Pop(), &extra[i]);
    EXPECT_EQ(deque.Pop(), nullptr);

    int wrong = 0;
    for (std::atomic<int>& count : taken)
        wrong += count.load() != 1;
    EXPECT_EQ(wrong, 0);
}
