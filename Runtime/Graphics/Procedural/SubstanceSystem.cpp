#include "Runtime/Graphics/Procedural/SubstanceSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/SubstanceLinking.h"
#include "Runtime/Graphics/Procedural/SubstanceLookup.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageUtilities.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
SubstanceSystem* s_System = nullptr;

// Command lists keep their storage unless a burst left them larger than this.
constexpr size_t kKeptListCapacity = 32;
constexpr int32_t kMaxBatchesPerUpdate = 40;
constexpr uint8_t kCoreUsageLow = 1;
constexpr uint8_t kCoreUsageFull = 9;
constexpr int kCoreCount = 32;

// The kit's image record and ours are one layout.
static_assert(sizeof(SubstanceImageDescription) == sizeof(substance::InputImage));
static_assert(offsetof(SubstanceImageDescription, pixels) == offsetof(substance::InputImage, pixels));
static_assert(sizeof(SubstanceTextureResult) == sizeof(substance::TextureResult));
} // namespace

// The kit's engine context callbacks: results go to the computation under way, image requests to the
// main thread.
struct SubstanceKitCallbacks
{
    static void* Allocate(size_t size, size_t alignment) { return SubstanceOnMalloc(size, alignment); }
    static void OutputComputed(substance::Handle*, uint32_t uid, const substance::TextureResult& result)
    {
        SubstanceTextureResult copy;
        copy.pixels = result.pixels;
        copy.width = result.width;
        copy.height = result.height;
        copy.pixelFormat = result.pixelFormat;
        copy.channelOrder = result.channelOrder;
        copy.mipCount = result.mipCount;
        s_System->OnOutputComputed(uid, copy);
    }
    static void InputImage(substance::Handle*, substance::InputImage& image)
    {
        ProceduralImageInput* input = static_cast<ProceduralImageInput*>(image.userData);
        s_System->RequestTextureInput(*input);
        image.width = input->description.width;
        image.height = input->description.height;
        image.pixels = input->description.pixels;
    }
};

SubstanceSystem* SubstanceSystemInstance()
{
    return s_System;
}

void CreateSubstanceSystem()
{
    if (s_System == nullptr)
        s_System = new SubstanceSystem();
}

void DestroySubstanceSystem()
{
    delete s_System;
    s_System = nullptr;
}

void* SubstanceOnMalloc(size_t size, size_t alignment)
{
    void* pixels = AllocateWithLabel(size, static_cast<int>(std::max<size_t>(alignment, 16)), kMemSubstance, 0,
                                     __FILE__, __LINE__);
    if (pixels == nullptr)
    {
        char message[96];
        std::snprintf(message, sizeof(message), "Could not allocate %d bytes in OnMalloc (SubstanceSystem)",
                      static_cast<int>(size));
        ErrorString(message);
    }
    return pixels;
}

void SubstanceFree(void* pixels)
{
    if (pixels != nullptr)
        FreeWithLabel(pixels, kMemSubstance);
}

SubstanceSystem::SubstanceSystem()
{
    const substance::EngineCallbacks callbacks{&SubstanceKitCallbacks::Allocate, &SubstanceKitCallbacks::OutputComputed,
                                               &SubstanceKitCallbacks::InputImage};
    substance::EngineContextCreate(callbacks, &m_EngineContext);
    m_WorkSemaphore.Create();
    m_LockSemaphore.Create();
    m_TextureInputSemaphore.Create();
    m_Worker.SetName("Substance Worker");
    m_Worker.Start(&SubstanceSystem::WorkerMain, this);
    // Computations run once the worker has taken this first command.
    SubstanceCommand ready;
    ready.kind = kSubstanceSetReady;
    PostCommand(kPendingWorkerList, ready);
}

SubstanceSystem::~SubstanceSystem()
{
    m_Quit.store(true);
    m_WorkSemaphore.Signal();
    m_TextureInputSemaphore.Signal();
    m_LockSemaphore.Signal();
    m_Worker.Join();
    // A hand-over the worker never took leaves the busy word set; handles released below go at once.
    m_WorkerBusy.store(0);
    for (std::vector<SubstanceCommand>* list : {&m_PendingWorkerList, &m_WorkerList, &m_MainThreadList})
    {
        for (SubstanceCommand& command : *list)
        {
            delete command.job;
            if (command.kind == kSubstanceOutputResult)
                SubstanceFree(command.result.pixels);
        }
    }
    for (ProceduralMaterialData* job : m_PendingLinkJobs)
        delete job;
    for (auto& [material, batch] : m_ResultBatches)
    {
        for (TextureResult& result : batch)
            SubstanceFree(result.result.pixels);
    }
    substance::EngineContextRelease(m_EngineContext);
}

