#include "Runtime/Image/ImageResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t kMaxChannels = 64;
constexpr float kSupport = 2.0f;
constexpr int32_t kCoefficientWidth = 4;

float MitchellKernel(float a)
{
    if (a < 1.0f)
        return (16.0f + a * a * (21.0f * a - 36.0f)) / 18.0f;
    if (a < 2.0f)
        return (32.0f + a * (-60.0f + a * (36.0f - 7.0f * a))) / 18.0f;
    return 0.0f;
}

float Kernel(int32_t filter, float x)
{
    const float a = std::fabs(x);
    switch (filter)
    {
    case kResampleCubicBSpline:
        if (a < 1.0f)
            return (4.0f + a * a * (3.0f * a - 6.0f)) / 6.0f;
        if (a < 2.0f)
            return (8.0f + a * (-12.0f + a * (6.0f - a))) / 6.0f;
        return 0.0f;
    case kResampleMitchell:
        return MitchellKernel(a);
    default:
        if (a < 2.0f)
            return float((double(MitchellKernel(a)) + 2.0 / 27.0) * 27.0 / 35.0);
        return 0.0f;
    }
}

bool IsKnownFilter(int32_t filter)
{
    return filter == kResampleCubicBSpline || filter == kResampleMitchell || filter == kResampleNonNegativeMitchell;
}

struct Contributor
{
    int32_t first;
    int32_t last;
};

// One axis: its scale, its kind and its contributor list with kCoefficientWidth coefficients each.
struct Axis
{
    int32_t inSize, outSize, filter;
    float scale;
    bool enlarging;
    int32_t pixelWidth, margin;
    int32_t entries;
    Contributor* contributors;
    float* coefficients;

    void Setup(int32_t in, int32_t out, int32_t axisFilter)
    {
        inSize = in;
        outSize = out;
        filter = axisFilter;
        scale = float(out) / float(in);
        enlarging = scale > 1.0f;
        pixelWidth = enlarging ? int32_t(std::ceil(2.0f * kSupport)) : int32_t(std::ceil(2.0f * kSupport / scale));
        margin = pixelWidth / 2;
        entries = enlarging ? out : in + 2 * margin;
    }
    float* Coefficients(int32_t entry) const { return coefficients + size_t(entry) * kCoefficientWidth; }

    // The untrimmed range of an enlarging output pixel (in input pixels) or a reducing input pixel
    // (in output pixels).
    Contributor Range(int32_t index) const
    {
        const float centre = float(index) + 0.5f;
        if (enlarging)
        {
            const float radius = kSupport * scale;
            return {int32_t(std::floor((centre - radius) / scale + 0.5f)),
                    int32_t(std::floor((centre + radius) / scale - 0.5f))};
        }
        const float radius = kSupport / scale;
        return {int32_t(std::floor((centre - radius) * scale + 0.5f)),
                int32_t(std::floor((centre + radius) * scale - 0.5f))};
    }

    void Compute()
    {
        if (enlarging)
            ComputeEnlarging();
        else
            ComputeReducing();
    }

    void ComputeEnlarging()
    {
        for (int32_t o = 0; o < outSize; ++o)
        {
            Contributor range = Range(o);
            range.last = std::min(range.last, range.first + kCoefficientWidth - 1);
            float* c = Coefficients(o);
            const float centre = (float(o) + 0.5f) / scale;
            int32_t count = range.last - range.first + 1;
            for (int32_t k = 0; k < count; ++k)
                c[k] = Kernel(filter, centre - (float(range.first + k) + 0.5f));
            int32_t skip = 0;
            while (skip < count && c[skip] == 0.0f)
                ++skip;
            range.first += skip;
            count -= skip;
            std::memmove(c, c + skip, sizeof(float) * size_t(std::max(count, 0)));
            float sum = 0.0f;
            for (int32_t k = 0; k < count; ++k)
                sum += c[k];
            const float inverse = sum != 0.0f ? 1.0f / sum : 0.0f;
            for (int32_t k = 0; k < count; ++k)
                c[k] *= inverse;
            while (count > 0 && c[count - 1] == 0.0f)
                --count;
            range.last = range.first + count - 1;
            contributors[o] = range;
        }
    }

