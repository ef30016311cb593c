// maxhost test [--path DIR]... [--copy PATH]... [--junit FILE] [--update] [-j N]
// (SCRIPT.maxhost | DIR)...: each script in a host of its own, a line per test, a diff for
// each failure, and the counts on the last line.
#include "test/test_command.h"

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "test/child_process.h"
#include "test/junit_report.h"
#include "test/script_test.h"
#include "test/runner_files.h"

namespace fs = std::filesystem;

namespace maxhost_tool {

namespace {

// Turns the command line into options, the options into a list of scripts, and the list into
// printed results and an exit status. Control runs from testCommand through parseTestOptions and
// findScripts, either of which can end the run with status 2 before a script starts. The scripts
// then go to runScriptTest, on the calling thread or on worker threads that share an index
// counter, a result slot per script and a flag per slot. Printing, counting and the JUnit report
// stay on the calling thread, so they need no order among the workers.
const char kTestUsage[] =
    "usage: maxhost test [--path DIR]... [--copy PATH]... [--junit FILE] [--update] [-j N]\n"
    "                    [--timeout S] [--host PROGRAM] (SCRIPT.maxhost | DIR)...\n";

const char kTestHelp[] =
    "Runs each script (a folder: every *.maxhost in it) in a host of its own, in a new empty\n"
    "working folder, and compares its standard output with SCRIPT.expected and its standard\n"
    "error with SCRIPT.stderr when that file exists (docs/maxhost-scripts.md gives the syntax\n"
    "for lines that vary). A failure prints a unified diff; the last line gives the counts.\n"
    "\n"
    "  --path DIR    look for externals in DIR, in each script's host\n"
    "  --copy PATH   copy the file or folder PATH into each script's working folder\n"
    "  --junit FILE  also write the results as a JUnit XML report into FILE\n"
    "  --update      write the expected files of each failing test from its actual output\n"
    "  --host PROGRAM  run each script with PROGRAM, which takes maxhost's arguments, instead\n"
    "                of this maxhost (a wrapper such as a memory checker)\n"
    "  -j N          run N scripts at a time\n"
    "  --timeout S   stop a script that runs longer than S seconds of real time: it fails\n"
    "\n"
    "Exit status: 0 when no test failed, 1 when one did, 2 for bad usage.\n";

// What parseTestOptions fills in. setting.program stays empty unless --host is given; testCommand
// then puts this program's own path there. With jobs at 1 no thread is started.
struct TestOptions {
    ScriptTestSetting setting;
    std::vector<std::string> targets;
    std::string junit;
    unsigned jobs = 1;
    bool help = false;
};

// One pass over the arguments, starting after argv[0], which is "test". The first mistake stops it
// with error set. Options and targets may be mixed in any order, and a mistake counts even when
// --help is also given.
bool parseTestOptions(int argc, char **argv, TestOptions &o, std::string &error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value, whatever it looks like: "--junit
        // --update" names a report file "--update".
        auto value = [&](const char *what) -> const char * {
            if (i + 1 == argc) {
                error = arg + " needs " + what;
                return nullptr;
            }
            // i is captured by reference, so this also moves the loop past the value; otherwise
            // the value would be read again as a target or an option.
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--update") {
            o.setting.update = true;
        } else if (arg.compare(0, 7, "--path=") == 0) {
            // 7 is the length of "--path=", so "--path=ext" gives "ext". The other options take
            // their value as a separate argument only.
            o.setting.paths.push_back(arg.substr(7));
        } else if (arg == "--path" || arg == "--copy" || arg == "--junit" || arg == "-j" ||
                   arg == "--host" || arg == "--timeout") {
            const char *v = value(arg == "--path"      ? "a folder"
                                  : arg == "-j"        ? "a count"
                                  : arg == "--timeout" ? "a number of seconds"
                                                       : "a path");
            if (!v)
                return false;
            if (arg == "--path") {
                o.setting.paths.push_back(v);
            } else if (arg == "--copy") {
                o.setting.copies.push_back(v);
            } else if (arg == "--junit") {
                o.junit = v;
            } else if (arg == "--timeout") {
                char *end = nullptr;
                const double seconds = std::strtod(v, &end);
                // An empty value leaves end at its terminator, so it needs its own test; "5s"
                // stops at the "s" and is refused. Written as !(seconds > 0), the test also
                // refuses NaN, and the upper bound refuses infinity.
                if (*v == '\0' || *end != '\0' || !(seconds > 0) || seconds > 1e6) {
                    error = "--timeout needs a number of seconds above 0";
                    return false;
                }
                o.setting.timeout_seconds = seconds;
            } else if (arg == "--host") {
                // Made absolute here because each script runs in another working folder, where a
                // relative path would no longer lead to the program. A bare name means a file in
                // the current folder; PATH is not searched.
                o.setting.program = fs::absolute(v).string();
            } else {
                char *end = nullptr;
                const long jobs = std::strtol(v, &end, 10);
                // A number too large for a long comes back from strtol as the largest long, so the
                // upper bound refuses it too.
                if (*v == '\0' || *end != '\0' || jobs < 1 || jobs > 256) {
                    error = "-j needs a count from 1 to 256";
                    return false;
                }
                o.jobs = static_cast<unsigned>(jobs);
            }
        } else if (arg.compare(0, 1, "-") == 0 && arg != "-") {
            error = "unknown option " + arg;
            return false;
        } else {
            o.targets.push_back(arg);
        }
    }
    if (!o.help && o.targets.empty()) {
        error = "name a script or a folder of scripts";
        return false;
    }
    // Checked once up front, so a mistyped path is one usage error instead of the same copy
    // failure in every test.
    for (const std::string &copy : o.setting.copies) {
        std::error_code ec;
        if (!fs::exists(copy, ec)) {
            error = "--copy " + copy + ": no such file or folder";
            return false;
        }
    }
    return true;
}

struct Script {
    std::string folder; // as given, or the script's own folder
    std::string path;
};

// The scripts the targets name, a folder's in the order of their names.
bool findScripts(const std::vector<std::string> &targets, std::vector<Script> &scripts,
                 std::string &error) {
    // Targets keep their order on the command line, and repeats are kept: a script named both by
    // itself and through its folder runs twice.
    for (const std::string &target : targets) {
        std::error_code ec;
        if (fs::is_directory(target, ec)) {
            std::vector<std::string> found;
            // Only the folder's direct entries are looked at, not those of its subfolders.
            for (const fs::directory_entry &entry : fs::directory_iterator(target, ec))
                if (entry.path().extension() == ".maxhost" && !entry.is_directory(ec))
                    found.push_back(entry.path().filename().string());
            // A directory iterator gives entries in no specified order; sorting keeps the report
            // the same from run to run.
            std::sort(found.begin(), found.end());
            for (const std::string &name : found)
                scripts.push_back({target, (fs::path(target) / name).string()});
        } else if (fs::is_regular_file(target, ec)) {
            // "a.maxhost" has an empty parent path, which becomes "."; printResult leaves that
            // folder out of the name. A file named directly needs no .maxhost extension.
            const std::string folder = fs::path(target).parent_path().string();
            scripts.push_back({folder.empty() ? "." : folder, target});
        } else {
            error = target + ": no such script or folder";
            return false;
        }
    }
    return true;
}

// A name or message as one line: a script's file name may hold a line feed or a control
// byte, written \n, \r or \xHH here (the escapes of script words), so that it can neither
// forge a result line nor act on a terminal.
std::string oneLine(const std::string &text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps c >> 4 within the digit table for bytes from 0x80 up. Those bytes
    // pass unchanged, so UTF-8 names stay readable; the escape byte 0x1b becomes \x1b.
    for (unsigned char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if ((c < 0x20 && c != '\t') || c == 0x7f)
            out += std::string("\\x") + digits[c >> 4] + digits[c & 15];
        else
            out += static_cast<char>(c);
    }
    return out;
}

// Script "a" in folder "tests" prints as "FAIL tests/a (standard output differs)", with the diff
// on the lines below.
void printResult(const TestResult &r) {
    const char *word = r.verdict == TestResult::Verdict::Passed   ? "PASS"
                       : r.verdict == TestResult::Verdict::Failed ? "FAIL"
                                                                  : "SKIP";
    std::string line = std::string(word) + " " +
                       (r.folder == "." ? r.name : (fs::path(r.folder) / r.name).string());
    if (!r.summary.empty())
        line += " (" + r.summary + ")";
    std::printf("%s\n%s", oneLine(line).c_str(), r.details.c_str());
    // Shows each result while later scripts still run, even when standard output is a pipe and
    // would be buffered.
    std::fflush(stdout);
}

} // namespace

