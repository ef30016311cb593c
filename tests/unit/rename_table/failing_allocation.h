// Makes one chosen operator new fail, so a test can reach each failure path of the table.
#ifndef RENAME_TABLE_FAILING_ALLOCATION_H
#define RENAME_TABLE_FAILING_ALLOCATION_H

// From now on, the nth allocation (1 is the next one) throws std::bad_alloc; later ones
// succeed again.
void FailAllocation(long n);
// Stops failing; true when the chosen allocation was reached and failed.
bool StopFailing();

#endif
