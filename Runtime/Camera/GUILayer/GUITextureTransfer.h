#pragma once
#include "Runtime/Camera/GUILayer/GUITexture.h"
#include "Runtime/GameCode/BehaviourTransfer.h"
#include "Runtime/Transfer/TransferFunctions.h"

template <class TransferFunction> void GUITexture::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}
