// Child processes: fork and exec on POSIX systems, CreateProcess on Windows.
#include "test/child_process.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts a program with redirected standard streams, blocks until it ends or its time runs out,
// and reduces the outcome to one int; a second function finds the running executable's path.
// Windows and POSIX have separate versions of both. Either runChild first prepares the arguments
// and an environment in which the run's variables win over inherited ones, then starts the child,
// waits, and translates its end. The POSIX version also carries a start failure from the forked
// child back to the parent through a pipe.
extern char **environ;
#endif
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

namespace maxhost_tool {

#ifdef _WIN32

namespace {

// One argument as the C runtime's command-line parser reads it back: in quotes, with the
// backslashes before a quote doubled.
std::string quoted(const std::string &arg) {
    // An empty argument still needs quotes, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    std::size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        // Backslashes are held back until the next character shows whether they need doubling. One
        // backslash before a quote becomes three, two for the backslash and one to escape the
        // quote; before a letter it stays one.
        out.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        out += c;
    }
    // Trailing backslashes now stand before the closing quote, so they are doubled too; otherwise
    // the last would escape that quote and the argument would run on into the next.
    out.append(2 * slashes, '\\');
    return out + "\"";
}

// The security attributes make the handle inheritable, without which the child could not use it as
// a standard stream. Writing creates the file or empties an existing one.
HANDLE inheritableFile(const std::string &path, bool write) {
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    return CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

int runChild(const ChildRun &run, std::string &error) {
    std::string line = quoted(run.program);
    for (const std::string &arg : run.args)
        line += " " + quoted(arg);
    // The environment of this process with the run's variables replaced.
    std::string block;
    char *own = GetEnvironmentStringsA();
    // The block is a run of null-terminated strings ended by an empty one, so each step skips a
    // string and its terminator. The "=" takes part in the comparison, so setting PATH leaves
    // PATHEXT alone; case is ignored, as Windows does for variable names.
    for (const char *p = own; p && *p; p += std::strlen(p) + 1) {
        std::string entry = p;
        bool replaced = false;
        for (const auto &var : run.environment)
            if (_strnicmp(entry.c_str(), (var.first + "=").c_str(), var.first.size() + 1) == 0)
                replaced = true;
        if (!replaced)
            block += entry + '\0';
    }
    if (own)
        FreeEnvironmentStringsA(own);
    for (const auto &var : run.environment)
        block += var.first + "=" + var.second + '\0';
    block += '\0';

    HANDLE in = inheritableFile("NUL", false);
    HANDLE out = inheritableFile(run.stdout_file, true);
    HANDLE err = inheritableFile(run.stderr_file, true);
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    // CreateProcessA takes a non-const command line, so it gets a writable, terminated copy.
    std::vector<char> command(line.begin(), line.end());
    command.push_back('\0');
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                                        block.data(), run.folder.c_str(), &si, &pi);
    // The child holds its own inherited handles, so the parent's copies are closed whether or not
    // the start worked.
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    if (!started) {
        error = "cannot start " + run.program + " (Windows error " +
                std::to_string(GetLastError()) + ")";
        return -1;
    }
    // Seconds become whole milliseconds, so 1.5 waits 1500; zero or less waits without limit.
    const DWORD wait =
        run.timeout_seconds > 0 ? static_cast<DWORD>(run.timeout_seconds * 1000) : INFINITE;
    if (WaitForSingleObject(pi.hProcess, wait) == WAIT_TIMEOUT) {
        TerminateProcess(pi.hProcess, 1);
        // TerminateProcess only requests the end; this wait makes sure the child is gone before
        // the caller looks at its output files.
        WaitForSingleObject(pi.hProcess, INFINITE);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        return kChildTimedOut;
    }
    DWORD status = 1;
    GetExitCodeProcess(pi.hProcess, &status);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return static_cast<int>(status);
}

std::string ownExecutable(const char *argv0) {
    char path[MAX_PATH];
    const DWORD size = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result equal to the buffer size means the path was cut short, so it is not used.
    if (size == 0 || size == MAX_PATH)
        return argv0;
    return std::string(path, size);
}

#else

int runChild(const ChildRun &run, std::string &error) {
    // These pointers borrow the strings of run, which must stay unchanged until execve; the null
    // entry marks the end of the list.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(run.program.c_str()));
    for (const std::string &arg : run.args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    // The environment is made before the fork: between fork and exec only calls that take no
    // lock are safe.
    std::vector<std::string> entries;
    for (char **e = environ; *e; ++e) {
        bool replaced = false;
        for (const auto &var : run.environment)
            if (std::strncmp(*e, var.first.c_str(), var.first.size()) == 0 &&
                (*e)[var.first.size()] == '=')
                replaced = true;
        if (!replaced)
            entries.push_back(*e);
    }
    for (const auto &var : run.environment)
        entries.push_back(var.first + "=" + var.second);
    std::vector<char *> envp;
    // Pointers are taken only once entries is complete, because a growing vector may move its
    // strings and leave earlier pointers dangling.
    for (std::string &entry : entries)
        envp.push_back(&entry[0]);
    envp.push_back(nullptr);
    // A pipe closed by exec tells the parent whether the child got as far as the program.
    int report[2];
    if (pipe(report) != 0) {
        error = std::string("cannot start a child: ") + std::strerror(errno);
        return -1;
    }
    // Only the write end needs the flag: a successful exec closes it and the parent reads end of
    // file, while a failed one leaves it open for sending errno.
    fcntl(report[1], F_SETFD, FD_CLOEXEC);
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start a child: ") + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return -1;
    }
    if (pid == 0) {
        close(report[0]);
        int failure = 0;
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(run.stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(run.stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The chain stops at the first failure, so errno belongs to that call. The output files
        // are opened before chdir, so relative paths to them start from the parent's folder,
        // whereas a relative program path is resolved from run.folder.
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(run.folder.c_str()) != 0) {
            failure = errno;
        } else {
            execve(run.program.c_str(), argv.data(), envp.data());
            failure = errno;
        }
        ssize_t written = write(report[1], &failure, sizeof failure);
        (void)written;
        // Unlike exit, _exit runs no atexit handlers and does not flush stdio buffers copied from
        // the parent, which could otherwise be written twice.
        _exit(127);
    }
    // While the parent kept its own write end open, the read below would never see end of file
    // after a successful exec.
    close(report[1]);
    int failure = 0;
    const ssize_t got = read(report[0], &failure, sizeof failure);
    close(report[0]);
    int status = 0;
    if (run.timeout_seconds > 0) {
        // Polled: a child's end gives no descriptor to wait on with a timeout, and a signal
        // handler for SIGCHLD would be the whole program's.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(run.timeout_seconds);
        for (;;) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid || (done < 0 && errno != EINTR))
                break;
            // Checked after waitpid, so a child that ended during the last sleep still counts as
            // finished.
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid, SIGKILL);
                // Reaps the killed child so that no zombie remains; a wait interrupted by a signal
                // is repeated.
                while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
                return kChildTimedOut;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    } else {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // A whole int in the pipe means the program never started. This is tested after the wait so
    // that the failed child is reaped as well.
    if (got == static_cast<ssize_t>(sizeof failure)) {
        error = "cannot start " + run.program + ": " + std::strerror(failure);
        return -1;
    }
    // A child ended by SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

std::string ownExecutable(const char *argv0) {
#if defined(__linux__)
    char path[4096];
    const ssize_t size = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminator and cuts long paths silently, so a completely filled buffer is
    // treated as cut short.
    if (size > 0 && static_cast<std::size_t>(size) < sizeof path)
        return std::string(path, static_cast<std::size_t>(size));
#elif defined(__APPLE__)
    char path[4096];
    uint32_t size = sizeof path;
    if (_NSGetExecutablePath(path, &size) == 0)
        return path;
#endif
    return argv0;
}

#endif

} // namespace maxhost_tool
