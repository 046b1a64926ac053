"""Emulated 32-bit float arithmetic shared by the golden-table scripts: every operation rounds its
exact result to the nearest single-precision value, as the C++ code computes without contraction."""
import math
import struct


def f32(x):
    if math.isnan(x) or math.isinf(x):
        return x
    return struct.unpack('<f', struct.pack('<f', x))[0]


def bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def sbits(x):
    b = bits(x)
    return b - (1 << 32) if b >= 1 << 31 else b


def add(a, b): return f32(a + b)
def sub(a, b): return f32(a - b)
def mul(a, b): return f32(a * b)
def div(a, b): return f32(a / b)
def sqrt(a): return f32(math.sqrt(a))


def wrap32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v
