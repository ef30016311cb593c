#include "vortadsp/StringArray.h"

#include "vortadsp/Vector.h"

namespace vortadsp
{

StringArray::StringArray() = default;
StringArray::~StringArray() = default;

unsigned long StringArray::Size() const
{
    return m_strings.size();
}

String& StringArray::operator[](unsigned long index)
{
    return m_strings[index];
}

const String& StringArray::operator[](unsigned long index) const
{
    return m_strings[index];
}

// Kept as a frame of its own (not inlined, not a tail call): on failure the
// helper names its caller from the call stack, and that caller must be us.
__attribute__((noinline)) void StringArray::Resize(unsigned long n)
{
    ResizeVector<String>(m_strings, n);
    asm volatile("" ::: "memory");
}

} // namespace vortadsp
