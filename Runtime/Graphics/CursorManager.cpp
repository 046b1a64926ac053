#include "Runtime/Graphics/CursorManager.h"

#include <memory>

#include "Runtime/BaseClasses/Object.h"

namespace cursormanagerdetail
{
std::unique_ptr<DefaultCursor> s_DefaultCursor;
} // namespace cursormanagerdetail

void SetDefaultCursor(Object* texture, const Vector2f& hotspot)
{
    std::unique_ptr<DefaultCursor>& cursor = cursormanagerdetail::s_DefaultCursor;
    if (cursor == nullptr)
        cursor = std::make_unique<DefaultCursor>();
    cursor->textureID = texture != nullptr ? texture->GetInstanceID() : 0;
    cursor->hotspot = hotspot;
}

const DefaultCursor* GetDefaultCursor()
{
    return cursormanagerdetail::s_DefaultCursor.get();
}