void* SubstanceSystem::WorkerMain(void* userData)
{
    SubstanceSystem& system = *static_cast<SubstanceSystem*>(userData);
    while (true)
    {
        system.m_WorkSemaphore.WaitForSignal();
        if (system.m_Quit.load())
            break;
        system.ProcessCommands(system.m_WorkerList);
        system.m_WorkerBusy.store(0);
    }
    return nullptr;
}

bool SubstanceSystem::IsBusy() const
{
    return m_PendingCommands.load() > 0 || m_PendingOutputs.load() > 0 || m_PendingFences.load() > 0;
}

void SubstanceSystem::PostCommand(CommandList list, const SubstanceCommand& command)
{
    m_PendingCommands.fetch_add(1);
    std::vector<SubstanceCommand>& target = list == kPendingWorkerList ? m_PendingWorkerList : m_MainThreadList;
    if (target.size() == target.capacity())
        target.reserve(std::max<size_t>(1, target.capacity() * 2));
    target.push_back(command);
}

void SubstanceSystem::LockMainThreadList()
{
    int32_t expected = 0;
    while (!m_MainThreadListLock.compare_exchange_strong(expected, 1))
    {
        m_MainThreadListWaiter.store(1);
        expected = 0;
        if (m_MainThreadListLock.compare_exchange_strong(expected, 1) || m_Quit.load())
            return;
        m_LockSemaphore.WaitForSignal();
        expected = 0;
    }
}

void SubstanceSystem::UnlockMainThreadList()
{
    m_MainThreadListLock.store(0);
}

void SubstanceSystem::PostToMainThread(const SubstanceCommand& command, bool locked)
{
    if (locked)
        LockMainThreadList();
    PostCommand(kMainThreadList, command);
    if (locked)
        UnlockMainThreadList();
}

void SubstanceSystem::ProcessCommands(std::vector<SubstanceCommand>& list)
{
    // Executing may append to this very list (a requeue posts to the pending worker list, never to the
    // one being processed), so walk by index.
    for (size_t i = 0; i < list.size(); ++i)
    {
        const SubstanceCommand command = list[i];
        Execute(command);
        m_PendingCommands.fetch_sub(1);
    }
    const bool wasLarge = list.size() > kKeptListCapacity;
    list.clear();
    if (wasLarge)
        list.shrink_to_fit();
}

void SubstanceSystem::Execute(const SubstanceCommand& command)
{
    switch (command.kind)
    {
    case kSubstanceRegisterHandleUser:
    {
        std::lock_guard<std::mutex> lock(m_HandleUsersMutex);
        m_HandleUsers[command.handle].insert(command.materialInstanceID);
        break;
    }
    case kSubstanceDisposeJob:
        DisposeJob(command.job);
        break;
    case kSubstanceReportError:
        ReportError(command);
        break;
    case kSubstanceLinkPending:
        LinkPendingJobs();
        break;
    case kSubstanceNoOperation:
        break;
    case kSubstanceSetReady:
        m_Ready.store(1);
        break;
    case kSubstanceComputeJob:
        ComputeJob(command.job);
        break;
    case kSubstanceRequeueMaterial:
        if (ProceduralMaterial* material = FindLoadedObject<ProceduralMaterial>(command.materialInstanceID))
            QueueSubstance(*material, true);
        break;
    case kSubstanceLinkJob:
        m_PendingLinkJobs.push_back(command.job);
        break;
    case kSubstanceJobLinked:
    {
        const int32_t materialID = command.job->materialInstanceID;
        ApplyJobToMaterial(command.job);
        if (ProceduralMaterial* material = FindLoadedObject<ProceduralMaterial>(materialID))
            QueueSubstance(*material, false);
        break;
    }
    case kSubstanceReleaseHandle:
        substance::HandleRelease(command.handle);
        break;
    case kSubstanceJobDone:
        ApplyJobToMaterial(command.job);
        break;
    case kSubstanceOutputResult:
        m_ResultBatches[command.materialInstanceID].push_back(TextureResult{command.textureInstanceID, command.result});
        m_PendingOutputs.fetch_add(1);
        break;
    case kSubstanceWaitFence:
        if (HasGfxDevice())
            GfxDeviceInstance()->WaitOnCPUFence(command.code);
        m_PendingFences.fetch_sub(1);
        break;
    case kSubstanceJobEmpty:
        DecrementPendingGenerations(command.materialInstanceID);
        break;
    }
}

