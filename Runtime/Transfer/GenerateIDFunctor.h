#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// Decides what a visited reference becomes: the remapping, collecting and unused-object passes each
// derive their own.
class GenerateIDFunctor
{
public:
    virtual ~GenerateIDFunctor() = default;
    virtual int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) = 0;
};

// Maps ids through (old id, new id) pairs sorted by old id; ids not in the table stay as they are.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    using RemapTable = std::vector<std::pair<int32_t, int32_t>>;

    explicit RemapFunctorTempRemapTable(const RemapTable& table) : m_Table(&table) {}
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) override;

private:
    const RemapTable* m_Table;
};
