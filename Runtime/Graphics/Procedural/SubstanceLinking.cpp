#include "Runtime/Graphics/Procedural/SubstanceLinking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/Archive/Procedural/ProceduralLinkerSetup.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterialData.h"

namespace
{
void MarkBroken(const std::vector<ProceduralMaterialData*>& jobs)
{
    for (ProceduralMaterialData* job : jobs)
        job->flags |= kSubstanceFlagBroken;
}

void ErrorAgainst(const ProceduralMaterialData& job, const char* message)
{
    ErrorStringObject(message, job.materialInstanceID);
}

// The linker's own session: context and handle, released however the link ends.
struct LinkerSession
{
    substance::LinkerContext* context = nullptr;
    substance::LinkerHandle* handle = nullptr;

    bool Open(bool withCallback)
    {
        if (substance::LinkerContextCreate(substance::kContextVersion, substance::kLinkerTarget, &context) != 0)
            return false;
        if (withCallback && substance::LinkerContextSetCallback(context, substance::kCallbackUidCollision,
                                                                &OnLinkerUidCollision, nullptr) != 0)
            return false;
        return substance::LinkerHandleCreate(context, &handle) == 0;
    }
    void Close()
    {
        if (handle != nullptr)
            substance::LinkerHandleRelease(handle);
        if (context != nullptr)
            substance::LinkerContextRelease(context);
        handle = nullptr;
        context = nullptr;
    }
    ~LinkerSession() { Close(); }
};

// The outputs and input identifiers of a job as the linker glue sees them, copied back after.
struct LinkerView
{
    std::vector<ProceduralLinkerOutput> outputs;
    std::vector<ProceduralUIDPair> inputs;
    std::vector<ProceduralUIDSet> altered;

