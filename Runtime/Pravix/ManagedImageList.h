#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

// The scripting manager's list of loaded images, in load order; the engine assembly comes first.
// Runtime start-up registers the real list; until then it is empty.
class ManagedImageListService
{
public:
    virtual ~ManagedImageListService() = default;
    virtual int GetImageCount() const = 0;
    virtual ManagedImageHandle GetImage(int index) const = 0; // may be null for an image not loaded
};

// Null unregisters. The service must outlive its registration.
void SetManagedImageListService(const ManagedImageListService* service);
const ManagedImageListService* GetManagedImageListService();
