#pragma once
#include <cstdint>

#include "Platform/PhysX/Allocator.h"

namespace physx
{
// Samples of a height field, row-major, rows along x and columns along z.
struct HeightFieldDesc
{
    uint32_t nbRows = 0;
    uint32_t nbColumns = 0;
    const int16_t* samples = nullptr;
    uint32_t sampleStride = sizeof(int16_t);
};

class HeightField
{
public:
    HeightField(uint32_t rows, uint32_t columns, Vector<int16_t> heights);
    HeightField(const HeightField&) = delete;
    HeightField& operator=(const HeightField&) = delete;
    void Release();

    uint32_t GetNbRows() const { return m_Rows; }
    uint32_t GetNbColumns() const { return m_Columns; }
    int16_t GetHeight(uint32_t row, uint32_t column) const { return m_Heights[row * m_Columns + column]; }
    int16_t GetMinHeight() const { return m_MinHeight; }
    int16_t GetMaxHeight() const { return m_MaxHeight; }

private:
    uint32_t m_Rows;
    uint32_t m_Columns;
    Vector<int16_t> m_Heights;
    int16_t m_MinHeight = 0;
    int16_t m_MaxHeight = 0;
};
} // namespace physx
