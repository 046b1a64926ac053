#include "Classes/Input/OrientationSupport.h"

#include <cmath>
#include <cstdio>

#include "Platform/iOS/UIKit/View.h"
#include "Platform/iOS/UIKit/ViewController.h"
#include "Runtime/Core/Logging/LogAssert.h"

ios::AffineTransform OrientationToTransform(int orientation)
{
    switch (orientation)
    {
    case 2:
        return ios::AffineTransform::Rotation(M_PI);
    case 3:
        return ios::AffineTransform::Rotation(M_PI_2);
    case 4:
        return ios::AffineTransform::Rotation(-M_PI_2);
    default:
        return ios::AffineTransform::Identity();
    }
}

ios::AffineTransform TransformBetweenOrientations(int from, int to)
{
    return OrientationToTransform(from).Inverted().Concat(OrientationToTransform(to));
}

int ClampInterfaceOrientation(int orientation)
{
    return orientation > 4 ? 1 : orientation;
}

int ControllerInterfaceOrientation(const ios::ViewController& controller)
{
    return ClampInterfaceOrientation(controller.InterfaceOrientation());
}

int OrientationAfterTransform(int orientation, const ios::AffineTransform& transform)
{
    const float degrees = static_cast<float>(
        std::atan2(static_cast<float>(transform.b), static_cast<float>(transform.a)) * 57.29577951308232);
    const long rotation = std::lround(degrees);
    if (rotation == 0)
        return orientation;
    static const int kHalfTurn[] = {2, 1, 4, 3};
    static const int kQuarterTurn[] = {3, 4, 2, 1};
    static const int kQuarterTurnBack[] = {4, 3, 1, 2};
    const int* table = rotation == 180 || rotation == -180 ? kHalfTurn
                       : rotation == 90                    ? kQuarterTurn
                       : rotation == -90                   ? kQuarterTurnBack
                                                           : nullptr;
    if (table == nullptr)
    {
        ReportMessage("rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180", 0, __FILE__,
                      __LINE__, kLogAssert, 0);
        return orientation;
    }
    if (orientation < 1 || orientation > 4)
    {
        std::printf("rotation unhandled: %d\n", static_cast<int>(rotation));
        return orientation;
    }
    return table[orientation - 1];
}

void OrientView(const ios::ViewController& controller, ios::View& view, int target)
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
