// Processes (ext_sysprocess.h). The headless host runs patches unattended, often from input it
// did not write, so launching, killing and activating are refused with a console error rather
// than done: a patch must not start or stop programs. Questions are answered from /proc, and on
// Windows from the process list (Toolhelp) and the processes' image names.
#include "ext.h"
#include "ext_sysprocess.h"

#include <cerrno>
#include <cstring>
#include <string>
#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>
#else
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// The program of process ID as a UTF-8 path, "" when it cannot be read (gone, or one this user
// may not ask about, as /proc/ID/exe of another user's process on Linux).
std::string programOf(long id) {
    if (id <= 0)
        return {};
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!process)
        return {};
    wchar_t wide[32768];
    DWORD size = sizeof wide / sizeof wide[0];
    const BOOL ok = QueryFullProcessImageNameW(process, 0, wide, &size);
    CloseHandle(process);
    if (!ok || size == 0)
        return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(size), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(size), &out[0], n, nullptr, nullptr);
    return out;
}

// The machine a process runs as: IsWow64Process2's process machine is IMAGE_FILE_MACHINE_UNKNOWN
// for a native one, so the native machine is answered then. 0 when it cannot be asked.
unsigned architectureOf(long id) {
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!process)
        return 0;
    USHORT processMachine = 0, nativeMachine = 0;
    const BOOL ok = IsWow64Process2(process, &processMachine, &nativeMachine);
    CloseHandle(process);
    if (!ok)
        return 0;
    return processMachine != IMAGE_FILE_MACHINE_UNKNOWN ? processMachine : nativeMachine;
}
#else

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
#endif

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
#ifdef _WIN32
    // As signal 0 on Linux: a process this user may not open (access denied) runs all the same.
    // An opened one that has ended keeps its ID until the last handle closes: its exit code
    // tells (a process that ends with STILL_ACTIVE, 259, as its code is taken as running).
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED ? 1 : 0;
    DWORD code = 0;
    const BOOL ok = GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return ok && code == STILL_ACTIVE ? 1 : 0;
#else
    // Signal 0 only asks: EPERM means it runs as another user.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM ? 1 : 0;
#endif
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
#ifdef _WIN32
    // Paths compared as written, as on Linux (no case folding: a path of other case is not
    // matched, though NTFS would take it as the same file).
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    long found = 0;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        const long id = static_cast<long>(entry.th32ProcessID);
        if (id > 0 && programOf(id) == utf8path) {
            found = id;
            break;
        }
    }
    CloseHandle(snapshot);
    return found;
#else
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
#endif
}

long sysprocess_getcurrentid(void) {
#ifdef _WIN32
    return static_cast<long>(GetCurrentProcessId());
#else
    return static_cast<long>(getpid());
#endif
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
#ifdef _WIN32
    if (id <= 0)
        return 0;
    const unsigned theirs = architectureOf(id);
    return theirs != 0 && theirs == architectureOf(sysprocess_getcurrentid()) ? 1 : 0;
#else
    const std::string theirs = architectureOf(programOf(id));
    return !theirs.empty() && theirs == architectureOf(programOf(getpid())) ? 1 : 0;
#endif
}

} // extern "C"
