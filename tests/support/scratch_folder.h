// A folder of its own for each test that writes files: made fresh under TMPDIR (or /tmp) with
// mkdtemp, so suites running side by side never share a name, and removed with all it holds
// when the test is done.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class ScratchFolder {
public:
    // NAME starts the folder's name, to tell whose folder a leftover one was.
    explicit ScratchFolder(const std::string &name = "lumo-test") {
        const char *base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + name + ".XXXXXX";
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchFolder() {
        if (m_path.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // Empty when the folder could not be made.
    const std::string &path() const { return m_path; }
    bool made() const { return !m_path.empty(); }
    // PATH/NAME, a file or folder inside.
    std::string operator/(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
