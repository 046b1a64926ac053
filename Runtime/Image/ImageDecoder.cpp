#include "Runtime/Image/ImageDecoder.h"

void ImageDecoder::Open(void* userData, ImageReadFunction read)
{
    m_UserData = userData;
    m_Read = read;
    ReadHeader();
}

void ImageDecoder::Fail()
{
    m_Error = true;
    m_Width = 0;
    m_Height = 0;
}