    explicit LinkerView(const ProceduralMaterialData& job)
    {
        for (const ProceduralOutputDesc& o : job.outputs)
        {
            ProceduralLinkerOutput out;
            out.outputUID = {o.outputUID.linked, o.outputUID.package};
            out.sourceUID = o.sourceUID;
            out.alphaSource = o.alphaSource;
            out.alphaSourceUID = {o.alphaSourceUID.linked, o.alphaSourceUID.package};
            out.alphaSourceIsGrayscale = o.alphaSourceIsGrayscale;
            out.alphaSourceIsInverted = o.alphaSourceIsInverted;
            out.mipmaps = o.mipmaps;
            out.requestedTextureFormat = o.requestedTextureFormat;
            out.usage = o.usage;
            outputs.push_back(out);
        }
        for (const SubstanceInput& input : job.inputs)
        {
            inputs.push_back(ProceduralUIDPair{input.linkedUID, input.internalIdentifier});
            altered.emplace_back(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
        }
    }
    void CopyBack(ProceduralMaterialData& job) const
    {
        for (size_t i = 0; i < outputs.size(); ++i)
        {
            ProceduralOutputDesc& o = job.outputs[i];
            o.outputUID = {outputs[i].outputUID.linked, outputs[i].outputUID.package};
            o.sourceUID = outputs[i].sourceUID;
            o.alphaSourceUID = {outputs[i].alphaSourceUID.linked, outputs[i].alphaSourceUID.package};
        }
        for (size_t i = 0; i < inputs.size(); ++i)
        {
            job.inputs[i].linkedUID = inputs[i].linked;
            job.inputs[i].alteredTexturesUID = SubstanceUIDSet(altered[i].begin(), altered[i].end());
        }
    }
};

// The inputs' identifiers in the package, asked of a link of the package alone.
bool DiscoverIdentifiers(ProceduralMaterialData& job, substance::EngineContext* engine)
{
    LinkerSession session;
    const std::vector<uint8_t>& assembly = job.archiveData->assembly;
    const void* bytes = nullptr;
    size_t size = 0;
    if (!session.Open(false) ||
        substance::substanceLinkerHandlePushAssemblyMemory(session.handle, assembly.data(), assembly.size()) != 0 ||
        substance::substanceLinkerHandleLink(session.handle, &bytes, &size) != 0)
        return false;
    substance::Handle* handle = nullptr;
    if (substance::substanceHandleInit(engine, bytes, size, &handle) != 0)
        return false;
    for (SubstanceInput& input : job.inputs)
    {
        substance::InputDesc desc{};
        if (substance::HandleGetInputDesc(handle, input.internalIndex, &desc) == 0)
            input.internalIdentifier = desc.uid;
    }
    substance::HandleRelease(handle);
    return true;
}

void ClearPushedState(const std::vector<ProceduralMaterialData*>& jobs)
{
    for (ProceduralMaterialData* job : jobs)
    {
        if (job->archiveData != nullptr)
        {
            job->archiveData->pushedInThisLink = false;
            job->archiveData->pushedPrototypes.clear();
        }
    }
}

// Pushes, shuffles and makes constants for one job; false when it became broken.
bool PushJob(ProceduralMaterialData& job, substance::LinkerHandle* linker, substance::EngineContext* engine)
{
    for (ProceduralOutputDesc& output : job.outputs)
        output.outputUID.linked = output.outputUID.package;
    if (!job.inputs.empty() && job.inputs[0].internalIdentifier == 0 &&
        (job.archiveData == nullptr || !DiscoverIdentifiers(job, engine)))
    {
        ErrorAgainst(job, "Failed to initialize substance linker");
        return false;
    }
    for (SubstanceInput& input : job.inputs)
        input.linkedUID = input.internalIdentifier;
    for (ProceduralOutputDesc& output : job.outputs)
        output.alphaSourceUID.linked = output.alphaSourceUID.package;

    LinkerView view(job);
    ProceduralLinkerJob current{view.outputs, view.inputs};
    SetCurrentLinkerJob(&current);
    SubstanceArchiveData* archive = job.archiveData;
    const bool push =
        archive != nullptr && (!archive->pushedInThisLink || archive->pushedPrototypes.count(job.prototypeName) != 0);
    if (archive == nullptr || (push && substance::substanceLinkerHandlePushAssemblyMemory(
                                           linker, archive->assembly.data(), archive->assembly.size()) != 0))
    {
        SetCurrentLinkerJob(nullptr);
        view.CopyBack(job);
        ErrorAgainst(job, "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)");
        return false;
    }
    if (push)
        archive->pushedInThisLink = true;
    archive->pushedPrototypes.insert(job.prototypeName);

    std::vector<ProceduralUIDSet*> altered;
    for (ProceduralUIDSet& set : view.altered)
        altered.push_back(&set);
    const int shuffled = ShuffleOutputs(linker, view.outputs, altered);
    SetCurrentLinkerJob(nullptr);
    view.CopyBack(job);
    if (shuffled != 0)
    {
        char message[96];
        std::snprintf(message, sizeof(message), "Failed to pack substance (ShuffleOutputs, %d)", shuffled);
        ErrorAgainst(job, message);
        return false;
    }
    if (job.HasFlag(kSubstanceFlagConstantSizeAndSeed))
    {
        for (const SubstanceInput& input : job.inputs)
        {
            if (!IsSubstanceSizeOrSeedInput(input))
                continue;
            int32_t value[4];
            for (int i = 0; i < 4; ++i)
                value[i] = static_cast<int32_t>(input.value.scalar[i]);
            if (substance::LinkerHandleSetConstantInput(linker, input.linkedUID, value) != 0)
                break;
        }
    }
    return true;
}

// Finds every accepted job's inputs in the handle; a job with an input missing is broken.
void AttachJobs(const std::vector<ProceduralMaterialData*>& accepted, SubstanceLinkedData& linked)
{
    for (ProceduralMaterialData* job : accepted)
    {
        bool missing = false;
        for (SubstanceInput& input : job->inputs)
        {
            input.internalIndex = 0xFFFFFFFFu;
            substance::InputDesc desc{};
            for (uint32_t index = 0; substance::HandleGetInputDesc(linked.handle, index, &desc) == 0; ++index)
            {
                if (desc.uid == input.linkedUID)
                {
                    input.internalIndex = index;
                    break;
                }
            }
            const bool constant = job->HasFlag(kSubstanceFlagConstantSizeAndSeed) && IsSubstanceSizeOrSeedInput(input);
            if (input.internalIndex == 0xFFFFFFFFu && !constant)
                missing = true;
        }
        if (missing)
        {
            ErrorAgainst(*job, "Failed to pack substances (SubstanceInputDesc)");
            job->flags |= kSubstanceFlagBroken;
            continue;
        }
        job->SetLinkedData(&linked);
        job->flags |= kSubstanceFlagAwaitingFirstResults;
    }
}
// Every accepted job's outputs are selected for the link; a job whose output the linker refuses is
// broken and leaves the list.
void SelectOutputs(substance::LinkerHandle* handle, std::vector<ProceduralMaterialData*>& accepted)
{
    for (size_t i = accepted.size(); i-- > 0;)
    {
        ProceduralMaterialData& job = *accepted[i];
        for (const ProceduralOutputDesc& output : job.outputs)
        {
            if (const int error =
                    substance::substanceLinkerHandleSelectOutputs(handle, substance::kSelectAdd, output.sourceUID))
            {
                char message[96];
                std::snprintf(message, sizeof(message), "Failed to pack substance (Substance_Linker_Select_Select, %d)",
                              error);
                ErrorString(message);
                job.flags |= kSubstanceFlagBroken;
                accepted.erase(accepted.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

// The linked bytes: a single material linked in its package keeps its archive's stored copy (stored there
// the first time); otherwise the linker's bytes are copied. False when the copy cannot be allocated.
bool TakeLinkedBytes(SubstanceLinkedData& linked, ProceduralMaterialData& first, bool single, const void* bytes,
                     size_t size)
{
    SubstanceArchiveData& archive = *first.archiveData;
    bool usesStored = false;
    if (single)
    {
        if (archive.storedLinkedData.find(first.prototypeName) == archive.storedLinkedData.end() &&
            !archive.StoreLinkedData(first.prototypeName, bytes, size))
        {
            char message[256];
            std::snprintf(message, sizeof(message), "Failed to save SBSBIN data for material %s",
                          first.prototypeName.c_str());
            WarningString(message);
        }
        else
        {
            const SubstanceArchiveData::StoredLinkedData& entry = archive.storedLinkedData[first.prototypeName];
            linked.bytes = entry.bytes;
            linked.size = entry.size;
            usesStored = true;
        }
    }
    if (!usesStored)
    {
        linked.bytes = static_cast<uint8_t*>(
            AllocateWithLabel(size, kSubstanceLinkedDataAlignment, kMemSubstance, 0, __FILE__, __LINE__));
        if (linked.bytes == nullptr)
        {
            ErrorString("Could not allocate memory for Substance linked data");
            return false;
        }
        std::memcpy(linked.bytes, bytes, size);
        linked.size = size;
    }
    linked.dataNotOwned = usesStored;
    return true;
}
} // namespace

void PackSubstances(const std::vector<ProceduralMaterialData*>& jobs, substance::EngineContext* engine)
{
    if (jobs.empty())
        return;
    LinkerSession session;
    if (!session.Open(true))
    {
        ErrorString("Failed to initialize substance linker");
        MarkBroken(jobs);
        return;
    }
    std::vector<ProceduralMaterialData*> accepted;
    for (ProceduralMaterialData* job : jobs)
    {
        if (job->IsBroken() || job->loadingBehavior == kProceduralLoadingBakeAndDiscard)
            continue;
        if (PushJob(*job, session.handle, engine))
            accepted.push_back(job);
        else
            job->flags |= kSubstanceFlagBroken;
    }
    if (accepted.empty())
    {
        ClearPushedState(jobs);
        return;
    }
    if (substance::substanceLinkerHandleSelectOutputs(session.handle, substance::kSelectClear, 0) != 0)
    {
        ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        MarkBroken(accepted);
        ClearPushedState(jobs);
        return;
    }
    SelectOutputs(session.handle, accepted);
    if (accepted.empty())
    {
        ClearPushedState(jobs);
        return;
    }

    SubstanceLinkedData* linked = new (std::nothrow) SubstanceLinkedData();
    if (linked == nullptr)
    {
        ErrorString("Could not allocate memory for Substance data (PackSubstances)");
        MarkBroken(accepted);
        ClearPushedState(jobs);
        return;
    }
    ProceduralMaterialData& first = *accepted[0];
    SubstanceArchiveData& archive = *first.archiveData;
    const bool single = accepted.size() == 1 && first.HasFlag(kSubstanceFlagLinkedDataInPackage);
    const auto stored = archive.storedLinkedData.find(first.prototypeName);
    const void* bytes = nullptr;
    size_t size = 0;
    if (!(single && stored != archive.storedLinkedData.end()) &&
        substance::substanceLinkerHandleLink(session.handle, &bytes, &size) != 0)
    {
        ErrorAgainst(first, "Failed to pack substances (substanceLinkerHandleLink)");
        MarkBroken(accepted);
        linked->Release();
        ClearPushedState(jobs);
        return;
    }
    if (!TakeLinkedBytes(*linked, first, single, bytes, size))
    {
        MarkBroken(accepted);
        linked->Release();
        ClearPushedState(jobs);
        return;
    }
    ClearPushedState(jobs);
    session.Close();

    if (substance::substanceHandleInit(engine, linked->bytes, linked->size, &linked->handle) != 0)
    {
        linked->handle = nullptr;
        ErrorAgainst(first, "Failed to pack substances (substanceHandleInit)");
        MarkBroken(accepted);
        linked->Release();
        return;
    }
    AttachJobs(accepted, *linked);
    linked->Release();
}
