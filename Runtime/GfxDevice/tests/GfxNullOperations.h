#pragma once
#include <type_traits>

#include "Runtime/GfxDevice/GfxDeviceBase.h"

template <class Result> Result GfxNullResult()
{
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}

#define GFX_NULL_OPERATION_Pure(Return, Name, Parameters, Arguments, Qualifier)                                        \
    Return Name Parameters Qualifier override                                                                          \
    {                                                                                                                  \
        IgnoreArguments Arguments;                                                                                     \
        return GfxNullResult<Return>();                                                                                \
    }
#define GFX_NULL_OPERATION_Shared(Return, Name, Parameters, Arguments, Qualifier)
#define GFX_NULL_OPERATION_Nothing(Return, Name, Parameters, Arguments, Qualifier)
#define GFX_NULL_OPERATION_Answers(Return, Name, Parameters, Arguments, Qualifier)
#define GFX_NULL_OPERATION_Unsupported(Return, Name, Parameters, Arguments, Qualifier)

// Every operation a device must implement, doing nothing and answering zeros, nulls and false: the tests'
// devices start from it and override what they check.
template <class Base> class GfxNullOperations : public Base
{
public:
    using Base::Base;

#define GFX_DEVICE_OPERATION(Return, Name, Parameters, Arguments, Qualifier, Command, Stream, Publish, Reply, Default, \
                             Value)                                                                                    \
    GFX_NULL_OPERATION_##Default(Return, Name, Parameters, Arguments, GFX_OPERATION_QUALIFIER_##Qualifier)
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
};
