// The record behind a t_filehandle, shared by the calls that open files and those that read
// and write them: a C stream, on a file or (fmemopen) on memory the caller owns.
#pragma once

#include <cstdio>

struct _filestruct {
    std::FILE *file;
};
