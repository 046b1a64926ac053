#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

// Old names of renamed fields, by (type name, new field name), compared as byte strings. The global
// registry lives from engine start-up to shut-down and is filled by the classes as they register;
// readers may bring a map of their own besides. Read without locks once reading starts.
class RenamedFieldRegistry
{
public:
    using OldNameSet = std::vector<std::string>;

    void Register(const char* typeName, const char* oldName, const char* newName);
    // The old names of the field, or null.
    const OldNameSet* Find(const char* typeName, const char* fieldName) const;

private:
    std::map<std::pair<std::string, std::string>, OldNameSet> m_Map;
};

// Null outside the span between start-up and shut-down.
RenamedFieldRegistry* GetRenamedFieldRegistry();
void RegisterRenamedField(const char* typeName, const char* oldName, const char* newName);
const RenamedFieldRegistry::OldNameSet* FindRenamedFieldSet(const RenamedFieldRegistry* map, const char* typeName,
                                                            const char* fieldName);
