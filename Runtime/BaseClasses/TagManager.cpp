#include "Runtime/BaseClasses/TagManager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace tagmanagerdetail
{
const LabelledString& EmptyName()
{
    static const LabelledString s_Empty("", kMemString);
    return s_Empty;
}

LabelledString MakeName(const char* text)
{
    return LabelledString(text, kMemString);
}

LabelledString MakeName(const char* text, size_t length)
{
    LabelledString name("", kMemString);
    name.assign(text, length);
    return name;
}

bool SameBytes(const LabelledString& name, const char* text)
{
    const size_t length = std::strlen(text);
    return name.size() == length && std::memcmp(name.data(), text, length) == 0;
}
} // namespace tagmanagerdetail

bool LabelledStringLess::operator()(const LabelledString& a, const LabelledString& b) const
{
    const size_t common = std::min(a.size(), b.size());
    const int order = common != 0 ? std::memcmp(a.data(), b.data(), common) : 0;
    return order != 0 ? order < 0 : a.size() < b.size();
}

ClassTypeRecord TagManager::s_TypeRecord;

void TagManager::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<TagManager>(&GlobalGameManager::s_TypeRecord, 78, "TagManager", "", false);
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
}

TagManager::TagManager(MemLabel label, ObjectCreationMode creationMode) : GlobalGameManager(label, creationMode)
{
    m_LayerStrings.assign(kLayerCount, tagmanagerdetail::EmptyName());
    ResetToDefaults();
}

TagManager::~TagManager() = default;

void TagManager::ResetToDefaults()
{
    using tagmanagerdetail::MakeName;
    m_TagNames.clear();
    m_TagNumbers.clear();
    m_LayerNames.clear();
    m_LayerStrings.assign(kLayerCount, tagmanagerdetail::EmptyName());
    m_SortingLayers.clear();
    m_SortingLayers.push_back(SortingLayerEntry{MakeName("Default"), 0});
    m_DefaultSortingLayerIndex = 0;

    RegisterDefaultTag(0, MakeName("Untagged"));
    RegisterDefaultTag(1, MakeName("Respawn"));
    RegisterDefaultTag(2, MakeName("Finish"));
    RegisterDefaultTag(3, MakeName("EditorOnly"));
    RegisterDefaultTag(5, MakeName("MainCamera"));
    RegisterDefaultTag(7, MakeName("GameController"));
    RegisterDefaultTag(6, MakeName("Player"));

    RegisterDefaultLayer(0, MakeName("Default"));
    RegisterDefaultLayer(1, MakeName("TransparentFX"));
    RegisterDefaultLayer(2, MakeName("Ignore Raycast"));
    RegisterDefaultLayer(4, MakeName("Water"));
    RegisterDefaultLayer(5, MakeName("UI"));
}

void TagManager::ReportDuplicate(const char* prefix, const LabelledString& name, const char* suffix) const
{
    const std::string message = std::string(prefix) + std::string(name.data(), name.size()) + suffix;
    ReportMessage(message.c_str(), 0, __FILE__, __LINE__, kLogMessage, GetInstanceID());
}

void TagManager::RegisterDefaultTag(uint32_t tag, const LabelledString& name)
{
    if (!m_TagNames.emplace(name, tag).second && !name.empty())
        ReportDuplicate("Default GameObject Tag: ", name, " already registered");
    if (!m_TagNumbers.emplace(tag, name).second)
        ReportDuplicate("Default GameObject Tag for name: ", name, " already registered");
}

void TagManager::RegisterDefaultLayer(uint32_t layer, const LabelledString& name)
{
    if (layer >= kLayerCount)
        return;
    if (!m_LayerNames.emplace(name, layer).second && !name.empty())
        ReportDuplicate("Default GameObject BitMask: ", name, " already registered");
    if (!m_LayerStrings[layer].empty())
    {
        ReportDuplicate("Default GameObject BitMask for name: ", name, " already registered");
        return;
    }
    m_LayerStrings[layer] = name;
}

