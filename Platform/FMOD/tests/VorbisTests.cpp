#include <vorbis/vorbisenc.h>

#include <cmath>
#include <vector>

#include "Platform/FMOD/Decoded.h"
#include "Platform/FMOD/tests/EngineTestSupport.h"

namespace fmodtests
{
namespace
{
constexpr int kToneRate = 44100;
constexpr int kToneFrames = kToneRate / 2;

float Tone(int channel, int frame)
{
    const double hz = channel == 0 ? 440 : 660;
    return float(0.5 * std::sin(2 * 3.14159265358979 * hz * frame / kToneRate));
}

void AppendPage(std::vector<uint8_t>& bytes, const ogg_page& page)
{
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
}

// The tone encoded with the Vorbis encoder, as an Ogg stream.
std::vector<uint8_t> EncodeTone(int channels)
{
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, kToneRate, 0.6f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);

    std::vector<uint8_t> bytes;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        AppendPage(bytes, page);

    for (int written = 0; written <= kToneFrames;)
    {
        const int frames = std::min(1024, kToneFrames - written);
        if (frames > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, frames);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < frames; ++i)
                    buffer[c][i] = Tone(c, written + i);
        }
        vorbis_analysis_wrote(&dsp, frames);
        written += frames > 0 ? frames : 1;
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    AppendPage(bytes, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page))
        AppendPage(bytes, page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

TEST(Vorbis, AnEncodedToneDecodesWithinItsNoiseBound)
{
    const std::vector<uint8_t> ogg = EncodeTone(2);
    FMOD::FloatBuffer samples(FMOD::kMemorySample);
    FMOD::Decoded decoded;
    ASSERT_EQ(FMOD::ReadVorbis(ogg.data(), ogg.size(), 8, samples, decoded), FMOD::kOk);
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.frequency, float(kToneRate));
    ASSERT_EQ(decoded.frames, unsigned(kToneFrames));
    for (int c = 0; c < 2; ++c)
    {
        double signal = 0, noise = 0;
        for (int i = 0; i < kToneFrames; ++i)
        {
            const double expected = Tone(c, i);
            const double error = samples.Data()[2 * i + c] - expected;
            signal += expected * expected;
            noise += error * error;
        }
        // Quality 0.6 keeps a pure tone some 30 dB above its coding noise and more.
        EXPECT_GT(10 * std::log10(signal / noise), 25.0) << "channel " << c;
    }
}

TEST(Vorbis, BrokenStreamsAreRefused)
{
    const std::vector<uint8_t> ogg = EncodeTone(1);
    FMOD::FloatBuffer samples(FMOD::kMemorySample);
    FMOD::Decoded decoded;
    // Only the headers: no audio.
    std::vector<uint8_t> headers(ogg.begin(), ogg.begin() + 200);
    EXPECT_EQ(FMOD::ReadVorbis(headers.data(), headers.size(), 8, samples, decoded), FMOD::kErrFormat);
    const std::vector<uint8_t> noise(4096, 0x5a);
    EXPECT_EQ(FMOD::ReadVorbis(noise.data(), noise.size(), 8, samples, decoded), FMOD::kErrFormat);
    // A mono stream where only stereo is allowed.
    EXPECT_EQ(FMOD::ReadVorbis(ogg.data(), ogg.size(), 0, samples, decoded), FMOD::kErrFormat);
}

class VorbisSounds : public DrivenSystem
{
};

TEST_F(VorbisSounds, AVorbisSoundPlays)
{
    const std::vector<uint8_t> ogg = EncodeTone(1);
    FMOD::Sound* sound = SoundOf(ogg);
    ASSERT_NE(sound, nullptr);
    FMOD::Channel* channel = Play(sound, true);
    float frequency = 0;
    ASSERT_EQ(channel->getFrequency(&frequency), FMOD::kOk);
    EXPECT_EQ(frequency, float(kToneRate));
    channel->setFrequency(float(kRate));
    channel->setPan(-1);
    channel->setPaused(false);
    const std::vector<float> out = Mix(4);
    double peak = 0;
    for (unsigned i = 0; i < 4 * kBlock; ++i)
    {
        peak = std::max(peak, double(std::fabs(out[2 * i])));
        ASSERT_EQ(out[2 * i + 1], 0.0f);
    }
    EXPECT_NEAR(peak, 0.5, 0.05);
}
} // namespace
} // namespace fmodtests
