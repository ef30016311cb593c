#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

// Runs `action` with file descriptor 2 redirected to a temporary file and
// answers what was written there. The console log copies its entries to
// standard error at that level, below the C++ streams.
template <typename Action>
std::string StderrOf(Action&& action)
{
    std::fflush(stderr);
    std::FILE* const capture = std::tmpfile();
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);

    action();

    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);

    std::string text;
    std::rewind(capture);
    for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture))
    {
        text += static_cast<char>(c);
    }
    std::fclose(capture);
    return text;
}
