#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Float-to-half by table, indexed by the float's biased exponent: the half is
// base[exponent] + (mantissa >> shift) with the sign added apart. The mantissa is truncated, values
// below 2^-24 flush to zero and values from 65536 up become infinity.
struct HalfPrecisionTables
{
    std::array<uint16_t, 256> base;
    std::array<uint8_t, 256> shift;
};

// Built at compile time, so it is ready before any static initialiser that converts.
extern const HalfPrecisionTables kHalfPrecisionTables;

uint16_t FloatToHalfByTable(float value);

// The halves FloatToHalfByTable gives, for a run of floats: eight at a time by the processor's
// conversion where it has F16C (asked once), else by SSE2 arithmetic; the few left over, and groups
// holding a NaN, by table.
void FloatsToHalvesByTable(const float* from, uint16_t* to, size_t count);

// The two bodies FloatsToHalvesByTable chooses from, each giving its halves: SSE2, on every x86-64
// processor, and F16C, only where ProcessorHasF16c().
void FloatsToHalvesByTableSse2(const float* from, uint16_t* to, size_t count);
void FloatsToHalvesByTableF16c(const float* from, uint16_t* to, size_t count);
// True where the processor has F16C and the system saves the AVX registers; asked of cpuid once.
bool ProcessorHasF16c();