    void ComputeReducing()
    {
        for (int32_t e = 0; e < entries; ++e)
        {
            const int32_t i = e - margin;
            Contributor range = Range(i);
            range.last = std::min(range.last, range.first + kCoefficientWidth - 1);
            float* c = Coefficients(e);
            const float centre = (float(i) + 0.5f) * scale;
            int32_t count = range.last - range.first + 1;
            for (int32_t k = 0; k < count; ++k)
                c[k] = Kernel(filter, (float(range.first + k) + 0.5f) - centre) * scale;
            while (count > 0 && c[count - 1] == 0.0f)
                --count;
            range.last = range.first + count - 1;
            contributors[e] = range;
        }
        // Every output pixel's weights add up to 1 over the entries that reach it.
        for (int32_t o = 0; o < outSize; ++o)
        {
            float total = 0.0f;
            for (int32_t e = 0; e < entries; ++e)
                if (contributors[e].first <= o && o <= contributors[e].last)
                    total += Coefficients(e)[o - contributors[e].first];
            const float inverse = total != 0.0f ? 1.0f / total : 0.0f;
            for (int32_t e = 0; e < entries; ++e)
                if (contributors[e].first <= o && o <= contributors[e].last)
                    Coefficients(e)[o - contributors[e].first] *= inverse;
        }
        for (int32_t e = 0; e < entries; ++e)
        {
            Contributor& range = contributors[e];
            float* c = Coefficients(e);
            int32_t skip = 0;
            const int32_t count = range.last - range.first + 1;
            while (skip < count && (c[skip] == 0.0f || range.first + skip < 0))
                ++skip;
            std::memmove(c, c + skip, sizeof(float) * size_t(std::max(count - skip, 0)));
            range.first += skip;
            range.last = std::min(range.last, outSize - 1);
        }
    }
};

struct Resampler
{
    const ResampleParams& p;
    Axis horizontal, vertical;
    int32_t inputStride, outputStride, channels;
    float* decoded; // (input width + 2 margins) pixels
    float* ring;    // vertical pixel width rows of output width pixels
    float* spare;   // the filtered row (reducing) or the accumulator (enlarging)
    int32_t ringFirst = 0, ringCount = 0, ringHead = 0;

    size_t RowFloats() const { return size_t(p.outputWidth) * size_t(channels); }
    float* RingRow(int32_t k) const { return ring + size_t((ringHead + k) % vertical.pixelWidth) * RowFloats(); }

    void Decode(int32_t y)
    {
        const int32_t row = std::clamp(y, 0, p.inputHeight - 1);
        const uint8_t* base = static_cast<const uint8_t*>(p.input) + size_t(row) * size_t(inputStride);
        float* to = decoded;
        for (int32_t x = -horizontal.margin; x < p.inputWidth + horizontal.margin; ++x)
        {
            const size_t column = size_t(std::clamp(x, 0, p.inputWidth - 1)) * size_t(channels);
            if (p.dataType == kResampleUInt8)
            {
                for (int32_t c = 0; c < channels; ++c)
                    *to++ = float(base[column + size_t(c)]) / 255.0f;
            }
            else
            {
                std::memcpy(to, reinterpret_cast<const float*>(base) + column, sizeof(float) * size_t(channels));
                to += channels;
            }
        }
    }

    void Filter(float* out) const
    {
        std::fill(out, out + RowFloats(), 0.0f);
        const auto add = [&](int32_t o, int32_t i, float weight)
        {
            const float* from = decoded + size_t(i + horizontal.margin) * size_t(channels);
            float* to = out + size_t(o) * size_t(channels);
            for (int32_t c = 0; c < channels; ++c)
                to[c] += weight * from[c];
        };
        if (horizontal.enlarging)
        {
            for (int32_t o = 0; o < p.outputWidth; ++o)
            {
                const Contributor& r = horizontal.contributors[o];
                const float* c = horizontal.Coefficients(o);
                for (int32_t i = r.first; i <= r.last; ++i)
                    add(o, i, c[i - r.first]);
            }
            return;
        }
        for (int32_t e = 0; e < horizontal.entries; ++e)
        {
            const Contributor& r = horizontal.contributors[e];
            const float* c = horizontal.Coefficients(e);
            for (int32_t o = r.first; o <= r.last; ++o)
                add(o, e - horizontal.margin, c[o - r.first]);
        }
    }

    void Encode(const float* row, int32_t y) const
    {
        uint8_t* base = static_cast<uint8_t*>(p.output) + size_t(y) * size_t(outputStride);
        const size_t count = RowFloats();
        if (p.dataType == kResampleFloat)
        {
            std::memcpy(base, row, sizeof(float) * count);
            return;
        }
        for (size_t k = 0; k < count; ++k)
        {
            const float v = row[k];
            base[k] = !(v >= 0.0f) ? 0 : uint8_t(int(double(std::min(v, 1.0f) * 255.0f) + 0.5));
        }
    }

    void PopOldest()
    {
        ringHead = (ringHead + 1) % vertical.pixelWidth;
        ++ringFirst;
        --ringCount;
    }

    void Enlarge()
    {
        for (int32_t o = 0; o < p.outputHeight; ++o)
        {
            const Contributor range = vertical.Range(o);
            while (ringCount > 0 && ringFirst < range.first)
                PopOldest();
            if (ringCount == 0)
            {
                ringFirst = range.first;
                ringHead = 0;
            }
            while (ringFirst + ringCount - 1 < range.last && ringCount < vertical.pixelWidth)
            {
                Decode(ringFirst + ringCount);
                Filter(RingRow(ringCount));
                ++ringCount;
            }
            std::fill(spare, spare + RowFloats(), 0.0f);
            const Contributor& r = vertical.contributors[o];
            const float* c = vertical.Coefficients(o);
            for (int32_t j = r.first; j <= r.last; ++j)
            {
                const int32_t k = j - ringFirst;
                if (k < 0 || k >= ringCount)
                    continue;
                const float* from = RingRow(k);
                for (size_t n = 0; n < RowFloats(); ++n)
                    spare[n] += c[j - r.first] * from[n];
            }
            Encode(spare, o);
        }
    }

