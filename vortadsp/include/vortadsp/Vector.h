#pragma once

#include <exception>
#include <new>
#include <vector>

#include "vortadsp/Backtrace.h"
#include "vortadsp/Exception.h"
#include "vortadsp/String.h"

namespace vortadsp
{

namespace VectorDetail
{
// The location that failed appends name in their report.
constexpr const char* kVectorSourceFile = "libvortadsp/src/common/../math/../math/VortaDspVectorImplementation";
constexpr unsigned long kOutOfMemoryLine = 928;
constexpr unsigned long kStandardFailureLine = 934;
constexpr unsigned long kUnknownFailureLine = 938;
} // namespace VectorDetail

/// The standard growable array whose append reports failures through
/// vortadsp::Exception instead of letting a bare standard failure out.
template <typename T>
class Vector : public std::vector<T>
{
public:
    using std::vector<T>::vector;

    /// Appends `value`; only vortadsp::Exception leaves.
    void PushBack(const T& value);
};

/// Makes room for at least `capacity` elements; nothing when there is room already.
/// Only vortadsp::Exception leaves; its message names the calling function.
template <typename T>
void ReserveVector(std::vector<T>& array, unsigned long capacity);

/// Truncates to or grows up to `size` default-constructed elements.
/// Only vortadsp::Exception leaves; its message names the calling function.
template <typename T>
void ResizeVector(std::vector<T>& array, unsigned long size);

template <typename T>
void Vector<T>::PushBack(const T& value)
{
    using namespace VectorDetail;
    try
    {
        this->push_back(value);
    }
    catch (const Exception&)
    {
        throw;
    }
    catch (const std::bad_alloc&)
    {
        throw Exception(String("out of memory occured"), kVectorSourceFile, kOutOfMemoryLine, true, false);
    }
    catch (const std::exception& failure)
    {
        throw Exception(String("exception ") + failure.what() + " occured", kVectorSourceFile, kStandardFailureLine,
                        true, false);
    }
    catch (...)
    {
        throw UnknownException(kVectorSourceFile, kUnknownFailureLine, true, false);
    }
}

namespace VectorDetail
{
// Called from a handler of anything but vortadsp::Exception: rethrows the failure being handled
// as the Exception that says it happened in `caller`.
[[noreturn]] inline void RethrowNamingCaller(const String& caller)
{
    try
    {
        throw;
    }
    catch (const std::bad_alloc&)
    {
        throw Exception(String("out of memory occured in ") + caller, "", 0, false, false);
    }
    catch (const std::exception& failure)
    {
        throw Exception(String("exception ") + failure.what() + " occured in " + caller, "", 0, false, false);
    }
    catch (...)
    {
        throw Exception(String("unknown exception occured in ") + caller, "", 0, false, false);
    }
}
} // namespace VectorDetail

// The two helpers below are never inlined: they find their caller's name as the
// frame right above their own, so they ask for it themselves.
template <typename T>
__attribute__((noinline)) void ReserveVector(std::vector<T>& array, unsigned long capacity)
{
    try
    {
        array.reserve(capacity);
    }
    catch (const Exception&)
    {
        throw;
    }
    catch (...)
    {
        VectorDetail::RethrowNamingCaller(Backtrace::GetCallerFunctionName());
    }
}

template <typename T>
__attribute__((noinline)) void ResizeVector(std::vector<T>& array, unsigned long size)
{
    try
    {
        array.resize(size);
    }
    catch (const Exception&)
    {
        throw;
    }
    catch (...)
    {
        VectorDetail::RethrowNamingCaller(Backtrace::GetCallerFunctionName());
    }
}

} // namespace vortadsp
