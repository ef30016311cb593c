#pragma once

#include <vector>

#include "vortadsp/String.h"

namespace vortadsp {

/// Ordered, indexable list of Strings with value semantics.
class StringArray {
public:
    StringArray();
    ~StringArray();

    unsigned long Size() const;
    /// The element at `index`; `index` must be below Size().
    String &operator[](unsigned long index);
    const String &operator[](unsigned long index) const;
    /// Drops trailing elements or appends empty Strings; only vortadsp::Exception leaves.
    void Resize(unsigned long n);

private:
    std::vector<String> m_strings;
};

} // namespace vortadsp
