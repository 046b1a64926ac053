#include <algorithm>
#include <cstring>

#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/Archive/Procedural/ProceduralTextureCache.h"
#include "Runtime/Graphics/Procedural/SubstanceSystem.h"

namespace
{
ProceduralCacheMaterial CacheMaterialOf(const ProceduralMaterialData& job)
{
    ProceduralCacheMaterial material;
    std::memcpy(material.hash, job.hash.bytes, sizeof(material.hash));
    material.m_LoadingBehavior = job.loadingBehavior;
    material.flags = job.flags;
    for (const ProceduralOutputDesc& output : job.outputs)
        material.outputs.push_back(ProceduralTextureOutput{output.textureInstanceID, output.requestedTextureFormat,
                                                           output.outputUID.package, output.uploadState});
    return material;
}

ProceduralUIDSet ToCacheSet(const std::set<uint32_t>& set)
{
    return ProceduralUIDSet(set.begin(), set.end());
}
} // namespace

void SubstanceSystem::ReplaceComputationResults(std::map<int32_t, SubstanceTextureResult> results)
{
    for (auto& [texture, result] : m_ComputationResults)
        SubstanceFree(result.pixels);
    m_ComputationResults = std::move(results);
}

void SubstanceSystem::OnOutputComputed(uint32_t outputUID, const SubstanceTextureResult& result)
{
    const auto output = m_OutputLookup.find(outputUID);
    if (output == m_OutputLookup.end())
    {
        SubstanceFree(result.pixels);
        return;
    }
    SubstanceTextureResult& stored = m_ComputationResults[output->second.textureInstanceID];
    SubstanceFree(stored.pixels);
    stored = result;
}

void SubstanceSystem::PostError(const char* text, uint32_t code)
{
    SubstanceCommand command;
    command.kind = kSubstanceReportError;
    command.materialInstanceID = m_CurrentJob != nullptr ? m_CurrentJob->materialInstanceID : 0;
    command.text = text;
    command.code = code;
    PostToMainThread(command, true);
}

void SubstanceSystem::ComputeJob(ProceduralMaterialData* job)
{
    const int32_t materialID = job->materialInstanceID;
    if (!IsReady())
    {
        SubstanceCommand empty;
        empty.kind = kSubstanceJobEmpty;
        empty.materialInstanceID = materialID;
        PostToMainThread(empty, true);
        delete job;
        return;
    }
    m_CurrentJob = job;
    ReplaceComputationResults({});
    const bool generated = GenerateOutputs(*job);

    // The job's commands go together, so that one update drains them all.
    LockMainThreadList();
    if (job->HasKitHandle())
    {
        SubstanceCommand user;
        user.kind = kSubstanceRegisterHandleUser;
        user.handle = job->linkedData->handle;
        user.materialInstanceID = materialID;
        PostToMainThread(user, false);
    }
    SubstanceCommand done;
    done.kind = kSubstanceJobDone;
    done.job = job;
    PostToMainThread(done, false);
    if (generated)
    {
        for (const auto& [texture, result] : m_ComputationResults)
        {
            SubstanceCommand output;
            output.kind = kSubstanceOutputResult;
            output.materialInstanceID = materialID;
            output.textureInstanceID = texture;
            output.result = result;
            PostToMainThread(output, false);
        }
        m_ComputationResults.clear();
    }
    else
    {
        SubstanceCommand empty;
        empty.kind = kSubstanceJobEmpty;
        empty.materialInstanceID = materialID;
        PostToMainThread(empty, false);
    }
    UnlockMainThreadList();
    m_CurrentJob = nullptr;
}

bool SubstanceSystem::GenerateOutputs(ProceduralMaterialData& job)
{
    if (job.IsBroken())
        return true;
    std::set<uint32_t> loaded;
    {
        ProceduralUIDSet loadedUIDs;
        const bool all = LoadOutputsFromCache(CacheMaterialOf(job), loadedUIDs);
        loaded.insert(loadedUIDs.begin(), loadedUIDs.end());
        if (all)
        {
            for (SubstanceInput& input : job.inputs)
                input.flags &= ~uint32_t(kSubstanceInputPushNext);
            job.flags &= ~uint32_t(kSubstanceFlagRegenerateAll);
            return true;
        }
    }
    if (!job.HasKitHandle())
        return false;
    ActivateLinkedData(*job.linkedData);
    const bool full = job.HasFlag(kSubstanceFlagRegenerateAll);
    job.flags &= ~uint32_t(kSubstanceFlagRegenerateAll);
    bool changed = false;
    std::set<uint32_t> regenerate;
    PushInputs(job, changed, kNormalPass, regenerate);
    const bool readable = job.HasFlag(kSubstanceFlagReadable);
    if (full || readable)
    {
        for (const ProceduralOutputDesc& output : job.outputs)
            regenerate.insert(output.outputUID.package);
    }
    PushOutputs(job, changed, kNormalPass, regenerate, loaded);
    PushInputs(job, changed, kHintPass, regenerate);
    PushOutputs(job, changed, kHintPass, regenerate, loaded);

    substance::Handle* handle = job.linkedData->handle;
    if (readable || full || changed)
    {
        if (const int error = substance::HandleCompute(handle, 0))
            PostError("Failed to start substance computation", static_cast<uint32_t>(error));
        substance::HandleClearQueue(handle);
        ProceduralCacheMaterial cacheMaterial = CacheMaterialOf(job);
        ProceduralOutputImageMap images;
        for (const auto& [texture, result] : m_ComputationResults)
        {
            ProceduralOutputImage& image = images[texture];
            image.pixels = result.pixels;
            std::memcpy(&image.description, &result.width, sizeof(image.description));
        }
        SaveOutputsToCache(cacheMaterial, images, ToCacheSet(loaded));
        job.flags |= cacheMaterial.flags & kSubstanceFlagOutputsSavedToCache;
        return true;
    }
    substance::HandleClearQueue(handle);
    return false;
}

