#pragma once
#include <memory>

#include "Platform/Enlighten/CpuWorker.h"
#include "Platform/Enlighten/GeoGuid.h"

namespace Enlighten
{
// One step of the solver's worker. A queued command is copied whole into the worker's buffer, so a
// command holds its arguments by value.
class Command
{
public:
    virtual ~Command() = default;
    virtual void Execute(CpuWorker& worker) const = 0;
    virtual std::unique_ptr<Command> Clone() const = 0;
};

// Sets one parameter of the system or probe set that has the GUID, through the setter; dropped when
// the worker holds no such object.
template <class Target, class Value> class SetParameterCommand : public Command
{
public:
    using Setter = void (*)(Target& target, const Value& value);

    SetParameterCommand(const Geo::GeoGuid& target, Setter setter, const Value& value)
        : m_Target(target), m_Value(value), m_Setter(setter)
    {
    }

    void Execute(CpuWorker& worker) const override
    {
        if (Target* target = worker.Find<Target>(m_Target))
        {
            const Value copy = m_Value;
            m_Setter(*target, copy);
        }
    }
    std::unique_ptr<Command> Clone() const override { return std::make_unique<SetParameterCommand>(*this); }

private:
    Geo::GeoGuid m_Target;
    Value m_Value;
    Setter m_Setter;
};
} // namespace Enlighten
