#include "managed/game/services/ItemStatTables.h"

#include <algorithm>

#include "Platform/Pravix/Heap.h"

namespace Game
{
namespace
{
struct Row
{
    int32_t kind;
    int32_t values[8];
};

// Rows in the order they were added: table B adds kind 13 before kind 12.
constexpr Row kRowsA[] = {
    {0, {5, 10, 12, 14, 16, 18, 20, 22}},  {2, {3, 6, 10, 15, 21, 21, 21, 21}}, {3, {2, 4, 4, 4, 4, 4, 4, 4}},
    {4, {12, 15, 25, 35, 45, 45, 45, 45}}, {5, {5, 7, 7, 7, 7, 7, 7, 7}},       {6, {3, 5, 5, 5, 5, 5, 5, 5}},
    {7, {4, 6, 6, 6, 6, 6, 6, 6}},         {8, {3, 6, 6, 6, 6, 6, 6, 6}},       {11, {4, 4, 4, 4, 4, 4, 4, 4}},
    {12, {1, 2, 2, 2, 2, 2, 2, 2}},        {14, {1, 2, 2, 2, 2, 2, 2, 2}},
};
constexpr Row kRowsB[] = {
    {0, {6, 12, 14, 16, 18, 20, 22, 24}}, {1, {16, 20, 20, 20, 20, 20, 20, 20}}, {2, {2, 4, 8, 12, 15, 15, 15, 15}},
    {3, {1, 3, 3, 4, 4, 4, 4, 4}},        {4, {12, 15, 25, 35, 45, 45, 45, 45}}, {5, {6, 8, 8, 8, 8, 8, 8, 8}},
    {6, {4, 6, 6, 6, 6, 6, 6, 6}},        {7, {5, 7, 7, 7, 7, 7, 7, 7}},         {8, {3, 6, 6, 6, 6, 6, 6, 6}},
    {9, {1, 1, 1, 1, 1, 1, 1, 1}},        {13, {1, 2, 2, 2, 2, 2, 2, 2}},        {12, {1, 2, 2, 2, 2, 2, 2, 2}},
    {14, {1, 2, 2, 2, 2, 2, 2, 2}},
};

template <size_t N> ItemStatTables::Table* Build(const Row (&rows)[N])
{
    auto* table = pravix::NewObject<ItemStatTables::Table>();
    for (const Row& row : rows)
    {
        auto* values = pravix::NewObject<pravix::List<int32_t>>();
        for (int32_t value : row.values)
            values->Add(value);
        table->Add(row.kind, values);
    }
    return table;
}

// The field each kind raises: a points field by the value, a fraction field by its hundredths, or by the
// whole value where marked. Kinds not listed raise nothing.
struct StatKindField
{
    int32_t kind;
    int32_t StatBlock::*points;
    float StatBlock::*fraction;
    bool wholeFraction;
};

constexpr StatKindField kStatKindFields[] = {
    {0, &StatBlock::pointsA, nullptr, false},  {1, nullptr, &StatBlock::actionPower, false},
    {2, &StatBlock::pointsC, nullptr, false},  {4, &StatBlock::pointsB, nullptr, false},
    {5, nullptr, &StatBlock::rateB, false},    {6, nullptr, &StatBlock::rateC, false},
    {7, nullptr, &StatBlock::rateA, false},    {8, &StatBlock::pointsD, nullptr, false},
    {11, &StatBlock::pointsH, nullptr, false}, {12, nullptr, &StatBlock::extra07, true},
    {13, nullptr, &StatBlock::extra10, true},  {14, nullptr, &StatBlock::extra06, true},
};

void AddKindValue(StatBlock* block, int32_t kind, int32_t value)
{
    for (const StatKindField& field : kStatKindFields)
    {
        if (field.kind != kind)
            continue;
        if (field.points != nullptr)
            block->*field.points += value;
        else
            block->*field.fraction +=
                field.wholeFraction ? static_cast<float>(value) : static_cast<float>(value) / 100.0f;
        return;
    }
}
} // namespace

ItemStatTables::Table* ItemStatTables::GetTableA()
{
    if (s_TableA.Get() == nullptr)
        s_TableA = Build(kRowsA);
    return s_TableA;
}

ItemStatTables::Table* ItemStatTables::GetTableB()
{
    if (s_TableB.Get() == nullptr)
        s_TableB = Build(kRowsB);
    return s_TableB;
}

StatBlock* ItemStatTables::BuildStats(pravix::List<int32_t>* kinds, bool useTableB, int32_t startLevel)
{
    auto* block = pravix::NewObject<StatBlock>();
    Table* table = useTableB ? GetTableB() : GetTableA();
    int32_t level = startLevel;
    for (int32_t i = 0; i < kinds->Count(); i++, level++)
    {
        const int32_t kind = (*kinds)[i];
        pravix::Ref<pravix::List<int32_t>> row;
        if (table->TryGetValue(kind, row))
            AddKindValue(block, kind, (*row)[std::min(level, row->Count() - 1)]);
    }
    return block;
}
} // namespace Game
