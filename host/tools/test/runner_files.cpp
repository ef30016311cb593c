// Reading and writing the test runner's files: the host's one reader and writer on POSIX;
// on Windows, where the runner is built without the host, the same rules with the standard
// library (no pipes live among a folder's files there, so a regular-file check is enough).
#include "test/runner_files.h"

#ifndef _WIN32
#include "maxhost/safe_files.h"
#else
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#endif

namespace maxhost_tool {

#ifndef _WIN32

bool readRunnerFile(const std::string &path, std::string &text, std::string &why) {
    return maxhost::readWholeFile(path, text, why);
}

bool writeRunnerFile(const std::string &path, const std::string &text, std::string &why) {
    return maxhost::writeWholeFile(path, text, why);
}

#else

namespace fs = std::filesystem;

bool readRunnerFile(const std::string &path, std::string &text, std::string &why) {
    text.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || status.type() != fs::file_type::regular) {
        why = "cannot read " + path + ": " + (ec ? ec.message() : "not a file: refused");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    if (!in) {
        why = "cannot read " + path + ": read error";
        return false;
    }
    text = all.str();
    return true;
}

bool writeRunnerFile(const std::string &path, const std::string &text, std::string &why) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && status.type() != fs::file_type::regular) {
        why = "cannot write " + path + ": not a file: refused";
        return false;
    }
    const fs::path target(path);
    std::random_device random;
    const fs::path temporary =
        target.parent_path() / (".tmp-" + std::to_string(random()) + target.filename().string());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            why = "cannot write " + path + ": write error (the old file is kept as it was)";
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        why = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

#endif

} // namespace maxhost_tool
