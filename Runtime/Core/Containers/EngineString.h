#pragma once
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "Runtime/Core/Containers/LabelledStlAllocator.h"

// The engine's standard-interface character string, counted under the allocator's memory label.
// Memory accounting relies on its exact layout rules, which the host library's string does not give:
// up to 22 characters live in the object itself; a longer string owns a buffer of the length plus 16
// with the low four bits cleared, and growth takes at least twice the old capacity. A failed
// allocation (already reported by the memory manager) leaves the string as it was. Lengths beyond
// max_size() raise std::length_error and positions beyond the end std::out_of_range, as the standard
// string does. Not synchronised.
template <class Allocator> class EngineBasicString
{
public:
    using traits_type = std::char_traits<char>;
    using value_type = char;
    using allocator_type = Allocator;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using reference = char&;
    using const_reference = const char&;
    using pointer = char*;
    using const_pointer = const char*;
    using iterator = char*;
    using const_iterator = const char*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    static constexpr size_type npos = static_cast<size_type>(-1);
    static constexpr size_type kInlineCapacity = 22;

    EngineBasicString() noexcept { SetInlineEmpty(); }
    EngineBasicString(const char* text) : EngineBasicString(text, traits_type::length(text)) {}
    EngineBasicString(const char* text, size_type length)
    {
        SetInlineEmpty();
        if (length > kInlineCapacity && !Reallocate(Recommend(CheckedLength(length))))
            return;
        CopyIn(text, length);
    }
    EngineBasicString(size_type count, char ch)
    {
        SetInlineEmpty();
        append(count, ch);
    }
    explicit EngineBasicString(std::string_view text) : EngineBasicString(text.data(), text.size()) {}
    template <std::input_iterator It> EngineBasicString(It first, It last)
    {
        SetInlineEmpty();
        for (; first != last; ++first)
            push_back(*first);
    }
    EngineBasicString(const EngineBasicString& other) : EngineBasicString(other.data(), other.size()) {}
    EngineBasicString(EngineBasicString&& other) noexcept { TakeFrom(other); }
    ~EngineBasicString() { FreeHeap(); }

    EngineBasicString& operator=(const EngineBasicString& other)
    {
        if (this != &other)
            assign(other.data(), other.size());
        return *this;
    }
    EngineBasicString& operator=(EngineBasicString&& other) noexcept
    {
        if (this != &other)
        {
            FreeHeap();
            TakeFrom(other);
        }
        return *this;
    }
    EngineBasicString& operator=(const char* text) { return assign(text); }
    EngineBasicString& operator=(std::string_view text) { return assign(text); }
    EngineBasicString& operator=(char ch) { return assign(&ch, 1); }

    EngineBasicString& assign(const char* text, size_type length)
    {
        if (length <= capacity())
        {
            // The text may be a part of this string: move, never copy.
            traits_type::move(m_Data, text, length);
            SetSize(length);
            return *this;
        }
        ReplaceByGrowing(0, m_Size, text, length, GrownCapacity(CheckedLength(length)));
        return *this;
    }
    EngineBasicString& assign(const char* text) { return assign(text, traits_type::length(text)); }
    EngineBasicString& assign(std::string_view text) { return assign(text.data(), text.size()); }
    EngineBasicString& assign(const EngineBasicString& other) { return *this = other; }
    EngineBasicString& assign(size_type count, char ch)
    {
        clear();
        return append(count, ch);
    }

    EngineBasicString& append(const char* text, size_type length) { return replace(m_Size, 0, text, length); }
    EngineBasicString& append(const char* text) { return append(text, traits_type::length(text)); }
    EngineBasicString& append(std::string_view text) { return append(text.data(), text.size()); }
    EngineBasicString& append(const EngineBasicString& other) { return append(other.data(), other.size()); }
    EngineBasicString& append(size_type count, char ch)
    {
        const size_type oldSize = m_Size;
        if (!MakeRoom(oldSize, 0, count))
            return *this;
        traits_type::assign(m_Data + oldSize, count, ch);
        return *this;
    }
    EngineBasicString& operator+=(const EngineBasicString& other) { return append(other); }
    EngineBasicString& operator+=(const char* text) { return append(text); }
    EngineBasicString& operator+=(std::string_view text) { return append(text); }
    EngineBasicString& operator+=(char ch)
    {
        push_back(ch);
        return *this;
    }
    void push_back(char ch) { append(1, ch); }
    void pop_back() { SetSize(m_Size - 1); }

    EngineBasicString& insert(size_type pos, const char* text, size_type length)
    {
        return replace(pos, 0, text, length);
    }
    EngineBasicString& insert(size_type pos, const char* text) { return insert(pos, text, traits_type::length(text)); }
    EngineBasicString& insert(size_type pos, std::string_view text) { return insert(pos, text.data(), text.size()); }
    EngineBasicString& insert(size_type pos, size_type count, char ch)
    {
        CheckPosition(pos);
        if (MakeRoom(pos, 0, count))
            traits_type::assign(m_Data + pos, count, ch);
        return *this;
    }
    EngineBasicString& erase(size_type pos = 0, size_type count = npos)
    {
        CheckPosition(pos);
        count = std::min(count, m_Size - pos);
        traits_type::move(m_Data + pos, m_Data + pos + count, m_Size - pos - count);
        SetSize(m_Size - count);
        return *this;
    }
    EngineBasicString& replace(size_type pos, size_type count, const char* text, size_type length)
    {
        CheckPosition(pos);
        count = std::min(count, m_Size - pos);
        if (length > max_size() - (m_Size - count))
            throw std::length_error("EngineString length beyond max_size");
        const size_type newSize = m_Size - count + length;
        if (newSize > capacity())
        {
            ReplaceByGrowing(pos, count, text, length, GrownCapacity(newSize));
            return *this;
        }
        if (std::greater_equal<const char*>()(text, m_Data) && std::less_equal<const char*>()(text, m_Data + m_Size))
        {
            // Shifting the tail would move the source under our feet: work from a copy of it.
            const EngineBasicString copy(text, length);
            if (copy.size() == length)
                return replace(pos, count, copy.data(), length);
            return *this;
        }
        MakeRoom(pos, count, length);
        traits_type::copy(m_Data + pos, text, length);
        return *this;
    }
    EngineBasicString& replace(size_type pos, size_type count, std::string_view text)
    {
        return replace(pos, count, text.data(), text.size());
    }

    void resize(size_type size, char ch = '\0')
    {
        if (size > m_Size)
            append(size - m_Size, ch);
        else
            SetSize(size);
    }
    // An exact request: the buffer becomes just large enough, without the doubling of growth.
    void reserve(size_type requested)
    {
        if (requested > capacity())
            Reallocate(Recommend(CheckedLength(requested)));
    }
    void clear() noexcept { SetSize(0); }

    const char* c_str() const noexcept { return m_Data; }
    const char* data() const noexcept { return m_Data; }
    char* data() noexcept { return m_Data; }
    size_type size() const noexcept { return m_Size; }
    size_type length() const noexcept { return m_Size; }
    bool empty() const noexcept { return m_Size == 0; }
    size_type capacity() const noexcept { return IsInline() ? kInlineCapacity : m_Capacity; }
    // The allocator's limit less the 16 bytes that rounding buffers to multiples of 16 may need.
    static size_type max_size() noexcept { return Allocator().max_size() - 16; }
    allocator_type get_allocator() const noexcept { return Allocator(); }

    char& operator[](size_type index) noexcept { return m_Data[index]; }
    const char& operator[](size_type index) const noexcept { return m_Data[index]; }
    char& front() noexcept { return m_Data[0]; }
    const char& front() const noexcept { return m_Data[0]; }
    char& back() noexcept { return m_Data[m_Size - 1]; }
    const char& back() const noexcept { return m_Data[m_Size - 1]; }

    iterator begin() noexcept { return m_Data; }
    iterator end() noexcept { return m_Data + m_Size; }
    const_iterator begin() const noexcept { return m_Data; }
    const_iterator end() const noexcept { return m_Data + m_Size; }
    const_iterator cbegin() const noexcept { return m_Data; }
    const_iterator cend() const noexcept { return m_Data + m_Size; }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    operator std::string_view() const noexcept { return std::string_view(m_Data, m_Size); }

    size_type find(std::string_view text, size_type pos = 0) const noexcept { return View().find(text, pos); }
    size_type find(char ch, size_type pos = 0) const noexcept { return View().find(ch, pos); }
    size_type rfind(std::string_view text, size_type pos = npos) const noexcept { return View().rfind(text, pos); }
    size_type rfind(char ch, size_type pos = npos) const noexcept { return View().rfind(ch, pos); }
    size_type find_first_of(std::string_view set, size_type pos = 0) const noexcept
    {
        return View().find_first_of(set, pos);
    }
    size_type find_first_of(char ch, size_type pos = 0) const noexcept { return View().find_first_of(ch, pos); }
    size_type find_last_of(std::string_view set, size_type pos = npos) const noexcept
    {
        return View().find_last_of(set, pos);
    }
    size_type find_last_of(char ch, size_type pos = npos) const noexcept { return View().find_last_of(ch, pos); }
    size_type find_first_not_of(std::string_view set, size_type pos = 0) const noexcept
    {
        return View().find_first_not_of(set, pos);
    }
    size_type find_first_not_of(char ch, size_type pos = 0) const noexcept { return View().find_first_not_of(ch, pos); }
    size_type find_last_not_of(std::string_view set, size_type pos = npos) const noexcept
    {
        return View().find_last_not_of(set, pos);
    }
    size_type find_last_not_of(char ch, size_type pos = npos) const noexcept
    {
        return View().find_last_not_of(ch, pos);
    }

    EngineBasicString substr(size_type pos = 0, size_type count = npos) const
    {
        CheckPosition(pos);
        return EngineBasicString(m_Data + pos, std::min(count, m_Size - pos));
    }
    int compare(std::string_view text) const noexcept { return View().compare(text); }
    bool starts_with(std::string_view text) const noexcept { return View().starts_with(text); }
    bool starts_with(char ch) const noexcept { return View().starts_with(ch); }
    bool ends_with(std::string_view text) const noexcept { return View().ends_with(text); }
    bool ends_with(char ch) const noexcept { return View().ends_with(ch); }

    void swap(EngineBasicString& other) noexcept
    {
        EngineBasicString held(static_cast<EngineBasicString&&>(other));
        other = static_cast<EngineBasicString&&>(*this);
        *this = static_cast<EngineBasicString&&>(held);
    }

    friend bool operator==(const EngineBasicString& a, const EngineBasicString& b) noexcept
    {
        return a.View() == b.View();
    }
    friend bool operator==(const EngineBasicString& a, const char* b) noexcept
    {
        return a.View() == std::string_view(b);
    }
    friend bool operator==(const EngineBasicString& a, std::string_view b) noexcept { return a.View() == b; }
    friend std::strong_ordering operator<=>(const EngineBasicString& a, const EngineBasicString& b) noexcept
    {
        return a.View() <=> b.View();
    }
    friend std::strong_ordering operator<=>(const EngineBasicString& a, const char* b) noexcept
    {
        return a.View() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const EngineBasicString& a, std::string_view b) noexcept
    {
        return a.View() <=> b;
    }

    friend EngineBasicString operator+(const EngineBasicString& a, const EngineBasicString& b) { return Concat(a, b); }
    friend EngineBasicString operator+(const EngineBasicString& a, const char* b) { return Concat(a, b); }
    friend EngineBasicString operator+(const char* a, const EngineBasicString& b) { return Concat(a, b); }
    friend EngineBasicString operator+(const EngineBasicString& a, char b)
    {
        return Concat(a, std::string_view(&b, 1));
    }
    friend EngineBasicString operator+(EngineBasicString&& a, const EngineBasicString& b)
    {
        return static_cast<EngineBasicString&&>(a.append(b));
    }
    friend EngineBasicString operator+(EngineBasicString&& a, const char* b)
    {
        return static_cast<EngineBasicString&&>(a.append(b));
    }
    friend EngineBasicString operator+(EngineBasicString&& a, char b)
    {
        return static_cast<EngineBasicString&&>(a += b);
    }

    friend std::ostream& operator<<(std::ostream& stream, const EngineBasicString& text)
    {
        return stream << text.View();
    }

private:
    bool IsInline() const noexcept { return m_Data == m_Inline; }
    std::string_view View() const noexcept { return std::string_view(m_Data, m_Size); }

    void SetInlineEmpty() noexcept
    {
        m_Data = m_Inline;
        m_Size = 0;
        m_Inline[0] = '\0';
    }
    void SetSize(size_type size) noexcept
    {
        m_Size = size;
        m_Data[size] = '\0';
    }
    void CopyIn(const char* text, size_type length) noexcept
    {
        traits_type::copy(m_Data, text, length);
        SetSize(length);
    }
    void FreeHeap() noexcept
    {
        if (!IsInline())
            Allocator().deallocate(m_Data, m_Capacity + 1);
    }
    void TakeFrom(EngineBasicString& other) noexcept
    {
        if (other.IsInline())
        {
            m_Data = m_Inline;
            std::memcpy(m_Inline, other.m_Inline, sizeof(m_Inline));
        }
        else
        {
            m_Data = other.m_Data;
            m_Capacity = other.m_Capacity;
        }
        m_Size = other.m_Size;
        other.SetInlineEmpty();
    }

    static size_type CheckedLength(size_type length)
    {
        if (length > max_size())
            throw std::length_error("EngineString length beyond max_size");
        return length;
    }
    // Capacity of a heap buffer for the length: the buffer is a whole number of 16-byte units.
    static size_type Recommend(size_type length) noexcept
    {
        return length <= kInlineCapacity ? kInlineCapacity : ((length + 16) & ~size_type(15)) - 1;
    }
    size_type GrownCapacity(size_type needed) const noexcept
    {
        return Recommend(std::max(needed, std::min(2 * capacity(), max_size())));
    }

    bool Reallocate(size_type newCapacity)
    {
        char* buffer = Allocator().allocate(newCapacity + 1);
        if (buffer == nullptr)
            return false;
        traits_type::copy(buffer, m_Data, m_Size + 1);
        FreeHeap();
        m_Data = buffer;
        m_Capacity = newCapacity;
        return true;
    }
    // Builds the result in a new buffer while the old one, which may hold the text, is still alive.
    void ReplaceByGrowing(size_type pos, size_type count, const char* text, size_type length, size_type newCapacity)
    {
        char* buffer = Allocator().allocate(newCapacity + 1);
        if (buffer == nullptr)
            return;
        const size_type tail = m_Size - pos - count;
        traits_type::copy(buffer, m_Data, pos);
        traits_type::copy(buffer + pos, text, length);
        traits_type::copy(buffer + pos + length, m_Data + pos + count, tail);
        FreeHeap();
        m_Data = buffer;
        m_Capacity = newCapacity;
        SetSize(pos + length + tail);
    }
    // Opens a gap of `length` characters at pos in place of `count` characters; false when the buffer
    // could not grow.
    bool MakeRoom(size_type pos, size_type count, size_type length)
    {
        if (length > max_size() - (m_Size - count))
            throw std::length_error("EngineString length beyond max_size");
        const size_type newSize = m_Size - count + length;
        if (newSize > capacity() && !Reallocate(GrownCapacity(newSize)))
            return false;
        traits_type::move(m_Data + pos + length, m_Data + pos + count, m_Size - pos - count);
        SetSize(newSize);
        return true;
    }
    void CheckPosition(size_type pos) const
    {
        if (pos > m_Size)
            throw std::out_of_range("EngineString position beyond the end");
    }

    static EngineBasicString Concat(std::string_view a, std::string_view b)
    {
        EngineBasicString result;
        result.reserve(a.size() + b.size());
        result.append(a).append(b);
        return result;
    }

    char* m_Data;
    size_type m_Size;
    union
    {
        size_type m_Capacity;
        char m_Inline[kInlineCapacity + 1];
    };
};

namespace std
{
template <class Allocator> struct hash<EngineBasicString<Allocator>>
{
    size_t operator()(const EngineBasicString<Allocator>& text) const noexcept { return hash<string_view>()(text); }
};
} // namespace std

// The string of engine interfaces, paths, log texts and serialized names.
using EngineString = EngineBasicString<LabelledStlAllocator<char, kMemString>>;
// For strings that live only during one operation; served by the calling thread's temp stack.
using TempString = EngineBasicString<LabelledStlAllocator<char, kMemTempAlloc>>;
