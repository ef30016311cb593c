// The system's dynamic loader, as the external loader uses it: open a module file, find its
// entry function, close it; one form per system (dlopen, LoadLibrary).
#pragma once

#include <string>

namespace maxhost {

// The file name ending of an external on this system: ".so", and ".mxe64" on Windows.
extern const char *const kExternalSuffix;

// Opens the module at `path` (UTF-8), its symbols kept to itself; nullptr, with the system's
// reason in `why`, when it cannot be loaded.
void *openModule(const std::string &path, std::string &why);

// The address of the module's exported function `name`, or nullptr.
void *moduleFunction(void *module, const char *name);

// Releases a module opened by openModule.
void closeModule(void *module);

} // namespace maxhost
