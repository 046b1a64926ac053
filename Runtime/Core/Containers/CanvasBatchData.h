#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Core/Services/GeometryJobService.h"

// The render data of a canvas's last batch build; the canvas module supplies the record types.
// Release drops all of it at once on the main thread: references that the render thread still holds
// keep their objects alive until it drops them.
template <class BatchRecord, class BatchData> struct CanvasBatchData
{
    dynamic_array<BatchRecord> batches;
    dynamic_array<BatchData> batchData;
    // Each holds one reference; freed under the Shader label by the last holder.
    dynamic_array<ThreadSharedObject*> renderObjects;
    int32_t batchCount = 0;
    // Each holds one reference or is null; freed under the Geometry label by the last holder.
    ThreadSharedObject* geometry[2] = {nullptr, nullptr};
    uint64_t geometryValue = 0;
    uint32_t geometryJob = 0;

    void Release()
    {
        if (GeometryJobService* jobs = GetGeometryJobService())
            jobs->EndGeometryJob(geometryJob);
        for (ThreadSharedObject* object : renderObjects)
            object->DropReference(kMemShader);
        for (ThreadSharedObject*& shared : geometry)
        {
            if (shared != nullptr)
                shared->DropReference(kMemGeometry);
            shared = nullptr;
        }
        batches.release();
        batchData.release();
        renderObjects.release();
        batchCount = 0;
        geometryValue = 0;
        geometryJob = 0;
    }
};
