#pragma once

#include <exception>
#include <new>
#include <vector>

#include "vortadsp/Exception.h"
#include "vortadsp/String.h"

namespace vortadsp {

namespace VectorDetail {
// The location that a failed append names in its report. It is the path the library's vector
// implementation had where these reports were first written, not a file of this tree; the
// report shows its last component, "VortaDspVectorImplementation", and stays as it was.
constexpr const char *kReportedVectorSource =
    "libvortadsp/src/common/../math/../math/VortaDspVectorImplementation";
constexpr unsigned long kOutOfMemoryLine = 928;
constexpr unsigned long kStandardFailureLine = 934;
constexpr unsigned long kUnknownFailureLine = 938;
} // namespace VectorDetail

/// The standard growable array whose append reports failures through
/// vortadsp::Exception instead of letting a bare standard failure out.
template <typename T>
class Vector : public std::vector<T> {
public:
    using std::vector<T>::vector;

    /// Appends `value`; only vortadsp::Exception leaves.
    void PushBack(const T &value);
};

/// Makes room for at least `capacity` elements; nothing when there is room already.
/// Only vortadsp::Exception leaves; its message ends with `caller`, the name of the function
/// that asked, as its callers write it (demangled, with its parameter types).
template <typename T>
void ReserveVector(std::vector<T> &array, unsigned long capacity, const char *caller);

/// Truncates to or grows up to `size` default-constructed elements.
/// Only vortadsp::Exception leaves; its message ends with `caller`, as for ReserveVector.
template <typename T>
void ResizeVector(std::vector<T> &array, unsigned long size, const char *caller);

template <typename T>
void Vector<T>::PushBack(const T &value) {
    using namespace VectorDetail;
    try {
        this->push_back(value);
    } catch (const Exception &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw Exception(String("out of memory occured"), kReportedVectorSource, kOutOfMemoryLine,
                        true, false);
    } catch (const std::exception &failure) {
        throw Exception(String("exception ") + failure.what() + " occured", kReportedVectorSource,
                        kStandardFailureLine, true, false);
    } catch (...) {
        throw UnknownException(kReportedVectorSource, kUnknownFailureLine, true, false);
    }
}

namespace VectorDetail {
// Called from a handler of anything but vortadsp::Exception: rethrows the failure being handled
// as the Exception that says it happened in `caller`.
[[noreturn]] inline void RethrowNamingCaller(const String &caller) {
    try {
        throw;
    } catch (const std::bad_alloc &) {
        throw Exception(String("out of memory occured in ") + caller, "", 0, false, false);
    } catch (const std::exception &failure) {
        throw Exception(String("exception ") + failure.what() + " occured in " + caller, "", 0,
                        false, false);
    } catch (...) {
        throw Exception(String("unknown exception occured in ") + caller, "", 0, false, false);
    }
}
} // namespace VectorDetail

template <typename T>
void ReserveVector(std::vector<T> &array, unsigned long capacity, const char *caller) {
    try {
        array.reserve(capacity);
    } catch (const Exception &) {
        throw;
    } catch (...) {
        VectorDetail::RethrowNamingCaller(String(caller));
    }
}

template <typename T>
void ResizeVector(std::vector<T> &array, unsigned long size, const char *caller) {
    try {
        array.resize(size);
    } catch (const Exception &) {
        throw;
    } catch (...) {
        VectorDetail::RethrowNamingCaller(String(caller));
    }
}

} // namespace vortadsp
