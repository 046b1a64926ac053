// Runs a fuzz target's committed inputs through it once, without libFuzzer: the plain build's ctest
// replays every seed and every past finding, so a reader that breaks on one of them fails the tests.
// Arguments: folders of inputs (or single input files).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& path)
{
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_directory(path))
    {
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
    }
    else if (std::filesystem::is_regular_file(path))
        inputs.push_back(path);
    return inputs;
}
} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    size_t replayed = 0;
    for (int i = 1; i < argc; i++)
    {
        for (const std::filesystem::path& input : InputsOf(argv[i]))
        {
            std::ifstream stream(input, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
            std::printf("%s\n", input.filename().c_str());
            std::fflush(stdout);
            // A copy of exactly the input's size, so that a read past its end is one past the allocation.
            const std::vector<uint8_t> data(bytes.begin(), bytes.end());
            LLVMFuzzerTestOneInput(data.data(), data.size());
            replayed++;
        }
    }
    // A folder that lost its inputs would otherwise pass without testing anything.
    if (replayed == 0)
    {
        std::fprintf(stderr, "No inputs to replay.\n");
        return 1;
    }
    std::printf("Replayed %zu inputs.\n", replayed);
    return 0;
}
