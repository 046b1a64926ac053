#include "Runtime/Graphics/Renderer/AssetUser.h"

void AssetUser::UnlinkFromAssetOwner()
{
    if (m_OwnerList == nullptr)
        return;
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        m_OwnerList->m_First = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    m_Next = nullptr;
    m_Previous = nullptr;
    m_OwnerList = nullptr;
}

AssetUserList::~AssetUserList()
{
    while (m_First != nullptr)
        m_First->UnlinkFromAssetOwner();
}

void AssetUserList::AddToFront(AssetUser& user)
{
    user.UnlinkFromAssetOwner();
    user.m_Next = m_First;
    if (m_First != nullptr)
        m_First->m_Previous = &user;
    m_First = &user;
    user.m_OwnerList = this;
}

void AssetUserList::ReleaseAll()
{
    // Unlinked before it is told, so a user that releases others or itself finds a consistent list.
    while (AssetUser* user = m_First)
    {
        user->UnlinkFromAssetOwner();
        user->ReleaseGeometry();
    }
}
