#include "Classes/Tessaly/tests/support/ContentBundle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace contentbundledetail
{
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace contentbundledetail

std::string BuildBundleFromContent(const std::string& contentFolder, const std::string& contentTool,
                                   const std::string& folder, const BundleEdit& edit, std::string& error)
{
    using namespace contentbundledetail;
    std::error_code failed;
    std::filesystem::copy(contentFolder, folder, std::filesystem::copy_options::recursive, failed);
    if (failed)
    {
        error = contentFolder + " could not be copied: " + failed.message();
        return std::string();
    }
    std::vector<SourceReplacement> replacements = edit.sourceReplacements;
    for (const auto& [what, with] : edit.replacements)
        replacements.insert(replacements.begin(), SourceReplacement{"bundle.json", what, with});
    for (const SourceReplacement& replacement : replacements)
    {
        const std::string path = folder + "/" + replacement.file;
        std::string text = ReadText(path);
        const size_t at = text.find(replacement.what);
        if (at == std::string::npos)
        {
            error = replacement.file + " no longer holds " + replacement.what;
            return std::string();
        }
        text.replace(at, replacement.what.size(), replacement.with);
        WriteText(path, text);
    }
    for (const auto& [name, text] : edit.files)
        WriteText(folder + "/" + name, text);
    const std::string bundle = folder + "/bundle";
    const std::string log = folder + "/content.log";
    if (std::system(
            (contentTool + " bundle " + folder + "/bundle.json " + bundle + "/Data > " + log + " 2>&1").c_str()) != 0)
    {
        error = "the content tool failed: " + ReadText(log);
        return std::string();
    }
    return bundle;
}
