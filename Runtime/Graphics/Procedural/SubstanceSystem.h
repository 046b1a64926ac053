#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterialData.h"
#include "Runtime/Graphics/Procedural/SubstanceCommand.h"

namespace substance
{
struct EngineContext;
}
class ProceduralMaterial;

// Turns procedural materials into the pixels of their textures through the procedural-texture kit.
// The main thread posts commands to a worker thread that links and computes; the worker posts results
// back, which Update applies. One per process, or none when the game has no procedural materials.
//
// Threads: the pending worker list and everything named "main" belong to the main thread; the worker
// list, the pending-link vector and the computation state to the worker between a hand-over and the
// clearing of the busy word. The main-thread list is touched only under its lock.
class SubstanceSystem
{
public:
    enum CommandList
    {
        kPendingWorkerList,
        kMainThreadList,
    };

    struct Progress
    {
        float* value = nullptr;
        float scale = 1.0f;
        float done = 0.0f;
        float total = 0.0f;
    };

    enum ProcessorUsage : int32_t
    {
        kProcessorUsageOneCore = 1,
        kProcessorUsageHalfCores = 2,
        kProcessorUsageAllCores = 3,
    };

    SubstanceSystem();
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    // Main thread.
    void Update(bool suppressAnimation);
    bool IsBusy() const;
    void WaitForCompletion(Progress* progress = nullptr);
    void QueueSubstance(ProceduralMaterial& material, bool trim);
    // True when a link job for the material is already posted.
    bool QueueForLinking(ProceduralMaterial& material);
    void AddAnimatedMaterial(ProceduralMaterial& material);
    void RemoveAnimatedMaterial(int32_t materialInstanceID);
    void ReleaseHandle(substance::Handle* handle);
    void ReleaseInputImages(substance::Handle* handle);
    void RemoveHandleUser(substance::Handle* handle, int32_t materialInstanceID);
    void ForgetHandle(substance::Handle* handle);
    void ServiceTextureInputRequest();
    void SetProcessorUsage(ProcessorUsage usage) { m_ProcessorUsage = usage; }

    // Either thread.
    void PostCommand(CommandList list, const SubstanceCommand& command);
    // The worker holds the lock when it posts a job's commands together.
    void PostToMainThread(const SubstanceCommand& command, bool locked);
    void LockMainThreadList();
    void UnlockMainThreadList();

    // Worker.
    void ApplyMemoryBudget(SubstanceLinkedData& linkedData, bool active, bool raiseLevel);
    void ActivateLinkedData(SubstanceLinkedData& linkedData);
    void ClearActiveLinkedData(SubstanceLinkedData* linkedData);
    substance::EngineContext* GetEngineContext() const { return m_EngineContext; }
    bool IsReady() const { return m_Ready.load() > 0; }

    // The budget table: bytes of a budget level.
    static uint64_t BudgetBytes(int32_t level, bool active);

    // The output cache's hand-over: decoded outputs become the computation results.
    void ReplaceComputationResults(std::map<int32_t, SubstanceTextureResult> results);

    // For tests: counts and the pending worker list as it stands.
    int32_t PendingOutputs() const { return m_PendingOutputs.load(); }
    int32_t PendingFences() const { return m_PendingFences.load(); }
    const std::vector<SubstanceCommand>& GetPendingWorkerList() const { return m_PendingWorkerList; }
    size_t ResultBatchCount() const { return m_ResultBatches.size(); }

private:
    friend class SubstanceWorker;

