// Making one allocation fail: the nth call of operator new (every form of it, in this program
// and in the external it loads), or the nth host allocation (sysmem_* and object_alloc).
#pragma once

namespace faults {

enum class Allocator { Standard, Host };

const char *AllocatorName(Allocator which);

// From now on, the nth allocation of that kind (1 is the next one) fails.
void Arm(Allocator which, long n);
// Stops failing; answers whether the armed failure happened.
bool Disarm();

// Allocations made while one exists neither count nor fail: the test's own bookkeeping (the
// console capture, say) runs inside calls under test.
class Unarmed {
public:
    Unarmed();
    ~Unarmed();
    Unarmed(const Unarmed &) = delete;
    Unarmed &operator=(const Unarmed &) = delete;
};

} // namespace faults