void SubstanceSystem::ReportError(const SubstanceCommand& command)
{
    const ProceduralMaterial* material = FindLoadedObject<ProceduralMaterial>(command.materialInstanceID);
    char message[512];
    std::snprintf(message, sizeof(message), "%s Material(%s) Error Code (%u)", command.text,
                  material != nullptr ? material->GetName() : "INVALID", command.code);
    ErrorStringObject(message, command.materialInstanceID);
}

void SubstanceSystem::DecrementPendingGenerations(int32_t materialInstanceID)
{
    if (ProceduralMaterial* material = FindLoadedObject<ProceduralMaterial>(materialInstanceID))
        material->AddPendingGenerations(-1);
}

void SubstanceSystem::ApplyJobToMaterial(ProceduralMaterialData* job)
{
    if (ProceduralMaterial* material = FindLoadedObject<ProceduralMaterial>(job->materialInstanceID))
        material->ApplyJob(*job);
    delete job;
}

void SubstanceSystem::DisposeJob(ProceduralMaterialData* job)
{
    if (job->linkedData != nullptr)
        ApplyMemoryBudget(*job->linkedData, false, false);
    delete job;
}

ProceduralMaterialData* SubstanceSystem::CaptureJob(ProceduralMaterial& material) const
{
    ProceduralMaterialData* job = new ProceduralMaterialData();
    job->CopyFrom(material.GetData());
    for (ProceduralOutputDesc& output : job->outputs)
        output.present = FindLoadedObject<ProceduralTexture>(output.textureInstanceID) != nullptr;
    return job;
}

void SubstanceSystem::QueueSubstance(ProceduralMaterial& material, bool trim)
{
    ProceduralMaterialData& data = material.GetData();
    if (data.IsBroken() || !material.CheckNotFrozen("QueueSubstance"))
        return;
    if (data.HasKitHandle())
    {
        if (trim)
        {
            ReleaseInputImages(data.linkedData->handle);
            const bool posted = std::any_of(
                m_PendingWorkerList.begin(), m_PendingWorkerList.end(),
                [&](const auto& c) { return c.kind == kSubstanceDisposeJob && c.job->linkedData == data.linkedData; });
            if (!posted)
            {
                SubstanceCommand command;
                command.kind = kSubstanceDisposeJob;
                command.job = CaptureJob(material);
                PostCommand(kPendingWorkerList, command);
            }
            return;
        }
        for (SubstanceCommand& command : m_PendingWorkerList)
        {
            if (command.kind == kSubstanceComputeJob && command.job->materialInstanceID == data.materialInstanceID)
            {
                // The request merges into the posted one.
                delete command.job;
                command.job = CaptureJob(material);
                material.AddPendingGenerations(-1);
                return;
            }
        }
        SubstanceCommand command;
        command.kind = kSubstanceComputeJob;
        command.job = CaptureJob(material);
        PostCommand(kPendingWorkerList, command);
        return;
    }
    const bool playing = GetPlayModeFlag();
    if (playing && data.GeneratesOnRequestOnly())
        data.flags |= kSubstanceFlagGenerationRequested;
    if (QueueForLinking(material) && !(playing && data.loadingBehavior == kProceduralLoadingBakeAndDiscard))
        material.AddPendingGenerations(-1);
}

bool SubstanceSystem::QueueForLinking(ProceduralMaterial& material)
{
    const ProceduralMaterialData& data = material.GetData();
    if (data.IsBroken() || data.HasKitHandle())
        return false;
    for (const SubstanceCommand& command : m_PendingWorkerList)
    {
        if (command.kind == kSubstanceLinkJob && command.job->materialInstanceID == data.materialInstanceID)
            return true;
    }
    SubstanceCommand command;
    command.kind = kSubstanceLinkJob;
    command.job = CaptureJob(material);
    PostCommand(kPendingWorkerList, command);
    m_PendingLinks.fetch_add(1);
    return false;
}

