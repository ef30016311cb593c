/*
 * Keeps the strings in m_strings and hands out references to them by index. The index is passed on
 * unchecked, so callers must keep it below Size().
 */
#include "vortadsp/StringArray.h"

#include "vortadsp/Vector.h"

namespace vortadsp {

StringArray::StringArray() = default;
StringArray::~StringArray() = default;

unsigned long StringArray::Size() const {
    return m_strings.size();
}

String &StringArray::operator[](unsigned long index) {
    return m_strings[index];
}

const String &StringArray::operator[](unsigned long index) const {
    return m_strings[index];
}

void StringArray::Resize(unsigned long n) {
    ResizeVector<String>(m_strings, n, "vortadsp::StringArray::Resize(unsigned long)");
}

} // namespace vortadsp
