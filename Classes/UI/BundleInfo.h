#pragma once
#include <string>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The main bundle's information entries as the view controllers read them. The bundle has no
// information file of its own here: whoever loads one registers the lookup; without it every key is
// absent. Nothing loads one yet; the UI library's unit will fill it when something does.
using BundleInfoLookup = bool (*)(const char* key, std::string* value);
struct BundleInfoLookupSlot;
inline void SetBundleInfoLookup(BundleInfoLookup lookup)
{
    ModuleServiceSlot<BundleInfoLookupSlot, BundleInfoLookup>::Set(lookup);
}
inline BundleInfoLookup GetBundleInfoLookup()
{
    return ModuleServiceSlot<BundleInfoLookupSlot, BundleInfoLookup>::Get();
}
bool BundleInfoValue(const char* key, std::string* value);
// A text's truth as the platform's strings answer it: after blanks and an optional sign and zeros, a
// leading Y, y, T, t or digit 1-9.
bool BundleInfoBoolValue(const std::string& text);
