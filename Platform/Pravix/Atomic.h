#pragma once

namespace pravix
{
// The ordering constraints of Atomic's operations, the compiler's own values, which std::memory_order
// shares: code that includes <atomic> may pass either.
enum class MemoryOrder : int
{
    relaxed = __ATOMIC_RELAXED,
    acquire = __ATOMIC_ACQUIRE,
    release = __ATOMIC_RELEASE,
    acq_rel = __ATOMIC_ACQ_REL,
    seq_cst = __ATOMIC_SEQ_CST
};

// A word read and written atomically, over the compiler's atomic operations: the class records and the
// internal-call wrappers that every script includes need one, and <atomic> costs each of those files tens
// of thousands of lines. T is an integer or a pointer.
template <class T> class Atomic
{
public:
    constexpr Atomic() = default;
    constexpr Atomic(T value) : m_Value(value) {} // NOLINT(google-explicit-constructor): as std::atomic
    Atomic(const Atomic&) = delete;
    Atomic& operator=(const Atomic&) = delete;

    template <class Order = MemoryOrder> T load(Order order = Order::seq_cst) const
    {
        return __atomic_load_n(&m_Value, static_cast<int>(order));
    }
    template <class Order = MemoryOrder> void store(T value, Order order = Order::seq_cst)
    {
        __atomic_store_n(&m_Value, value, static_cast<int>(order));
    }
    // On failure, expected takes the value found. The failure ordering is the success ordering without
    // its release half, as std::atomic derives it.
    template <class Order = MemoryOrder>
    bool compare_exchange_strong(T& expected, T desired, Order order = Order::seq_cst)
    {
        const int success = static_cast<int>(order);
        const int failure = success == __ATOMIC_ACQ_REL   ? __ATOMIC_ACQUIRE
                            : success == __ATOMIC_RELEASE ? __ATOMIC_RELAXED
                                                          : success;
        return __atomic_compare_exchange_n(&m_Value, &expected, desired, false, success, failure);
    }

private:
    T m_Value{};
};
} // namespace pravix
