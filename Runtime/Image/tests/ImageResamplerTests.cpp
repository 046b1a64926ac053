#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "Runtime/Image/ImageResampler.h"

namespace
{
void* Allocate(size_t size, void*)
{
    return std::malloc(size);
}
void Free(void* block, void*)
{
    std::free(block);
}
constexpr ResampleAllocator kAllocator = {&Allocate, &Free, nullptr};

// The filters and weights as the formulas give them, in double precision.
double Mitchell(double a)
{
    if (a < 1)
        return (16 + a * a * (21 * a - 36)) / 18;
    if (a < 2)
        return (32 + a * (-60 + a * (36 - 7 * a))) / 18;
    return 0;
}
double Kernel(int filter, double x)
{
    const double a = std::fabs(x);
    if (filter == kResampleCubicBSpline)
        return a < 1 ? (4 + a * a * (3 * a - 6)) / 6 : a < 2 ? (8 + a * (-12 + a * (6 - a))) / 6 : 0;
    if (filter == kResampleMitchell)
        return Mitchell(a);
    return a < 2 ? (Mitchell(a) + 2.0 / 27) * 27 / 35 : 0;
}

// weights[o] = list of (input index, weight), normalised, over every input pixel whose support reaches o.
std::vector<std::vector<std::pair<int, double>>> Weights(int in, int out, int filter)
{
    const double s = double(out) / in;
    std::vector<std::vector<std::pair<int, double>>> weights(static_cast<size_t>(out));
    for (int o = 0; o < out; ++o)
    {
        double total = 0;
        for (int i = -8 * in - 8; i < 9 * in + 8; ++i)
        {
            const double w =
                s > 1 ? Kernel(filter, (o + 0.5) / s - (i + 0.5)) : Kernel(filter, (o + 0.5) - (i + 0.5) * s) * s;
            if (w == 0)
                continue;
            weights[size_t(o)].push_back({i, w});
            total += w;
        }
        for (auto& entry : weights[size_t(o)])
            entry.second /= total;
    }
    return weights;
}

std::vector<double> Reference(const std::vector<double>& input, int inW, int inH, int outW, int outH, int channels,
                              int hFilter, int vFilter)
{
    const auto wx = Weights(inW, outW, hFilter);
    const auto wy = Weights(inH, outH, vFilter);
    std::vector<double> out(size_t(outW) * outH * channels, 0.0);
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x)
            for (const auto& [j, a] : wy[size_t(y)])
                for (const auto& [i, b] : wx[size_t(x)])
                {
                    const int cy = std::clamp(j, 0, inH - 1), cx = std::clamp(i, 0, inW - 1);
                    for (int c = 0; c < channels; ++c)
                        out[(size_t(y) * outW + x) * channels + c] +=
                            a * b * input[(size_t(cy) * inW + cx) * channels + c];
                }
    return out;
}

ResampleParams Params(const void* in, int inW, int inH, void* out, int outW, int outH, ResampleDataType type,
                      int channels, int hFilter, int vFilter)
{
    return {in, inW, inH, 0, out, outW, outH, 0, type, channels, -1, hFilter, vFilter, kAllocator};
}