int32_t TagManager::StringToTag(const char* name) const
{
    auto found = m_TagNames.find(tagmanagerdetail::MakeName(name));
    return found != m_TagNames.end() ? static_cast<int32_t>(found->second) : -1;
}

const LabelledString& TagManager::TagToString(uint32_t tag) const
{
    auto found = m_TagNumbers.find(tag);
    return found != m_TagNumbers.end() ? found->second : tagmanagerdetail::EmptyName();
}

int32_t TagManager::StringToLayer(const char* name) const
{
    auto found = m_LayerNames.find(tagmanagerdetail::MakeName(name));
    return found != m_LayerNames.end() ? static_cast<int32_t>(found->second) : -1;
}

const LabelledString& TagManager::LayerToString(uint32_t layer) const
{
    if (layer >= kLayerCount)
    {
        ErrorString("Layer index out of bounds");
        return tagmanagerdetail::EmptyName();
    }
    return m_LayerStrings[layer];
}

LabelledString TagManager::SortingLayerNameFromID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return tagmanagerdetail::MakeName("Default");
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.uniqueID == uniqueID)
            return entry.name;
    }
    return tagmanagerdetail::MakeName("<unknown layer>");
}

uint32_t TagManager::SortingLayerIDFromName(const char* name) const
{
    if (name == nullptr || name[0] == 0)
        return 0;
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (tagmanagerdetail::SameBytes(entry.name, name))
            return entry.uniqueID;
    }
    return 0;
}

int32_t TagManager::SortingLayerIndexFromID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); i++)
    {
        if (m_SortingLayers[i].uniqueID == uniqueID)
            return static_cast<int32_t>(i) - m_DefaultSortingLayerIndex;
    }
    return 0;
}

bool TagManager::IsValidSortingLayerID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return true;
    return std::any_of(m_SortingLayers.begin(), m_SortingLayers.end(),
                       [uniqueID](const SortingLayerEntry& entry) { return entry.uniqueID == uniqueID; });
}

void TagManager::EnsureDefaultSortingLayer()
{
    auto isDefault = [](const SortingLayerEntry& entry) { return entry.uniqueID == 0; };
    auto found = std::find_if(m_SortingLayers.begin(), m_SortingLayers.end(), isDefault);
    if (found == m_SortingLayers.end())
    {
        m_SortingLayers.insert(m_SortingLayers.begin(), SortingLayerEntry{tagmanagerdetail::MakeName("Default"), 0});
        found = m_SortingLayers.begin();
    }
    m_DefaultSortingLayerIndex = static_cast<int32_t>(found - m_SortingLayers.begin());
}

void TagManager::ApplyStoredNames(const std::vector<LabelledString>* tags, const std::vector<LabelledString>* layers,
                                  const std::vector<SortingLayerEntry>* sortingLayers)
{
    ResetToDefaults();
    if (tags != nullptr)
    {
        for (size_t i = 0; i < tags->size(); i++)
            RegisterDefaultTag(kFirstUserTag + static_cast<uint32_t>(i), (*tags)[i]);
    }
    if (layers != nullptr)
    {
        const size_t count = std::min(layers->size(), static_cast<size_t>(kLayerCount));
        for (size_t j = kBuiltinLayerCount; j < count; j++)
            RegisterDefaultLayer(static_cast<uint32_t>(j), (*layers)[j]);
    }
    if (sortingLayers != nullptr)
        m_SortingLayers = *sortingLayers;
    EnsureDefaultSortingLayer();
}

std::vector<LabelledString> TagManager::CollectStoredTags(bool leaveOutEmpty) const
{
    std::vector<LabelledString> tags;
    for (auto it = m_TagNumbers.lower_bound(kFirstUserTag); it != m_TagNumbers.end() && it->first <= kLastUserTag; ++it)
    {
        if (!(leaveOutEmpty && it->second.empty()))
            tags.push_back(it->second);
    }
    return tags;
}

TagManager* TagManagerInstance()
{
    return static_cast<TagManager*>(GameManagerByIndex(kTagManager));
}
