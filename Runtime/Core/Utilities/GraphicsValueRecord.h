#pragma once
#include <cstdint>

// Values the graphics devices append to the parameters of the application delegate's present
// callback. Nothing in the engine writes them; they start at zero.
struct GraphicsValueRecord
{
    uint64_t values[7];
    uint32_t value;
};

GraphicsValueRecord& GetGraphicsValueRecord();