void SubstanceSystem::AddAnimatedMaterial(ProceduralMaterial& material)
{
    const int32_t id = material.GetInstanceID();
    if (std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), id) == m_AnimatedMaterials.end())
        m_AnimatedMaterials.push_back(id);
}

void SubstanceSystem::RemoveAnimatedMaterial(int32_t materialInstanceID)
{
    m_AnimatedMaterials.erase(std::remove(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), materialInstanceID),
                              m_AnimatedMaterials.end());
}

void SubstanceSystem::ReleaseHandle(substance::Handle* handle)
{
    if (!CurrentThreadIsMainThread() || m_WorkerBusy.load() == 0)
    {
        substance::HandleRelease(handle);
        return;
    }
    SubstanceCommand command;
    command.kind = kSubstanceReleaseHandle;
    command.handle = handle;
    PostCommand(kPendingWorkerList, command);
}

void SubstanceSystem::ReleaseInputImages(substance::Handle* handle)
{
    std::set<int32_t> users;
    {
        std::lock_guard<std::mutex> lock(m_HandleUsersMutex);
        auto found = m_HandleUsers.find(handle);
        if (found == m_HandleUsers.end())
            return;
        users = found->second;
    }
    for (int32_t id : users)
    {
        if (ProceduralMaterial* material = FindLoadedObject<ProceduralMaterial>(id))
        {
            for (ProceduralImageInput& input : material->GetData().imageInputs)
                std::vector<uint8_t>().swap(input.pixels);
        }
    }
}

void SubstanceSystem::RemoveHandleUser(substance::Handle* handle, int32_t materialInstanceID)
{
    std::lock_guard<std::mutex> lock(m_HandleUsersMutex);
    auto users = m_HandleUsers.find(handle);
    if (users != m_HandleUsers.end())
        users->second.erase(materialInstanceID);
}

void SubstanceSystem::ForgetHandle(substance::Handle* handle)
{
    std::lock_guard<std::mutex> lock(m_HandleUsersMutex);
    m_HandleUsers.erase(handle);
}

void SubstanceSystem::Update(bool suppressAnimation)
{
    if (m_PendingLinks.exchange(0) > 0)
    {
        SubstanceCommand command;
        command.kind = kSubstanceLinkPending;
        PostCommand(kPendingWorkerList, command);
    }
    int32_t unlocked = 0;
    if (m_MainThreadListLock.compare_exchange_strong(unlocked, 1))
    {
        ProcessCommands(m_MainThreadList);
        m_MainThreadListLock.store(0);
        int32_t waiting = 1;
        if (m_MainThreadListWaiter.compare_exchange_strong(waiting, 0))
            m_LockSemaphore.Signal();
    }
    int32_t idle = 0;
    if (!m_PendingWorkerList.empty() && m_WorkerBusy.compare_exchange_strong(idle, 1))
    {
        m_PendingWorkerList.swap(m_WorkerList);
        m_WorkSemaphore.Signal();
    }
    ServiceTextureInputRequest();
    if (!m_Waiting && !suppressAnimation && GetPlayModeFlag())
        UpdateAnimations();
    ApplyResultBatches();
}