void SubstanceSystem::PushInputs(ProceduralMaterialData& job, bool& changed, PushPass pass,
                                 std::set<uint32_t>& regenerate)
{
    substance::Handle* handle = job.linkedData->handle;
    size_t imageRank = 0;
    for (SubstanceInput& input : job.inputs)
    {
        const bool isImage = input.internalType == substance::kInputImage;
        const size_t rank = imageRank;
        if (isImage)
            ++imageRank;
        const bool constant = job.HasFlag(kSubstanceFlagConstantSizeAndSeed) && IsSubstanceSizeOrSeedInput(input);
        const bool dirty = (input.flags & kSubstanceInputPushNext) != 0;
        if (dirty)
            changed = true;
        else if (constant)
            continue;

        if (pass == kHintPass)
        {
            if ((input.flags & (kSubstanceInputChangedBySetter | kSubstanceInputAsksForHint)) != 0)
            {
                if ((input.flags & kSubstanceInputNeverHint) == 0)
                {
                    if (const int error = substance::HandleSetInput(handle, substance::kSetInputHint,
                                                                    input.internalIndex, input.internalType, nullptr))
                        PostError("Failed to apply substance input as hint", static_cast<uint32_t>(error));
                }
                changed = true;
                input.flags &= ~uint32_t(kSubstanceInputChangedBySetter);
            }
            if (dirty)
            {
                changed = true;
                input.flags &= ~uint32_t(kSubstanceInputPushNext);
            }
            continue;
        }

        if (!dirty && (input.flags & kSubstanceInputChangedBySetter) == 0 && !isImage)
            continue;
        if (!constant)
        {
            const int components = SubstanceComponentCount(input.internalType);
            int error = substance::kErrorNone;
            if (isImage)
            {
                if (rank >= job.imageInputs.size())
                {
                    PostError("Failed to apply substance input image", 0);
                }
                else
                {
                    ProceduralImageInput& image = job.imageInputs[rank];
                    image.description.userData = &image;
                    error = substance::HandleSetInput(handle, substance::kSetInputValue, input.internalIndex,
                                                      input.internalType, &image.description);
                }
            }
            else if (components == 0)
            {
                PostError("Unsupported substance input type", 0);
            }
            else if (IsSubstanceIntegerType(input.internalType))
            {
                int32_t integers[4];
                for (int i = 0; i < 4; ++i)
                    integers[i] = static_cast<int32_t>(input.value.scalar[i]);
                error = substance::HandleSetInput(handle, substance::kSetInputValue, input.internalIndex,
                                                  input.internalType, integers);
            }
            else
            {
                error = substance::HandleSetInput(handle, substance::kSetInputValue, input.internalIndex,
                                                  input.internalType, input.value.scalar);
            }
            if (error != substance::kErrorNone)
                PostError("Failed to apply substance input", 0);
        }
        regenerate.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
    }
}

void SubstanceSystem::PushOutputs(ProceduralMaterialData& job, bool& changed, PushPass pass,
                                  std::set<uint32_t>& regenerate, const std::set<uint32_t>& loaded)
{
    if (pass == kNormalPass)
    {
        for (const ProceduralOutputDesc& output : job.outputs)
        {
            if (output.textureInstanceID != 0 && !output.present)
            {
                regenerate.insert(output.outputUID.package);
                changed = true;
            }
        }
    }
    m_OutputLookup.clear();
    std::vector<uint32_t> push;
    for (const ProceduralOutputDesc& output : job.outputs)
    {
        const uint32_t package = output.outputUID.package;
        if (output.textureInstanceID != 0 && regenerate.count(package) != 0 && loaded.count(package) == 0)
        {
            m_OutputLookup[output.outputUID.linked] = output;
            push.push_back(output.outputUID.linked);
        }
    }
    if (push.empty())
    {
        regenerate.clear();
        changed = false;
        return;
    }
    const uint32_t flags = pass == kNormalPass ? substance::kQueueOutputs : substance::kQueueHint;
    if (const int error = substance::HandleQueueOutputs(job.linkedData->handle, flags, push.data(), push.size()))
        PostError("Failed to apply substance texture outputs", static_cast<uint32_t>(error));
}