    static void* WorkerMain(void* system);
    void ProcessCommands(std::vector<SubstanceCommand>& list);
    void Execute(const SubstanceCommand& command);
    void LinkPendingJobs();
    void ApplyJobToMaterial(ProceduralMaterialData* job);
    void DisposeJob(ProceduralMaterialData* job);
    void ApplyResultBatches();
    void UpdateAnimations();
    void ReportError(const SubstanceCommand& command);
    void DecrementPendingGenerations(int32_t materialInstanceID);
    void ComputeJob(ProceduralMaterialData* job);
    bool GenerateOutputs(ProceduralMaterialData& job);
    enum PushPass
    {
        kNormalPass,
        kHintPass,
    };
    void PushInputs(ProceduralMaterialData& job, bool& changed, PushPass pass, std::set<uint32_t>& regenerate);
    void PushOutputs(ProceduralMaterialData& job, bool& changed, PushPass pass, std::set<uint32_t>& regenerate,
                     const std::set<uint32_t>& loaded);
    void PostError(const char* text, uint32_t code);
    ProceduralMaterialData* CaptureJob(ProceduralMaterial& material) const;

    // The texture-input request: raised by the worker, which waits until the main thread filled it.
    friend struct SubstanceKitCallbacks;
    void RequestTextureInput(ProceduralImageInput& input);
    void OnOutputComputed(uint32_t outputUID, const SubstanceTextureResult& result);

    substance::EngineContext* m_EngineContext = nullptr;
    std::vector<SubstanceCommand> m_PendingWorkerList;
    std::vector<SubstanceCommand> m_WorkerList;
    std::vector<SubstanceCommand> m_MainThreadList;
    std::atomic<int32_t> m_MainThreadListLock{0};
    std::atomic<int32_t> m_MainThreadListWaiter{0};
    std::atomic<int32_t> m_PendingCommands{0};
    std::atomic<int32_t> m_WorkerBusy{0};
    Semaphore m_WorkSemaphore;
    // Woken when the main-thread list lock is released while the worker waits for it.
    Semaphore m_LockSemaphore;
    // Woken when a texture-input request was serviced; apart from the lock's, so that a release of
    // the lock never wakes a worker whose image is not filled yet.
    Semaphore m_TextureInputSemaphore;
    std::atomic<int32_t> m_PendingLinks{0};
    std::vector<ProceduralMaterialData*> m_PendingLinkJobs;
    ProceduralMaterialData* m_CurrentJob = nullptr;
    std::map<int32_t, SubstanceTextureResult> m_ComputationResults;
    std::map<uint32_t, ProceduralOutputDesc> m_OutputLookup;
    struct TextureResult
    {
        int32_t textureInstanceID;
        SubstanceTextureResult result;
    };
    std::map<int32_t, std::vector<TextureResult>> m_ResultBatches;
    std::atomic<int32_t> m_PendingOutputs{0};
    std::atomic<int32_t> m_PendingFences{0};
    std::atomic<int32_t> m_Ready{0};
    // The texture-input request.
    int32_t m_RequestMaterialID = 0;
    int32_t m_RequestTextureID = 0;
    ProceduralImageInput* m_RequestImage = nullptr;
    std::atomic<int32_t> m_RequestWord{0};
    std::atomic<int32_t> m_RequestServiced{0};
    std::atomic<SubstanceLinkedData*> m_ActiveLinkedData{nullptr};
    ProcessorUsage m_ProcessorUsage = kProcessorUsageAllCores;
    // The last reference to linked data may drop on the worker, which then forgets its handle.
    std::mutex m_HandleUsersMutex;
    std::map<substance::Handle*, std::set<int32_t>> m_HandleUsers;
    std::vector<int32_t> m_AnimatedMaterials;
    bool m_Waiting = false;
    std::atomic<bool> m_Quit{false};
    EngineThread m_Worker;
};

// Null when the game uses no procedural materials.
SubstanceSystem* SubstanceSystemInstance();
// Made before the first procedural material; destroyed at the module's clean-up.
void CreateSubstanceSystem();
void DestroySubstanceSystem();

// The system's allocator of result pixels, under the label "Substance"; null after an error report.
void* SubstanceOnMalloc(size_t size, size_t alignment);
void SubstanceFree(void* pixels);

// After the device textures were unloaded or re-uploaded; nothing without a system.
void ReloadProceduralMaterials(bool unload, bool reload);
