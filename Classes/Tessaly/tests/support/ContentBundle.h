#pragma once
#include <string>
#include <utility>
#include <vector>

// Changes to a copy of the sample's sources: each replacement swaps the first occurrence of its first
// text in bundle.json for its second, each source replacement does the same in the file it names (a
// path below the sources), and each file (path below the sources, text) is added or overwritten.
struct SourceReplacement
{
    std::string file;
    std::string what;
    std::string with;
};

struct BundleEdit
{
    std::vector<std::pair<std::string, std::string>> replacements;
    std::vector<SourceReplacement> sourceReplacements;
    std::vector<std::pair<std::string, std::string>> files;
};

// Copies contentFolder into folder, applies the edit and has the content tool build the bundle at
// "<folder>/bundle". The bundle's folder, or an empty string with the reason in error.
std::string BuildBundleFromContent(const std::string& contentFolder, const std::string& contentTool,
                                   const std::string& folder, const BundleEdit& edit, std::string& error);