TEST(ResampleImage, MatchesTheFiltersEvaluatedDirectly)
{
    std::mt19937 random(1956);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const struct
    {
        int inW, inH, outW, outH;
    } sizes[] = {{7, 5, 13, 11}, {16, 12, 5, 4}, {9, 9, 9, 9}, {6, 10, 15, 3}, {12, 4, 12, 9}, {1, 1, 4, 4}};
    for (const auto& size : sizes)
        for (int channels = 1; channels <= 5; ++channels)
            for (const ResampleDataType type : {kResampleUInt8, kResampleFloat})
            {
                const size_t inCount = size_t(size.inW) * size.inH * channels;
                const size_t outCount = size_t(size.outW) * size.outH * channels;
                std::vector<double> values(inCount);
                std::vector<uint8_t> bytes(inCount);
                std::vector<float> floats(inCount);
                for (size_t k = 0; k < inCount; ++k)
                {
                    bytes[k] = uint8_t(random());
                    floats[k] = float(unit(random));
                    values[k] = type == kResampleUInt8 ? bytes[k] / 255.0 : floats[k];
                }
                // The callers' choice: B-spline for an axis that keeps or grows, Mitchell (8-bit) or
                // the non-negative Mitchell (float) for one that shrinks.
                const int shrink = type == kResampleUInt8 ? kResampleMitchell : kResampleNonNegativeMitchell;
                const int h = size.outW >= size.inW ? kResampleCubicBSpline : shrink;
                const int v = size.outH >= size.inH ? kResampleCubicBSpline : shrink;
                const std::vector<double> expected =
                    Reference(values, size.inW, size.inH, size.outW, size.outH, channels, h, v);
                const void* in = type == kResampleUInt8 ? static_cast<const void*>(bytes.data()) : floats.data();
                std::vector<uint8_t> outBytes(outCount);
                std::vector<float> outFloats(outCount);
                void* out = type == kResampleUInt8 ? static_cast<void*>(outBytes.data()) : outFloats.data();
                ASSERT_EQ(
                    ResampleImage(Params(in, size.inW, size.inH, out, size.outW, size.outH, type, channels, h, v)), 1);
                for (size_t k = 0; k < outCount; ++k)
                {
                    if (type == kResampleUInt8)
                    {
                        const double want = std::clamp(expected[k], 0.0, 1.0) * 255 + 0.5;
                        ASSERT_NEAR(outBytes[k], std::floor(want), 1.0)
                            << size.inW << "x" << size.inH << " to " << size.outW << "x" << size.outH << " c"
                            << channels << " at " << k;
                    }
                    else
                        ASSERT_NEAR(outFloats[k], expected[k], 1e-5 * std::max(1.0, std::fabs(expected[k])))
                            << size.inW << "x" << size.inH << " to " << size.outW << "x" << size.outH << " c"
                            << channels << " at " << k;
                }
            }
}

TEST(ResampleImage, BSplineAtScaleOneSoftensAPoint)
{
    const float in[5] = {0, 0, 1, 0, 0};
    float out[5] = {};
    ASSERT_EQ(
        ResampleImage(Params(in, 5, 1, out, 5, 1, kResampleFloat, 1, kResampleCubicBSpline, kResampleCubicBSpline)), 1);
    EXPECT_NEAR(out[1], 1.0 / 6, 1e-6);
    EXPECT_NEAR(out[2], 2.0 / 3, 1e-6);
    EXPECT_NEAR(out[3], 1.0 / 6, 1e-6);
    EXPECT_NEAR(out[0], 0.0, 1e-6);
}

TEST(ResampleImage, RejectedCallsLeaveTheOutputAlone)
{
    std::vector<uint8_t> in(65 * 4, 100), out(65 * 4, 7);
    const auto failing = ResampleAllocator{[](size_t, void*) -> void* { return nullptr; }, &Free, nullptr};
    ResampleParams cases[] = {
        Params(in.data(), 2, 2, out.data(), 2, 2, kResampleUInt8, 65, 3, 3),
        Params(in.data(), 2, 2, out.data(), 2, 2, kResampleUInt8, 1, 7, 3),
        Params(in.data(), 2, 2, out.data(), 2, 2, kResampleUInt8, 1, 3, 7),
        Params(in.data(), 2, 2, out.data(), 2, 2, kResampleUInt8, 1, 3, 3),
        Params(in.data(), 2, 2, out.data(), 2, 2, kResampleUInt8, 1, 3, 3),
    };
    cases[3].alphaChannel = 1;
    cases[4].allocator = failing;
    for (const ResampleParams& params : cases)
    {
        EXPECT_EQ(ResampleImage(params), 0);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 7; }));
    }
}

TEST(ResampleImage, StridesSkipRowPadding)
{
    // Two 3-pixel rows with 2 padding bytes each, enlarged into padded output rows.
    const uint8_t in[10] = {10, 10, 10, 0xEE, 0xEE, 10, 10, 10, 0xEE, 0xEE};
    uint8_t out[4 * 8];
    std::fill(std::begin(out), std::end(out), uint8_t(0x55));
    ResampleParams params = Params(in, 3, 2, out, 6, 4, kResampleUInt8, 1, 3, 3);
    params.inputStride = 5;
    params.outputStride = 8;
    ASSERT_EQ(ResampleImage(params), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(out[y * 8 + x], x < 6 ? 10 : 0x55) << x << "," << y;
}
} // namespace
