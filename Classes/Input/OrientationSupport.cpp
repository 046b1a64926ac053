#include "Classes/Input/OrientationSupport.h"

#include <cmath>
#include <cstdio>

#include "Platform/iOS/UIKit/View.h"
#include "Platform/iOS/UIKit/ViewController.h"
#include "Runtime/Core/Logging/LogAssert.h"

static_assert(static_cast<int>(kPortrait) == ios::kInterfaceOrientationPortrait &&
              static_cast<int>(kPortraitUpsideDown) == ios::kInterfaceOrientationPortraitUpsideDown &&
              static_cast<int>(kLandscapeLeft) == ios::kInterfaceOrientationLandscapeRight &&
              static_cast<int>(kLandscapeRight) == ios::kInterfaceOrientationLandscapeLeft &&
              static_cast<int>(kScreenOrientationUnknown) == ios::kInterfaceOrientationUnknown);

ScreenOrientation ScreenOrientationOf(ios::InterfaceOrientation orientation)
{
    return static_cast<ScreenOrientation>(static_cast<int>(orientation));
}

ios::InterfaceOrientation ClampInterfaceOrientation(ScreenOrientation orientation)
{
    return orientation > kLandscapeRight ? ios::kInterfaceOrientationPortrait
                                         : static_cast<ios::InterfaceOrientation>(static_cast<int>(orientation));
}

ios::AffineTransform OrientationToTransform(ios::InterfaceOrientation orientation)
{
    switch (orientation)
    {
    case ios::kInterfaceOrientationPortraitUpsideDown:
        return ios::AffineTransform::Rotation(M_PI);
    case ios::kInterfaceOrientationLandscapeRight:
        return ios::AffineTransform::Rotation(M_PI_2);
    case ios::kInterfaceOrientationLandscapeLeft:
        return ios::AffineTransform::Rotation(-M_PI_2);
    default:
        return ios::AffineTransform::Identity();
    }
}

ios::AffineTransform TransformBetweenOrientations(ios::InterfaceOrientation from, ios::InterfaceOrientation to)
{
    return OrientationToTransform(from).Inverted().Concat(OrientationToTransform(to));
}

ios::InterfaceOrientation ControllerInterfaceOrientation(const ios::ViewController& controller)
{
    return controller.InterfaceOrientation();
}

ios::InterfaceOrientation OrientationAfterTransform(ios::InterfaceOrientation orientation,
                                                    const ios::AffineTransform& transform)
{
    const float degrees = static_cast<float>(
        std::atan2(static_cast<float>(transform.b), static_cast<float>(transform.a)) * 57.29577951308232);
    const long rotation = std::lround(degrees);
    if (rotation == 0)
        return orientation;
    using enum ios::InterfaceOrientation;
    static const ios::InterfaceOrientation kHalfTurn[] = {
        kInterfaceOrientationPortraitUpsideDown, kInterfaceOrientationPortrait, kInterfaceOrientationLandscapeLeft,
        kInterfaceOrientationLandscapeRight};
    static const ios::InterfaceOrientation kQuarterTurn[] = {
        kInterfaceOrientationLandscapeRight, kInterfaceOrientationLandscapeLeft,
        kInterfaceOrientationPortraitUpsideDown, kInterfaceOrientationPortrait};
    static const ios::InterfaceOrientation kQuarterTurnBack[] = {
        kInterfaceOrientationLandscapeLeft, kInterfaceOrientationLandscapeRight, kInterfaceOrientationPortrait,
        kInterfaceOrientationPortraitUpsideDown};
    const ios::InterfaceOrientation* table = rotation == 180 || rotation == -180 ? kHalfTurn
                                             : rotation == 90                    ? kQuarterTurn
                                             : rotation == -90                   ? kQuarterTurnBack
                                                                                 : nullptr;
    if (table == nullptr)
    {
        ReportMessage("rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180", 0, __FILE__,
                      __LINE__, kLogAssert, 0);
        return orientation;
    }
    if (orientation < kInterfaceOrientationPortrait || orientation > kInterfaceOrientationLandscapeLeft)
    {
        std::printf("rotation unhandled: %d\n", static_cast<int>(rotation));
        return orientation;
    }
    return table[orientation - 1];
}

void OrientView(const ios::ViewController& controller, ios::View& view, ios::InterfaceOrientation target)
{
    const ios::AffineTransform transform =
        TransformBetweenOrientations(ControllerInterfaceOrientation(controller), target);
    const ios::AffineTransform turn = view.Transform().Inverted().Concat(transform);
    const ios::Rect bounds = view.Bounds();
    const double width = std::fabs(bounds.width * turn.a + bounds.height * turn.c);
    const double height = std::fabs(bounds.width * turn.b + bounds.height * turn.d);
    view.SetTransform(transform);
    view.SetBounds(ios::Rect{0.0, 0.0, width, height});
}
