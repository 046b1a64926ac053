#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/UserList.h"

namespace kinetra
{
struct AvatarConstant;
}

// The skeleton an animator binds to. No stored asset of this kind exists: whatever derives from it
// hands out a built avatar constant and tells its dependents (the animators using it)
// "OnDidModifyAvatar" when the constant changes.
class Avatar : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(Avatar)

public:
    static constexpr int32_t kClassID = 96;

    Avatar(MemLabel label, ObjectCreationMode creationMode);
    ~Avatar() override;
    void CleanupBeforeDestroy() override;

    UserList& GetDependents() { return m_Dependents; }
    // Null while the avatar has none.
    virtual const kinetra::AvatarConstant* GetAvatarConstant() const = 0;

private:
    UserList m_Dependents{this};
};