void SubstanceSystem::UpdateAnimations()
{
    const TimeManager* timeManager = GetTimeManager();
    const float time = timeManager != nullptr ? static_cast<float>(timeManager->GetCurrentTime()) : 0.0f;
    for (size_t i = 0; i < m_AnimatedMaterials.size();)
    {
        ProceduralMaterial* material = PPtr<ProceduralMaterial>(m_AnimatedMaterials[i]).Dereference();
        if (material == nullptr)
        {
            m_AnimatedMaterials.erase(m_AnimatedMaterials.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        material->UpdateAnimation(time);
        ++i;
    }
}

void SubstanceSystem::ApplyResultBatches()
{
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(m_ResultBatches.size()), kMaxBatchesPerUpdate);
    for (int32_t n = 0; n < count; ++n)
    {
        auto batch = m_ResultBatches.begin();
        ProceduralMaterial* material = FindLoadedObject<ProceduralMaterial>(batch->first);
        std::vector<void*> applied;
        for (TextureResult& entry : batch->second)
        {
            ProceduralTexture* texture =
                material != nullptr ? FindLoadedObject<ProceduralTexture>(entry.textureInstanceID) : nullptr;
            if (texture != nullptr)
            {
                texture->ApplyResult(entry.result);
                if (std::find(applied.begin(), applied.end(), entry.result.pixels) == applied.end())
                    applied.push_back(entry.result.pixels);
            }
            else if (std::find(applied.begin(), applied.end(), entry.result.pixels) == applied.end())
            {
                // Several results may share one buffer; it goes once, after the batch.
                applied.push_back(entry.result.pixels);
            }
            m_PendingOutputs.fetch_sub(1);
        }
        if (material != nullptr)
        {
            material->GetData().flags &= ~uint32_t(kSubstanceFlagAwaitingFirstResults);
            material->AddPendingGenerations(-1);
        }
        for (void* pixels : applied)
            SubstanceFree(pixels);
        m_ResultBatches.erase(batch);
    }
    if (count > 0 && m_PendingOutputs.load() == 0)
    {
        m_PendingFences.fetch_add(1);
        SubstanceCommand command;
        command.kind = kSubstanceWaitFence;
        command.code = HasGfxDevice() ? GfxDeviceInstance()->InsertCPUFence() : 0;
        PostCommand(kPendingWorkerList, command);
    }
}

void SubstanceSystem::ServiceTextureInputRequest()
{
    int32_t raised = 1;
    if (!m_RequestWord.compare_exchange_strong(raised, 0))
        return;
    ProceduralImageInput& input = *m_RequestImage;
    Texture2D* texture = PPtr<Texture2D>(m_RequestTextureID).Dereference();
    // The image is the texture's size; without a texture, one red pixel stands for it.
    const int32_t width = texture != nullptr ? std::max(texture->GetWidth(), 1) : 1;
    const int32_t height = texture != nullptr ? std::max(texture->GetHeight(), 1) : 1;
    input.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    input.description.width = width;
    input.description.height = height;
    input.description.pixels = input.pixels.data();
    ImageView destination;
    destination.Init(kTexFormatRGBA32, width, height, width * 4, input.pixels.data());
    bool filled = false;
    if (texture != nullptr)
    {
        const bool inMemory = texture->GetSharedTextureData() != nullptr;
        if (inMemory && texture->ExtractImage(destination, kBlitFilterBilinear, true, 0))
        {
            if (texture->GetUsageMode() == kProceduralUsageNormalMap)
                UnpackSwizzledNormalMap(reinterpret_cast<ColorRGBA32*>(destination.data),
                                        static_cast<int64_t>(destination.width) * destination.height);
            destination.FlipVertically();
            filled = true;
        }
        else
        {
            const ProceduralMaterial* material = FindLoadedObject<ProceduralMaterial>(m_RequestMaterialID);
            char message[256];
            std::snprintf(message, sizeof(message),
                          inMemory ? "ProceduralMaterial(%s): Texture input is compressed in undecompressable format, "
                                     "you should switch it to RAW, then reimport the material"
                                   : "ProceduralMaterial(%s): Unexpected error (Texture input is not in RAM), try a "
                                     "reimport",
                          material != nullptr ? material->GetName() : "");
            ErrorStringObject(message, m_RequestTextureID);
        }
    }
    if (!filled)
        destination.Clear(ColorRGBA32(255, 0, 0, 255));
    m_RequestServiced.store(1);
    m_TextureInputSemaphore.Signal();
}

void SubstanceSystem::RequestTextureInput(ProceduralImageInput& input)
{
    m_RequestMaterialID = m_CurrentJob != nullptr ? m_CurrentJob->materialInstanceID : 0;
    m_RequestTextureID = input.textureInstanceID;
    m_RequestImage = &input;
    m_RequestServiced.store(0);
    m_RequestWord.store(1);
    while (m_RequestServiced.load() == 0 && !m_Quit.load())
        m_TextureInputSemaphore.WaitForSignal();
}

uint64_t SubstanceSystem::BudgetBytes(int32_t level, bool active)
{
    static const uint64_t kTable[4] = {0x4000000, 0x8000000, 0x10000000, 0};
    if (level >= 0 && level <= 3)
        return kTable[level];
    // Beyond the table: the smallest active budget, or one byte for an idle one.
    return active ? kTable[0] : 1;
}

void SubstanceSystem::ApplyMemoryBudget(SubstanceLinkedData& linkedData, bool active, bool raiseLevel)
{
    substance::MemoryBudget budget{};
    const int processors = std::max(1, SystemProcessorCount());
    const int half = std::max(1, processors / 2);
    for (int core = 0; core < kCoreCount; ++core)
    {
        uint8_t code = kCoreUsageFull;
        if (m_ProcessorUsage == kProcessorUsageOneCore)
            code = core == 0 ? kCoreUsageFull : kCoreUsageLow;
        else if (m_ProcessorUsage == kProcessorUsageHalfCores)
            code = core < half ? kCoreUsageFull : kCoreUsageLow;
        budget.coreUsage[core] = code;
    }
    if (raiseLevel)
        ++linkedData.activeLevel;
    budget.bytes = active ? BudgetBytes(linkedData.activeLevel, true) : BudgetBytes(linkedData.idleLevel, false);
    if (substance::HandleSetMemoryBudget(linkedData.handle, 0, budget) != substance::kErrorNone)
        ErrorString("Failed to set substance memory budget");
    if (!raiseLevel && substance::HandleCompute(linkedData.handle, 0) != substance::kErrorNone)
        ErrorString("Failed to update substance memory budget");
}

void SubstanceSystem::ActivateLinkedData(SubstanceLinkedData& linkedData)
{
    SubstanceLinkedData* previous = m_ActiveLinkedData.exchange(nullptr);
    if (previous != nullptr && previous->handle != linkedData.handle)
        ApplyMemoryBudget(*previous, false, false);
    ApplyMemoryBudget(linkedData, true, false);
    m_ActiveLinkedData.store(&linkedData);
}

void SubstanceSystem::ClearActiveLinkedData(SubstanceLinkedData* linkedData)
{
    SubstanceLinkedData* expected = linkedData;
    m_ActiveLinkedData.compare_exchange_strong(expected, nullptr);
}

void SubstanceSystem::WaitForCompletion(Progress* progress)
{
    m_Waiting = true;
    size_t remembered = m_PendingLinkJobs.size();
    if (progress != nullptr)
        progress->total += static_cast<float>(remembered);
    while (IsBusy())
    {
        if (CurrentThreadIsMainThread())
            Update(false);
        if (progress != nullptr)
        {
            const size_t current = m_PendingLinkJobs.size();
            progress->done = std::min(progress->done + static_cast<float>(remembered) - static_cast<float>(current),
                                      progress->total);
            if (progress->value != nullptr)
                *progress->value = progress->total == 0.0f ? 1.0f : progress->done * progress->scale / progress->total;
            remembered = current;
        }
        EngineThread::SleepSeconds(0.001);
    }
    m_Waiting = false;
}

void SubstanceSystem::LinkPendingJobs()
{
    if (m_PendingLinkJobs.empty())
        return;
    PackSubstances(m_PendingLinkJobs, m_EngineContext);
    const bool playing = GetPlayModeFlag();
    bool requeue = false;
    LockMainThreadList();
    for (ProceduralMaterialData* job : m_PendingLinkJobs)
    {
        // A baked material is never linked; queueing it again would only bring it back here.
        const bool linkOnly =
            (!job->HasFlag(kSubstanceFlagGenerationRequested) && playing && job->GeneratesOnRequestOnly()) ||
            job->loadingBehavior == kProceduralLoadingBakeAndDiscard;
        SubstanceCommand command;
        command.kind = job->IsBroken() || linkOnly ? kSubstanceJobDone : kSubstanceJobLinked;
        command.job = job;
        if (command.kind == kSubstanceJobLinked && !job->GeneratesOnRequestOnly())
            requeue = true;
        PostToMainThread(command, false);
    }
    if (requeue)
    {
        SubstanceCommand command;
        command.kind = kSubstanceRequeueMaterial;
        command.materialInstanceID = m_PendingLinkJobs.back()->materialInstanceID;
        PostToMainThread(command, false);
    }
    UnlockMainThreadList();
    m_PendingLinkJobs.clear();
}
