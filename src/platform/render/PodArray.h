#pragma once
#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

namespace skew {

// A growable array of plain values that leaves new elements unwritten. Frame geometry is
// rebuilt every frame and filled at once after it grows, so the zero fill std::vector does
// on resize would be a wasted pass over megabytes.
template <class T>
class PodArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    T* Data() { return m_data.get(); }
    const T* Data() const { return m_data.get(); }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    std::span<const T> View() const { return {m_data.get(), m_size}; }

    void Clear() { m_size = 0; }
    // Grows (or shrinks) to n elements; elements past the old size are left unwritten.
    void Resize(size_t n) {
        if (n > m_capacity) Reserve(std::max(n, m_capacity * 2));
        m_size = n;
    }
    // Appends n unwritten elements and returns the first.
    T* Grow(size_t n) {
        const size_t at = m_size;
        Resize(m_size + n);
        return m_data.get() + at;
    }
    void Push(const T& value) { *Grow(1) = value; }

private:
    void Reserve(size_t capacity) {
        std::unique_ptr<T[]> larger(new T[capacity]);  // left unwritten, as T is plain data
        if (m_size) std::memcpy(larger.get(), m_data.get(), m_size * sizeof(T));
        m_data = std::move(larger);
        m_capacity = capacity;
    }

    std::unique_ptr<T[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

}  // namespace skew
