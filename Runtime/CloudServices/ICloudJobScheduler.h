#pragma once

namespace TessalyEngine::CloudWebService
{
// What the cloud classes see of their handler's background thread: jobs are a function and one data
// pointer, which the scheduler neither copies nor owns.
class ICloudJobScheduler
{
public:
    using JobFunction = void (*)(void* data);

    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    virtual bool Schedule(JobFunction job, void* data) = 0;
    virtual ~ICloudJobScheduler() = default;
};
} // namespace TessalyEngine::CloudWebService
