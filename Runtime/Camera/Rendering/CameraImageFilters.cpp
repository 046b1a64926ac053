#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"

namespace cameraimagefiltersdetail
{
// The filter's place among its game object's components; filters run in that order.
int ComponentIndex(const ImageFilter& filter)
{
    if (filter.component == nullptr)
        return -1;
    const GameObject* gameObject = filter.component->GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetComponentIndex(filter.component) : -1;
}
} // namespace cameraimagefiltersdetail

void Camera::AddImageFilter(const ImageFilter& filter)
{
    RemoveImageFilter(filter);
    dynamic_array<ImageFilter>& filters = m_RenderLoop.GetImageFilters(
        filter.afterOpaque ? CameraRenderLoop::kAfterOpaqueFilters : CameraRenderLoop::kFinalFilters);
    const int index = cameraimagefiltersdetail::ComponentIndex(filter);
    size_t position = filters.size();
    while (position > 0 && cameraimagefiltersdetail::ComponentIndex(filters[position - 1]) > index)
        --position;
    if (filters.push_back(filter))
        std::rotate(filters.begin() + position, filters.end() - 1, filters.end());
}

void Camera::RemoveImageFilter(const ImageFilter& filter)
{
    for (auto stage : {CameraRenderLoop::kAfterOpaqueFilters, CameraRenderLoop::kFinalFilters})
    {
        dynamic_array<ImageFilter>& filters = m_RenderLoop.GetImageFilters(stage);
        const auto removed =
            std::remove_if(filters.begin(), filters.end(),
                           [&](const ImageFilter& entry)
                           { return entry.component == filter.component && entry.callback == filter.callback; });
        filters.resize(size_t(removed - filters.begin()));
    }
}
