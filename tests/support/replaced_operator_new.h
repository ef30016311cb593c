// The one replacement of the global operator new and delete for the test and benchmark
// programs that link it: every form of it counts, and one chosen call can be made to fail. The
// program's definitions are what the host library and the externals it loads call too, so
// their allocations are counted and can fail as well.
#pragma once

namespace replaced_new {

// Calls of operator new, of every form, since the program started.
long AllocationCount();
// Bytes held by the blocks of operator new not freed yet, as the C library counts them (what
// each block really takes).
long LiveBytes();

// From now on, the nth call of operator new (1 is the next one) fails: the throwing forms
// throw std::bad_alloc, the nothrow forms answer null. Later calls succeed again. 0 disarms.
void FailAt(long n);
// Disarms; answers whether the armed failure happened.
bool StopFailing();

// While paused (pauses nest), calls neither count toward the armed failure nor fail: a test's
// own bookkeeping that runs inside the calls under test.
void PauseFailures();
void ResumeFailures();

// Called each time a call is made to fail (null: nothing).
void OnFailure(void (*observer)());

} // namespace replaced_new
