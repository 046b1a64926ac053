#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// What the fuzz seed writers share: a seed is a file name and its bytes, the first byte often choosing the
// target's input kind, so a seed of fewer than two bytes is a writer that stopped working.
using SeedBytes = std::vector<uint8_t>;
using Seed = std::pair<std::string, SeedBytes>;

// Writes every seed into the folder, made if missing, and says how many; the writer's exit status.
inline int WriteSeedFolder(const std::string& folder, const std::vector<Seed>& seeds)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "Could not create '%s'.\n", folder.c_str());
        return 1;
    }
    for (const auto& [name, bytes] : seeds)
    {
        const std::string path = folder + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (bytes.size() < 2 || !out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())))
        {
            std::fprintf(stderr, "Could not write '%s'.\n", path.c_str());
            return 1;
        }
    }
    std::printf("Wrote %zu seeds to '%s'.\n", seeds.size(), folder.c_str());
    return 0;
}