int testCommand(int argc, char **argv, const char *argv0) {
    TestOptions options;
    std::string error;
    if (!parseTestOptions(argc, argv, options, error)) {
        // Only the error goes through oneLine; the usage text needs its line feeds.
        std::fprintf(stderr, "maxhost test: %s\n%s", oneLine(error).c_str(), kTestUsage);
        return 2;
    }
    if (options.help) {
        std::printf("%s%s", kTestUsage, kTestHelp);
        return 0;
    }
    std::vector<Script> scripts;
    if (!findScripts(options.targets, scripts, error)) {
        std::fprintf(stderr, "maxhost test: %s\n", oneLine(error).c_str());
        return 2;
    }
    // Must be settled before the workers start, since they read options.setting without the lock.
    if (options.setting.program.empty())
        options.setting.program = ownExecutable(argv0);

    // The scripts run N at a time; their results print in the scripts' order as they come.
    std::vector<TestResult> results(scripts.size());
    std::vector<char> done(scripts.size());
    std::mutex lock;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    auto work = [&]() {
        // The atomic increment gives each index to one worker. With 3 scripts the indexes 0, 1 and
        // 2 are handed out, and a worker that draws 3 or more ends.
        for (std::size_t i; (i = next++) < scripts.size();) {
            TestResult r = runScriptTest(options.setting, scripts[i].folder, scripts[i].path);
            // Taken only after the script has run, so a slow script does not hold up the others.
            // The result is stored before its flag is set, both under the lock.
            std::lock_guard<std::mutex> hold(lock);
            results[i] = std::move(r);
            done[i] = 1;
            finished.notify_all();
        }
    };
    std::vector<std::thread> workers;
    const unsigned jobs = std::min<unsigned>(options.jobs, static_cast<unsigned>(scripts.size()));
    for (unsigned w = 1; w < jobs; ++w)
        workers.emplace_back(work);
    std::size_t passed = 0, failed = 0, skipped = 0;
    // Goes by script index, not by completion: if script 2 ends first, its result waits in its
    // slot until 0 and 1 are printed.
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        if (workers.empty()) {
            results[i] = runScriptTest(options.setting, scripts[i].folder, scripts[i].path);
        } else {
            std::unique_lock<std::mutex> hold(lock);
            // The flag is tested before waiting, so a result that was ready earlier is not missed.
            // Once it is set no worker writes that slot again, and the result can be read without
            // the lock.
            finished.wait(hold, [&] { return done[i] != 0; });
        }
        printResult(results[i]);
        passed += results[i].verdict == TestResult::Verdict::Passed;
        failed += results[i].verdict == TestResult::Verdict::Failed;
        skipped += results[i].verdict == TestResult::Verdict::Skipped;
    }
    // The workers use this function's locals by reference, and destroying a thread that was not
    // joined would end the program.
    for (std::thread &t : workers)
        t.join();

    // Skipped tests do not affect the status, and a run that found no scripts gives 0.
    int status = failed ? 1 : 0;
    if (!options.junit.empty()) {
        // Through the host's one writer: a report that cannot be written leaves the old one
        // whole and says why; a planted link is not followed.
        std::string why;
        if (!writeRunnerFile(options.junit, junitReport(results), why)) {
            std::fprintf(stderr, "maxhost test: the report: %s\n", oneLine(why).c_str());
            // A report that was asked for but not written fails the run even if every test passed;
            // the counts are still printed.
            status = 1;
        }
    }
    std::string counts = std::to_string(passed) + " passed, " + std::to_string(failed) + " failed";
    if (skipped)
        counts += ", " + std::to_string(skipped) + " skipped";
    std::printf("%s\n", counts.c_str());
    return status;
}

} // namespace maxhost_tool
