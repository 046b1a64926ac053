// Reads combined GLSL program texts from outside the way the OpenGL ES device does before it hands them
// to GL: split into stages by their "#ifdef" blocks, then the fragment stage's precision and driver
// patches and the vertex stage's driver define. Promises checked: every stage comes out trimmed, and a
// patch only inserts its own lines, so nothing of the stage is lost. Input: 1 byte whose low 3 bits
// pick the device level, bit 3 a high-precision fragment stage and bit 4 the Adreno define, then the
// text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "fuzz/FuzzLog.h"

namespace glslfuzz
{
const std::string kAdrenoDefine = "#define TESSALY_ADRENO_ES3 1\n";

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsTrimmed(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t'; };
    return text.empty() || (!blank(text.front()) && !blank(text.back()));
}
} // namespace glslfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace glslfuzz;
    if (size < 1)
        return 0;
    const int level = data[0] & 7;
    const bool highp = (data[0] & 8) != 0;
    const bool adreno = (data[0] & 16) != 0;
    const std::string source(reinterpret_cast<const char*>(data + 1), size - 1);

    const GlslSourceStagesGLES stages = SplitGlslSource(source);
    for (const std::string* stage : {&stages.vertex, &stages.fragment, &stages.geometry, &stages.hull, &stages.domain})
        Check(IsTrimmed(*stage));

    const std::string& fragment = stages.fragment;
    const bool needsPrecision = level >= 1 && level <= 4 &&
                                fragment.find("precision highp float") == std::string::npos &&
                                fragment.find("precision mediump float") == std::string::npos;
    const std::string precision = highp ? "precision highp float;\n" : "precision mediump float;\n";
    const std::string patched = PatchFragmentSource(fragment, level, highp, adreno);
    Check(patched.size() ==
          fragment.size() + (needsPrecision ? precision.size() : 0) + (adreno ? kAdrenoDefine.size() : 0));
    Check(!needsPrecision || patched.find(precision) != std::string::npos);
    Check(!adreno || patched.find(kAdrenoDefine) != std::string::npos);

    const std::string vertex = InsertAdrenoDefine(stages.vertex);
    Check(vertex.size() == stages.vertex.size() + kAdrenoDefine.size());
    return 0;
}
