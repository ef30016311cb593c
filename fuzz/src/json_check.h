// Checking that a file the object wrote is JSON.
#ifndef LUMO_FUZZ_JSON_CHECK_H
#define LUMO_FUZZ_JSON_CHECK_H

#include <string>

namespace fuzz {

// Empty when the file at path parses as one JSON object, else why not. Symbol texts are
// written as the bytes the host holds, so a symbol that is not UTF-8 makes bytes that JSON does
// not allow; those bytes are replaced before parsing so that the structure is still checked.
std::string json_file_fault(const std::string &path, std::string *mode_value = nullptr);

} // namespace fuzz

#endif
