// What quit_tasks.cpp tells the loader: the functions externals asked to be called at the end.
#pragma once

namespace maxhost {

// Calls each installed quit task once, the last installed first, and forgets them all. The
// loader calls it before it unloads the externals, whose code the tasks are.
void runQuitTasks();

} // namespace maxhost
