// Makes one chosen operator new fail, so a test can reach each failure path of the table.
#ifndef RENAME_TABLE_FAILING_ALLOCATION_H
#define RENAME_TABLE_FAILING_ALLOCATION_H

#include "replaced_operator_new.h"

// From now on, the nth allocation (1 is the next one) throws std::bad_alloc; later ones
// succeed again.
inline void FailAllocation(long n) {
    replaced_new::FailAt(n);
}
// Stops failing; true when the chosen allocation was reached and failed.
inline bool StopFailing() {
    return replaced_new::StopFailing();
}

#endif
