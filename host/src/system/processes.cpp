// Processes (ext_sysprocess.h). The headless host runs patches unattended, often from input it
// did not write, so launching, killing and activating are refused with a console error rather
// than done: a patch must not start or stop programs. Questions are answered from /proc.
#include "ext.h"
#include "ext_sysprocess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The program of process ID, "" when it cannot be read (gone, or another user's).
std::string programOf(long id) {
    if (id <= 0)
        return {};
    const std::string link = "/proc/" + std::to_string(id) + "/exe";
    char buffer[4096];
    const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, static_cast<size_t>(n));
}

// The ELF class and machine bytes of a program, "" when it is not readable.
std::string architectureOf(const std::string &program) {
    std::ifstream in(program, std::ios::binary);
    char header[20];
    if (!in.read(header, sizeof header) || std::memcmp(header,
                                                       "\x7f"
                                                       "ELF",
                                                       4) != 0)
        return {};
    return std::string(header + 4, 1) + std::string(header + 18, 2);
}

long refused(const char *what) {
    error("sysprocess: %s refused: this headless host starts and stops no programs", what);
    return 0;
}

} // namespace

extern "C" {

long sysprocess_launch(const char *, const char *) {
    return refused("launching a program");
}

long sysprocess_launch_withflags(const char *, const char *, long) {
    return refused("launching a program");
}

long sysprocess_isrunning(long id) {
    if (id <= 0)
        return 0;
    // Signal 0 only asks: EPERM means it runs as another user.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM ? 1 : 0;
}

long sysprocess_isrunning_with_returnvalue(long id, long *retval) {
    const long running = sysprocess_isrunning(id);
    if (!running && retval)
        *retval = 0;
    return running;
}

long sysprocess_kill(long) {
    refused("killing a process");
    return 1;
}

long sysprocess_activate(long) {
    refused("bringing a program forward");
    return 1;
}

long sysprocess_getid(const char *utf8path) {
    if (!utf8path || !*utf8path)
        return 0;
    DIR *proc = opendir("/proc");
    if (!proc)
        return 0;
    long found = 0;
    while (dirent *entry = readdir(proc)) {
        char *end = nullptr;
        const long id = std::strtol(entry->d_name, &end, 10);
        if (id > 0 && *end == '\0' && programOf(id) == utf8path) {
            found = id;
            break;
        }
    }
    closedir(proc);
    return found;
}

long sysprocess_getcurrentid(void) {
    return static_cast<long>(getpid());
}

long sysprocess_getpath(long id, char **utf8path) {
    if (!utf8path)
        return 1;
    *utf8path = nullptr;
    const std::string program = programOf(id);
    if (program.empty())
        return 1;
    char *copy = sysmem_newptr(static_cast<t_ptr_size>(program.size() + 1));
    if (!copy)
        return 1;
    std::memcpy(copy, program.c_str(), program.size() + 1);
    *utf8path = copy;
    return 0;
}

long sysprocess_fitsarch(long id) {
    const std::string theirs = architectureOf(programOf(id));
    return !theirs.empty() && theirs == architectureOf(programOf(getpid())) ? 1 : 0;
}

} // extern "C"
