#pragma once

class AssetUserList;

// Something that draws from geometry another object owns and must let go of it when the owner goes
// first. Linked into the owner's list for as long as it uses the geometry. Main thread.
class AssetUser
{
public:
    // The owner's geometry is going away: drop every reference to it.
    virtual void ReleaseGeometry() = 0;

protected:
    AssetUser() = default;
    // A user that goes away first unlinks itself.
    ~AssetUser() { UnlinkFromAssetOwner(); }
    AssetUser(const AssetUser&) = delete;
    AssetUser& operator=(const AssetUser&) = delete;

public:
    void UnlinkFromAssetOwner();
    bool IsLinkedToAssetOwner() const { return m_OwnerList != nullptr; }

private:
    friend class AssetUserList;

    AssetUser* m_Next = nullptr;
    AssetUser* m_Previous = nullptr;
    AssetUserList* m_OwnerList = nullptr;
};

// The users of one owner's geometry, newest first. Main thread.
class AssetUserList
{
public:
    AssetUserList() = default;
    // Users still linked are unlinked, not told: an owner that must tell them calls ReleaseAll first.
    ~AssetUserList();
    AssetUserList(const AssetUserList&) = delete;
    AssetUserList& operator=(const AssetUserList&) = delete;

    // Links the user at the front, taking it out of any list it was in.
    void AddToFront(AssetUser& user);
    // Every linked user releases its geometry and is unlinked; a user may unlink others meanwhile.
    void ReleaseAll();
    bool IsEmpty() const { return m_First == nullptr; }

private:
    friend class AssetUser;

    AssetUser* m_First = nullptr;
};
