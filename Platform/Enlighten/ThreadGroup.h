#pragma once
#include <cstdint>

namespace Enlighten
{
// A share of the solver's work; Step does a piece of it and answers whether any is left.
class TaskContext
{
public:
    virtual ~TaskContext() = default;
    virtual bool Step(uint32_t argument) = 0;
};

// Asked between steps whether a task should end early.
class TaskStopQuery
{
public:
    virtual ~TaskStopQuery() = default;
    virtual bool ShouldStop() const = 0;
};

struct ThreadGroupTask
{
    TaskContext* m_Context;
    // Null: the task runs until no work is left.
    const TaskStopQuery* m_Stop;
    uint32_t m_Argument;
};

// Runs a task to its end: steps while work is left and the stop query, if any, does not say stop.
inline void RunThreadGroupTask(const ThreadGroupTask& task)
{
    while (task.m_Context->Step(task.m_Argument) && (task.m_Stop == nullptr || !task.m_Stop->ShouldStop()))
    {
    }
}

// The threads the solver spreads its work over, supplied by the host.
class IThreadGroup
{
public:
    // Destroys the group.
    virtual void Release() = 0;
    virtual ~IThreadGroup() = default;
    // Starts the group's threads, replacing any that run.
    virtual void Launch() = 0;
    // Ends every thread; a thread waiting for work ends without running a task.
    virtual void Shutdown() = 0;
    virtual int GetNumThreads() const = 0;
    // Gives thread i the task at index i and returns when every thread has finished its task. One call
    // at a time.
    virtual void Execute(ThreadGroupTask* tasks) = 0;
};
} // namespace Enlighten
