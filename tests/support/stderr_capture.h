// Capturing what reaches standard error, for the tests of code that logs there: vortadsp's
// system log copies its entries to file descriptor 2 with a plain write, below stdio and the
// C++ streams.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

// Redirects file descriptor 2 into a temporary file for the capture's lifetime.
class StderrCapture {
public:
    StderrCapture() : m_file(std::tmpfile()), m_saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fileno(m_file), STDERR_FILENO);
    }

    ~StderrCapture() {
        Restore();
        std::fclose(m_file);
    }

    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Everything written to standard error so far; capturing stops.
    std::string Text() {
        Restore();
        std::string text;
        std::rewind(m_file);
        char buffer[512];
        std::size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof(buffer), m_file)) > 0) {
            text.append(buffer, count);
        }
        return text;
    }

private:
    void Restore() {
        if (m_saved >= 0) {
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            m_saved = -1;
        }
    }

    std::FILE *m_file;
    int m_saved;
};

// Runs `action` with standard error captured and answers what was written there.
template <typename Action>
std::string StderrOf(Action &&action) {
    StderrCapture capture;
    action();
    return capture.Text();
}

// The prefix the system log puts before each entry it copies to standard error.
inline std::string LogEntryPrefix() {
    return "vortadsp[" + std::to_string(getpid()) + "]: ";
}
