#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

// Redirects file descriptor 2 into a temporary file for the capture's lifetime:
// the system log copies its entries there with a plain write, below stdio.
class StderrCapture
{
public:
    StderrCapture() : m_file(std::tmpfile()), m_saved(dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        dup2(fileno(m_file), STDERR_FILENO);
    }

    ~StderrCapture()
    {
        Restore();
        std::fclose(m_file);
    }

    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written to standard error so far; capturing stops.
    std::string Text()
    {
        Restore();
        std::string text;
        std::rewind(m_file);
        char buffer[512];
        std::size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof(buffer), m_file)) > 0)
        {
            text.append(buffer, count);
        }
        return text;
    }

private:
    void Restore()
    {
        if (m_saved >= 0)
        {
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            m_saved = -1;
        }
    }

    std::FILE* m_file;
    int m_saved;
};

// The prefix the system log puts before each entry it copies to standard error.
inline std::string LogEntryPrefix()
{
    return "vortadsp[" + std::to_string(getpid()) + "]: ";
}
