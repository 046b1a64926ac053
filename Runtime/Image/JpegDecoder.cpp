#include "Runtime/Image/JpegDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <new>

#include <jpeglib.h>

namespace jpegdecoderdetail
{
constexpr size_t kBufferSize = 65536;
constexpr uint8_t kEndOfImage[2] = {0xFF, 0xD9};
} // namespace jpegdecoderdetail

struct JpegDecoder::State
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf jump;
    jpeg_source_mgr source;
    void* userData;
    ImageReadFunction read;
    // Room for the end-of-image marker after a full read.
    uint8_t buffer[jpegdecoderdetail::kBufferSize + sizeof(jpegdecoderdetail::kEndOfImage)];
    bool created;
};

namespace jpegdecoderdetail
{
JpegDecoder::State& StateOf(j_common_ptr info)
{
    return *reinterpret_cast<JpegDecoder::State*>(reinterpret_cast<uint8_t*>(info->err) -
                                                  offsetof(JpegDecoder::State, errors));
}

JpegDecoder::State& StateOf(j_decompress_ptr info)
{
    return StateOf(reinterpret_cast<j_common_ptr>(info));
}

void ExitByJump(j_common_ptr info)
{
    std::longjmp(StateOf(info).jump, 1);
}

void StayQuiet(j_common_ptr) {}

void DoNothing(j_decompress_ptr) {}

// A short read is the end of the data: the marker after it ends the picture cleanly.
boolean Fill(j_decompress_ptr info)
{
    JpegDecoder::State& state = StateOf(info);
    size_t count = state.read(state.userData, state.buffer, kBufferSize);
    if (count < kBufferSize)
    {
        state.buffer[count++] = kEndOfImage[0];
        state.buffer[count++] = kEndOfImage[1];
    }
    state.source.next_input_byte = state.buffer;
    state.source.bytes_in_buffer = count;
    return TRUE;
}

void Skip(j_decompress_ptr info, long byteCount)
{
    jpeg_source_mgr& source = *info->src;
    while (byteCount > 0)
    {
        if (source.bytes_in_buffer == 0)
            Fill(info);
        const size_t step = std::min(size_t(byteCount), source.bytes_in_buffer);
        source.next_input_byte += step;
        source.bytes_in_buffer -= step;
        byteCount -= long(step);
    }
}

// The library leaves these by a long jump on an error; nothing with a destructor lives in them.
bool ReadJpegHeader(JpegDecoder::State& state)
{
    if (setjmp(state.jump) != 0)
        return false;
    jpeg_create_decompress(&state.info);
    state.created = true;
    state.info.src = &state.source;
    return jpeg_read_header(&state.info, TRUE) == JPEG_HEADER_OK && state.info.image_height != 0;
}

bool DecompressRows(JpegDecoder::State& state, J_COLOR_SPACE space, int components, uint8_t* destination,
                    int32_t rowBytes, int32_t height, bool flip)
{
    if (setjmp(state.jump) != 0)
        return false;
    jpeg_decompress_struct& info = state.info;
    info.out_color_space = space;
    jpeg_start_decompress(&info);
    // The rows must fit the destination the header's size was prepared for.
    if (int64_t(info.output_width) * components > rowBytes || int64_t(info.output_height) > height)
        return false;
    while (info.output_scanline < info.output_height)
    {
        const int32_t y = int32_t(info.output_scanline);
        JSAMPROW row = destination + int64_t(flip ? height - 1 - y : y) * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool OutputSpace(TextureFormat format, J_COLOR_SPACE& space, int& components)
{
    switch (format)
    {
    case kTexFormatRGB24:
        space = JCS_RGB;
        components = 3;
        return true;
    case kTexFormatRGBA32:
        space = JCS_EXT_RGBA;
        components = 4;
        return true;
    case kTexFormatARGB32:
        space = JCS_EXT_ARGB;
        components = 4;
        return true;
    case kTexFormatBGR24:
        space = JCS_EXT_BGR;
        components = 3;
        return true;
    case kTexFormatBGRA32:
        space = JCS_EXT_BGRA;
        components = 4;
        return true;
    default:
        return false;
    }
}
} // namespace jpegdecoderdetail

JpegDecoder::~JpegDecoder()
{
    Free();
}

void JpegDecoder::ReadHeader()
{
    using namespace jpegdecoderdetail;
    if (m_Error)
        return;
    m_State = new (std::nothrow) State{};
    if (m_State == nullptr)
        return FailAndFree();
    m_State->userData = m_UserData;
    m_State->read = m_Read;
    m_State->info.err = jpeg_std_error(&m_State->errors);
    m_State->errors.error_exit = jpegdecoderdetail::ExitByJump;
    m_State->errors.output_message = jpegdecoderdetail::StayQuiet;

    m_State->source.init_source = DoNothing;
    m_State->source.fill_input_buffer = Fill;
    m_State->source.skip_input_data = Skip;
    m_State->source.resync_to_restart = jpeg_resync_to_restart;
    m_State->source.term_source = DoNothing;
    if (!ReadJpegHeader(*m_State))
        return FailAndFree();
    m_Width = int32_t(m_State->info.image_width);
    m_Height = int32_t(m_State->info.image_height);
}

void JpegDecoder::Decode(uint8_t* destination, int32_t rowBytes, bool flip, TextureFormat format)
{
    using namespace jpegdecoderdetail;
    J_COLOR_SPACE space = JCS_UNKNOWN;
    int components = 0;
    if (m_Error || m_State == nullptr || destination == nullptr || !OutputSpace(format, space, components) ||
        !DecompressRows(*m_State, space, components, destination, rowBytes, m_Height, flip))
        return FailAndFree();
    Free();
}

void JpegDecoder::Free()
{
    if (m_State != nullptr && m_State->created)
        jpeg_destroy_decompress(&m_State->info);
    delete m_State;
    m_State = nullptr;
}

void JpegDecoder::FailAndFree()
{
    Fail();
    Free();
}
