#include "managed/ui/masking/StencilMaterialCache.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "managed/engine/Debug.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/UiObjectUtility.h"

UI_CLASS(StencilMaterialEntry, pravix::Object) {}

namespace TessalyEngine::UI
{
namespace
{
const char* const kSetProperties[] = {StencilProperties::kReference,       StencilProperties::kOperation,
                                      StencilProperties::kCompareFunction, StencilProperties::kReadMask,
                                      StencilProperties::kWriteMask,       StencilProperties::kColorWriteMask};

std::string CustomName(const StencilMaterialEntry& entry, Material* base)
{
    char values[160];
    std::snprintf(values, sizeof(values), "Stencil ref %d op %d compare %d write %d read %d colour %d clip %d of ",
                  entry.stencilRef, entry.stencilOperation, entry.compareFunction, entry.writeMask, entry.readMask,
                  entry.colorWriteMask, entry.alphaClip ? 1 : 0);
    return values + base->GetName()->ToUTF8();
}
} // namespace

StencilMaterialCache::EntryList* StencilMaterialCache::GetEntries()
{
    if (!s_Entries)
        s_Entries = pravix::NewObject<EntryList>();
    return s_Entries;
}

Material* StencilMaterialCache::Add(Material* base, int32_t reference, int32_t operation, int32_t compareFunction,
                                    int32_t colorWriteMask)
{
    return Add(base, reference, operation, compareFunction, colorWriteMask, 255, 255);
}

Material* StencilMaterialCache::Add(Material* base, int32_t reference, int32_t operation, int32_t compareFunction,
                                    int32_t colorWriteMask, int32_t readMask, int32_t writeMask)
{
    if ((reference <= 0 && colorWriteMask == kColorWriteAll) || !TessalyEngine::Object::IsAlive(base))
        return base;
    for (const char* property : kSetProperties)
    {
        if (base->HasProperty(pravix::Str(property)))
            continue;
        Debug::WriteWarning(pravix::Str(("Material " + base->GetName()->ToUTF8() + " has no " + property +
                                         " property; it cannot be used for stencil masking.")
                                            .c_str()),
                            base);
        return base;
    }
    EntryList* entries = GetEntries();
    for (int32_t i = 0; i < entries->Count(); i++)
    {
        StencilMaterialEntry* entry = (*entries)[i];
        if (TessalyEngine::Object::AreSame(entry->baseMaterial, base) && entry->stencilRef == reference &&
            entry->stencilOperation == operation && entry->compareFunction == compareFunction &&
            entry->readMask == readMask && entry->writeMask == writeMask && entry->colorWriteMask == colorWriteMask)
        {
            entry->useCount++;
            return entry->customMaterial;
        }
    }
    auto* entry = pravix::NewObject<StencilMaterialEntry>();
    entry->useCount = 1;
    entry->baseMaterial = base;
    entry->stencilRef = reference;
    entry->stencilOperation = operation;
    entry->compareFunction = compareFunction;
    entry->readMask = readMask;
    entry->writeMask = writeMask;
    entry->colorWriteMask = colorWriteMask;
    entry->alphaClip = operation != kStencilKeep && writeMask > 0;

    auto* custom = pravix::NewObject<Material>(base);
    // Hidden and never saved: 61.
    custom->SetHideFlags(static_cast<HideFlags>(kHideInHierarchy | kDontSaveInEditor | kNotEditable | kDontSaveInBuild |
                                                kDontUnloadUnusedAsset));
    custom->SetName(pravix::Str(CustomName(*entry, base).c_str()));
    const int32_t values[] = {reference, operation, compareFunction, readMask, writeMask, colorWriteMask};
    for (size_t i = 0; i < std::size(values); i++)
        custom->SetInt(pravix::Str(kSetProperties[i]), values[i]);
    if (custom->HasProperty(pravix::Str(StencilProperties::kAlphaClip)))
        custom->SetInt(pravix::Str(StencilProperties::kAlphaClip), entry->alphaClip ? 1 : 0);
    if (entry->alphaClip)
        custom->EnableKeyword(pravix::Str(StencilProperties::kAlphaClipKeyword));
    else
        custom->DisableKeyword(pravix::Str(StencilProperties::kAlphaClipKeyword));
    entry->customMaterial = custom;
    entries->Add(entry);
    return custom;
}

void StencilMaterialCache::Remove(Material* customMaterial)
{
    if (!TessalyEngine::Object::IsAlive(customMaterial))
        return;
    EntryList* entries = GetEntries();
    for (int32_t i = 0; i < entries->Count(); i++)
    {
        StencilMaterialEntry* entry = (*entries)[i];
        if (!TessalyEngine::Object::AreSame(entry->customMaterial, customMaterial))
            continue;
        if (--entry->useCount == 0)
        {
            UiObjectUtility::DestroyObject(entry->customMaterial);
            entry->baseMaterial = nullptr;
            entries->RemoveAt(i);
        }
        return;
    }
}
} // namespace TessalyEngine::UI
