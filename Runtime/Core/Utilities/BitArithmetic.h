#pragma once

// The 32-bit words that hold a set of bits.
inline int BitWordCount(int bitCount)
{
    return (bitCount + 31) / 32;
}

inline int AllOnes()
{
    return -1;
}

inline int BitwiseNot(int x)
{
    return ~x;
}
