#pragma once

#include <atomic>

// A value that worker threads read while the GUI thread may write it. Reads and writes are
// relaxed: nothing else is published through it. Unlike std::atomic it copies, so records
// of such values keep their member-wise copy.
template <class T>
class RelaxedAtomic
{
public:
    constexpr RelaxedAtomic(T value = T()) noexcept : m_value(value) {}
    RelaxedAtomic(const RelaxedAtomic& other) noexcept : m_value(other.load()) {}
    RelaxedAtomic& operator=(const RelaxedAtomic& other) noexcept
    {
        store(other.load());
        return *this;
    }
    RelaxedAtomic& operator=(T value) noexcept
    {
        store(value);
        return *this;
    }

    T load(std::memory_order order = std::memory_order_relaxed) const noexcept { return m_value.load(order); }
    void store(T value, std::memory_order order = std::memory_order_relaxed) noexcept { m_value.store(value, order); }
    operator T() const noexcept { return load(); }

private:
    std::atomic<T> m_value;
};
