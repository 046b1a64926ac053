#pragma once

namespace physx
{
// A unit of work handed to the dispatcher, which calls Run and then Release on the same thread.
class BaseTask
{
public:
    virtual ~BaseTask() = default;
    virtual void Run() = 0;
    virtual const char* GetName() const = 0;
    virtual void Release() = 0;
};
} // namespace physx
