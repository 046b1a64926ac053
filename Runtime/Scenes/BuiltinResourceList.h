#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"

class ClassTypeRecord;

// One object of the built-in resource file, answered for one exact class.
struct BuiltinResourceEntry
{
    const char* name;
    int32_t classID;
    int64_t localIdentifier;
    // Mapped by the persistent manager when the entry was added; the object loads on first use.
    int32_t instanceID;
};

// The engine's built-in shaders, textures, meshes, fonts and GUI assets, by name and class. One per
// process, independent of the global managers. Main thread.
class BuiltinResourceList
{
public:
    static constexpr const char* kFilePath = "Library/tessaly default resources";

    // The fixed table, sorted by name (byte-wise) and then by class ID; the list is ready afterwards.
    void FillDefaults();
    void Add(const char* name, int32_t classID, int64_t localIdentifier);
    // 0 when no entry has exactly this name and exactly this class; loads nothing.
    int32_t FindInstanceID(const ClassTypeRecord& type, const char* name) const;
    // Destroys every built-in object that is loaded and forgets the entries and the misses; the next
    // InitializeBuiltinResources fills the list again.
    void DestroyAll();
    // True the first time a lookup of this name misses: a game asks for the same resource frame after
    // frame, and one report says all there is to say.
    bool IsFirstMiss(const char* name);

    bool IsReady() const { return m_Ready; }
    const EngineString& GetFilePath() const { return m_FilePath; }
    const std::vector<BuiltinResourceEntry>& GetEntries() const { return m_Entries; }

private:
    void Sort();

    std::vector<BuiltinResourceEntry> m_Entries;
    std::set<std::string> m_ReportedMisses;
    EngineString m_FilePath;
    bool m_Ready = false;
};

// The process's built-in resource list, made empty by the scenes module's registration and freed by its
// clean-up.
void CreateBuiltinResourceList();
void DestroyBuiltinResourceList();
// Null outside CreateBuiltinResourceList and DestroyBuiltinResourceList.
BuiltinResourceList* ResourceManagerInstance();
// Fills the list during engine initialisation.
void InitializeBuiltinResources();
