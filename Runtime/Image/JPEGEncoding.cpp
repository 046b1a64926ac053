#include "Runtime/Image/JPEGEncoding.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "Runtime/Image/ByteBufferAppend.h"
#include "Runtime/Image/ImageBlit.h"

namespace
{
constexpr size_t kBlockSize = 65535;

struct ErrorManager
{
    jpeg_error_mgr library;
    std::jmp_buf jump;
};

void ExitByJump(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void StayQuiet(j_common_ptr) {}

// Hands each full block, then the last partial one, to the output buffer.
struct Destination
{
    jpeg_destination_mgr library;
    dynamic_array<uint8_t>* buffer;
    dynamic_array<uint8_t> block{kMemTempAlloc};
    bool failed = false;
};

void StartBlock(j_compress_ptr info)
{
    Destination& destination = *reinterpret_cast<Destination*>(info->dest);
    destination.library.next_output_byte = destination.block.data();
    destination.library.free_in_buffer = kBlockSize;
}

boolean HandOverBlock(j_compress_ptr info)
{
    Destination& destination = *reinterpret_cast<Destination*>(info->dest);
    destination.failed |= !AppendToByteBuffer(*destination.buffer, destination.block.data(), kBlockSize);
    StartBlock(info);
    return TRUE;
}

void HandOverRest(j_compress_ptr info)
{
    Destination& destination = *reinterpret_cast<Destination*>(info->dest);
    destination.failed |= !AppendToByteBuffer(*destination.buffer, destination.block.data(),
                                              kBlockSize - destination.library.free_in_buffer);
}

// The library leaves by a long jump on an error; nothing with a destructor lives between here and it.
bool Compress(jpeg_compress_struct& info, ErrorManager& errors, const ImageView& rgb, int32_t quality)
{
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_create_compress(&info);
    info.image_width = JDIMENSION(rgb.width);
    info.image_height = JDIMENSION(rgb.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, FALSE);
    return true;
}

bool WriteRows(jpeg_compress_struct& info, ErrorManager& errors, const ImageView& rgb)
{
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = rgb.Row(rgb.height - 1 - int32_t(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}
} // namespace

bool EncodeImageToJPG(const ImageView& image, dynamic_array<uint8_t>& buffer, int32_t quality)
{
    if (image.data == nullptr)
        return false;
    ImageView rgb = image;
    dynamic_array<uint8_t> converted(kMemTempAlloc);
    if (image.format != kTexFormatRGB24)
    {
        if (!converted.resize(size_t(image.width) * 3 * size_t(image.height), true))
            return false;
        rgb.Init(kTexFormatRGB24, image.width, image.height, image.width * 3, converted.data());
        if (!BlitImagePixels(image, rgb, kBlitFilterNone))
            return false;
    }
    Destination destination;
    destination.buffer = &buffer;
    if (!destination.block.resize(kBlockSize, true))
        return false;
    destination.library.init_destination = StartBlock;
    destination.library.empty_output_buffer = HandOverBlock;
    destination.library.term_destination = HandOverRest;

    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = ExitByJump;
    errors.library.output_message = StayQuiet;
    const size_t start = buffer.size();
    bool ok = Compress(info, errors, rgb, quality);
    if (ok)
    {
        info.dest = &destination.library;
        ok = WriteRows(info, errors, rgb);
    }
    jpeg_destroy_compress(&info);
    return ok && !destination.failed && buffer.size() > start;
}