    void FlushOlderThan(int32_t first)
    {
        while (ringCount > 0 && ringFirst < first)
        {
            if (ringFirst >= 0 && ringFirst < p.outputHeight)
                Encode(RingRow(0), ringFirst);
            PopOldest();
        }
    }

    void Reduce()
    {
        for (int32_t e = 0; e < vertical.entries; ++e)
        {
            const int32_t i = e - vertical.margin;
            const Contributor range = vertical.Range(i);
            if (range.first >= p.outputHeight || range.last < 0)
                continue;
            FlushOlderThan(range.first);
            Decode(i);
            Filter(spare);
            if (ringCount == 0)
            {
                ringFirst = range.first;
                ringHead = 0;
            }
            while (ringFirst + ringCount - 1 < range.last && ringCount < vertical.pixelWidth)
            {
                float* row = RingRow(ringCount);
                std::fill(row, row + RowFloats(), 0.0f);
                ++ringCount;
            }
            const Contributor& r = vertical.contributors[e];
            const float* c = vertical.Coefficients(e);
            for (int32_t o = r.first; o <= r.last; ++o)
            {
                const int32_t k = o - ringFirst;
                if (k < 0 || k >= ringCount)
                    continue;
                float* to = RingRow(k);
                for (size_t n = 0; n < RowFloats(); ++n)
                    to[n] += c[o - r.first] * spare[n];
            }
        }
        FlushOlderThan(p.outputHeight);
    }
};

size_t AlignUp(size_t value)
{
    return (value + 15) & ~size_t(15);
}
} // namespace

int ResampleImage(const ResampleParams& params)
{
    if (params.channels < 1 || params.channels > kMaxChannels || !IsKnownFilter(params.horizontalFilter) ||
        !IsKnownFilter(params.verticalFilter) || params.alphaChannel >= params.channels || params.inputWidth < 1 ||
        params.inputHeight < 1 || params.outputWidth < 1 || params.outputHeight < 1 || params.input == nullptr ||
        params.output == nullptr || params.allocator.allocate == nullptr || params.allocator.free == nullptr)
        return 0;
    Resampler r{params, {}, {}, 0, 0, params.channels, nullptr, nullptr, nullptr};
    const size_t sample = params.dataType == kResampleUInt8 ? 1 : 4;
    r.inputStride = params.inputStride != 0 ? params.inputStride
                                            : int32_t(size_t(params.inputWidth) * size_t(params.channels) * sample);
    r.outputStride = params.outputStride != 0 ? params.outputStride
                                              : int32_t(size_t(params.outputWidth) * size_t(params.channels) * sample);
    r.horizontal.Setup(params.inputWidth, params.outputWidth, params.horizontalFilter);
    r.vertical.Setup(params.inputHeight, params.outputHeight, params.verticalFilter);

    const auto contributorBytes = [](const Axis& axis) { return AlignUp(sizeof(Contributor) * size_t(axis.entries)); };
    const auto coefficientBytes = [](const Axis& axis)
    { return AlignUp(sizeof(float) * size_t(axis.entries) * kCoefficientWidth); };
    const size_t decodedBytes =
        AlignUp(sizeof(float) * size_t(params.inputWidth + 2 * r.horizontal.margin) * size_t(params.channels));
    const size_t rowBytes = AlignUp(sizeof(float) * r.RowFloats());
    const size_t total = contributorBytes(r.horizontal) + coefficientBytes(r.horizontal) +
                         contributorBytes(r.vertical) + coefficientBytes(r.vertical) + decodedBytes +
                         rowBytes * size_t(r.vertical.pixelWidth) + rowBytes;
    uint8_t* block = static_cast<uint8_t*>(params.allocator.allocate(total, params.allocator.userData));
    if (block == nullptr)
        return 0;
    std::memset(block, 0, total);
    uint8_t* at = block;
    const auto take = [&at](size_t bytes)
    {
        uint8_t* part = at;
        at += bytes;
        return part;
    };
    r.horizontal.contributors = reinterpret_cast<Contributor*>(take(contributorBytes(r.horizontal)));
    r.horizontal.coefficients = reinterpret_cast<float*>(take(coefficientBytes(r.horizontal)));
    r.vertical.contributors = reinterpret_cast<Contributor*>(take(contributorBytes(r.vertical)));
    r.vertical.coefficients = reinterpret_cast<float*>(take(coefficientBytes(r.vertical)));
    r.decoded = reinterpret_cast<float*>(take(decodedBytes));
    r.ring = reinterpret_cast<float*>(take(rowBytes * size_t(r.vertical.pixelWidth)));
    r.spare = reinterpret_cast<float*>(take(rowBytes));

    r.horizontal.Compute();
    r.vertical.Compute();
    if (r.vertical.enlarging)
        r.Enlarge();
    else
        r.Reduce();
    params.allocator.free(block, params.allocator.userData);
    return 1;
}
