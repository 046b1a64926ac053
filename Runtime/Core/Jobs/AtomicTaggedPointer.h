#pragma once
#include <cstdint>

// One link word at the start of every record that the lock-free containers chain. Links are read by
// a losing pop while their owner may already be rewriting them, so they are only touched atomically.
struct AtomicNode
{
    AtomicNode* link;

    AtomicNode* Next() const { return __atomic_load_n(&link, __ATOMIC_RELAXED); }
    void SetNext(AtomicNode* next) { __atomic_store_n(&link, next, __ATOMIC_RELAXED); }
};

// A pointer and a 64-bit tag changed together by one 16-byte compare-and-swap (cmpxchg16b, inlined
// through the __sync builtin with -mcx16; the __atomic form would route through libatomic). The two
// halves may also be read on their own: a torn pair only makes the following exchange fail.
class alignas(16) AtomicTaggedPointer
{
public:
    struct Value
    {
        AtomicNode* pointer;
        uint64_t tag;
    };

    void Clear() { Set(nullptr, 0); }

    AtomicNode* ReadPointer() const
    {
        return reinterpret_cast<AtomicNode*>(__atomic_load_n(&m_Words[0], __ATOMIC_ACQUIRE));
    }
    uint64_t ReadTag() const { return __atomic_load_n(&m_Words[1], __ATOMIC_ACQUIRE); }
    // A consistent pair: an exchange that leaves any value as it was.
    Value Read() const { return Unpack(__sync_val_compare_and_swap(Storage(), 0, 0)); }

    void Set(AtomicNode* pointer, uint64_t tag) { Exchange(pointer, tag); }

    // Set, for a value that no other thread changes meanwhile: two stores instead of an exchange, the
    // tag last. A thread reading meanwhile may pair halves of the old and the new value; that only
    // makes its exchange fail, as any change between its read and its exchange would.
    void SetUnshared(AtomicNode* pointer, uint64_t tag)
    {
        __atomic_store_n(&m_Words[0], reinterpret_cast<uint64_t>(pointer), __ATOMIC_RELAXED);
        __atomic_store_n(&m_Words[1], tag, __ATOMIC_RELEASE);
    }

    // Sets (null, tag) and returns the pointer it replaced.
    AtomicNode* SwapWithTag(uint64_t tag) { return Exchange(nullptr, tag).pointer; }

    // (pointer, tag) becomes (null, tag + 1); null, and no change, when the value differs.
    AtomicNode* TakeIfUnchanged(AtomicNode* pointer, uint64_t tag)
    {
        const Word expected = Pack(pointer, tag);
        if (pointer == nullptr || !__sync_bool_compare_and_swap(Storage(), expected, Pack(nullptr, tag + 1)))
            return nullptr;
        return pointer;
    }

    // Links the chain in front of the current pointer while the tag stays the one given.
    bool PushChainIfTag(AtomicNode* first, AtomicNode* last, uint64_t tag)
    {
        Value current{ReadPointer(), ReadTag()};
        while (current.tag == tag)
        {
            last->SetNext(current.pointer);
            const Word observed = __sync_val_compare_and_swap(Storage(), Pack(current.pointer, tag), Pack(first, tag));
            if (observed == Pack(current.pointer, tag))
                return true;
            current = Unpack(observed);
        }
        return false;
    }

    // One exchange attempt from the expected value; on failure the expected value becomes the one seen.
    bool CompareExchange(Value& expected, AtomicNode* pointer, uint64_t tag)
    {
        const Word old = Pack(expected.pointer, expected.tag);
        const Word observed = __sync_val_compare_and_swap(Storage(), old, Pack(pointer, tag));
        if (observed == old)
            return true;
        expected = Unpack(observed);
        return false;
    }

private:
    using Word = unsigned __int128;
    using AliasedWord __attribute__((may_alias)) = unsigned __int128;

    static Word Pack(AtomicNode* pointer, uint64_t tag)
    {
        return (static_cast<Word>(tag) << 64) | reinterpret_cast<uintptr_t>(pointer);
    }
    static Value Unpack(Word word)
    {
        return Value{reinterpret_cast<AtomicNode*>(static_cast<uintptr_t>(word)), static_cast<uint64_t>(word >> 64)};
    }

    // The exchange builtins need a writable operand even where they leave the value unchanged.
    AliasedWord* Storage() const { return reinterpret_cast<AliasedWord*>(const_cast<uint64_t*>(m_Words)); }

    Value Exchange(AtomicNode* pointer, uint64_t tag)
    {
        Value current{ReadPointer(), ReadTag()};
        while (!CompareExchange(current, pointer, tag))
        {
        }
        return current;
    }

    // Little-endian: the pointer is the low half of the 16-byte word.
    uint64_t m_Words[2] = {0, 0};
};

static_assert(sizeof(AtomicTaggedPointer) == 16 && alignof(AtomicTaggedPointer) == 16);
