#pragma once

// Compression type numbers shared by the archive format, shader and texture data and every
// compressor object.
enum CompressionType : int
{
    kCompressionNone = 0,
    kCompressionLzma = 1,
    kCompressionLz4 = 2,
    // A second LZ4 number that older writers used; it reads exactly like kCompressionLz4.
    kCompressionLz4Alternate = 3,
};
