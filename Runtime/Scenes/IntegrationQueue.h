#pragma once
#include <atomic>
#include <cstddef>
#include <type_traits>

// A single-producer, single-consumer queue of fixed-size records: the loading thread writes, the main
// thread reads, neither locks. Records go into a chain of blocks whose capacity doubles with each
// new block; the reader frees a block once it has read all of it and a later block exists.
template <class Record> class IntegrationQueue
{
    static_assert(std::is_trivially_copyable_v<Record>, "records are copied as values across threads");

public:
    static constexpr size_t kFirstBlockRecords = 1024;

    IntegrationQueue() = default;
    ~IntegrationQueue() { FreeBlocks(); }
    IntegrationQueue(const IntegrationQueue&) = delete;
    IntegrationQueue& operator=(const IntegrationQueue&) = delete;

    // Writer.
    void Push(const Record& record)
    {
        if (m_Tail == nullptr)
        {
            m_Tail = NewBlock(kFirstBlockRecords);
            m_Head.store(m_Tail, std::memory_order_release);
        }
        size_t written = m_Tail->written.load(std::memory_order_relaxed);
        if (written == m_Tail->capacity)
        {
            Block* next = NewBlock(m_Capacity.load(std::memory_order_relaxed));
            m_Tail->next.store(next, std::memory_order_release);
            m_Tail = next;
            written = 0;
        }
        m_Tail->records[written] = record;
        m_Tail->written.store(written + 1, std::memory_order_release);
        m_Readable.fetch_add(1, std::memory_order_release);
    }

    // Reader: the next record without consuming it; false when none is readable.
    bool Peek(Record& record)
    {
        Block* head = ReadableHead();
        if (head == nullptr)
            return false;
        record = head->records[head->read];
        return true;
    }
    // Reader: consumes the record Peek returned.
    void Pop()
    {
        Block* head = ReadableHead();
        if (head == nullptr)
            return;
        head->read++;
        m_Readable.fetch_sub(1, std::memory_order_acq_rel);
    }
    bool IsEmpty() const { return m_Readable.load(std::memory_order_acquire) == 0; }
    size_t GetCapacity() const { return m_Capacity.load(std::memory_order_relaxed); }

    // Once neither side uses the queue any more.
    void FreeBlocks()
    {
        Block* block = m_Head.load(std::memory_order_acquire);
        while (block != nullptr)
        {
            Block* next = block->next.load(std::memory_order_acquire);
            delete block;
            block = next;
        }
        m_Head.store(nullptr, std::memory_order_relaxed);
        m_Tail = nullptr;
        m_Readable.store(0, std::memory_order_relaxed);
        m_Capacity.store(0, std::memory_order_relaxed);
    }

private:
    struct Block
    {
        explicit Block(size_t count) : records(new Record[count]), capacity(count) {}
        ~Block() { delete[] records; }
        Record* records;
        size_t capacity;
        std::atomic<size_t> written{0};
        size_t read = 0;
        std::atomic<Block*> next{nullptr};
    };

    Block* NewBlock(size_t count)
    {
        m_Capacity.fetch_add(count, std::memory_order_relaxed);
        return new Block(count);
    }

    // The block holding the next readable record, after freeing blocks read to their end.
    Block* ReadableHead()
    {
        Block* head = m_Head.load(std::memory_order_acquire);
        while (head != nullptr && head->read == head->written.load(std::memory_order_acquire))
        {
            Block* next = head->next.load(std::memory_order_acquire);
            if (next == nullptr || head->read < head->capacity)
                return nullptr;
            m_Head.store(next, std::memory_order_release);
            delete head;
            head = next;
        }
        return head;
    }

    std::atomic<Block*> m_Head{nullptr};
    Block* m_Tail = nullptr;
    std::atomic<size_t> m_Readable{0};
    std::atomic<size_t> m_Capacity{0};
};
