// Running one script test. Each script runs in a host of its own (a child process of this
// program), in a new empty working folder that holds a copy of the script and of the --copy
// files, with HOME a new empty folder: the preferences, files and state one test leaves never
// reach another, and error lines read "maxhost: NAME.maxhost:LINE: ..." wherever the test
// lives. Standard output must match NAME.expected; standard error must match NAME.stderr
// when that file exists; the exit status must be 1 when NAME.stderr is not empty (lines are
// expected to fail), else 0.
#include "test/script_test.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "test/child_process.h"
#include "test/expected_output.h"
#include "test/runner_files.h"

namespace fs = std::filesystem;

namespace maxhost_tool {

namespace {

// Through the host's one reader and writer: an expected file that is a pipe is refused, never
// waited on; an update that fails leaves the old expected file whole.
bool readFile(const fs::path &path, std::string &text, std::string &why) {
    return readRunnerFile(path.string(), text, why);
}

bool readFile(const fs::path &path, std::string &text) {
    std::string why;
    return readFile(path, text, why);
}

bool writeFile(const fs::path &path, const std::string &text, std::string &why) {
    return writeRunnerFile(path.string(), text, why);
}

// A new folder only this user may enter, in the system's temporary folder.
bool makeTempFolder(fs::path &folder, std::string &error) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return false;
    }
#ifndef _WIN32
    std::string pattern = (base / "maxhost-test.XXXXXX").string();
    if (!mkdtemp(&pattern[0])) {
        error = "cannot make a folder in " + base.string();
        return false;
    }
    folder = pattern;
    return true;
#else
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("maxhost-test." + std::to_string(random() % 1000000007));
        if (fs::create_directory(candidate, ec)) {
            folder = candidate;
            return true;
        }
    }
    error = "cannot make a folder in " + base.string();
    return false;
#endif
}

// Removes the folder when the test is done with it, whatever way it ends.
struct TempFolder {
    fs::path path;
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty())
            fs::remove_all(path, ec);
    }
};

void fail(TestResult &result, const std::string &summary, const std::string &details = "") {
    result.verdict = TestResult::Verdict::Failed;
    if (result.summary.empty())
        result.summary = summary;
    else
        result.summary += "; " + summary;
    result.details += details;
}

// Reads and parses one expected file; a file that does not exist is no error here.
bool loadExpected(const fs::path &file, bool &exists, std::string &text, ExpectedOutput &expected,
                  TestResult &result) {
    std::error_code ec;
    exists = fs::symlink_status(file, ec).type() != fs::file_type::not_found;
    if (!exists)
        return true;
    std::string error;
    if (!readFile(file, text, error)) {
        fail(result, error);
        return false;
    }
    if (!parseExpectedOutput(text, expected, error)) {
        fail(result, file.string() + ":" + error);
        return false;
    }
    return true;
}

} // namespace

TestResult runScriptTest(const ScriptTestSetting &setting, const std::string &folder,
                         const std::string &script) {
    const auto started = std::chrono::steady_clock::now();
    TestResult result;
    const fs::path script_path(script);
    result.name = script_path.stem().string();
    result.folder = folder;
    const fs::path dir = script_path.parent_path();
    const fs::path out_file = dir / (result.name + ".expected");
    const fs::path err_file = dir / (result.name + ".stderr");
    auto finish = [&]() -> TestResult {
        result.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return result;
    };

    bool out_exists = false, err_exists = false;
    std::string out_text, err_text;
    ExpectedOutput out_expected, err_expected;
    if (!loadExpected(out_file, out_exists, out_text, out_expected, result) ||
        !loadExpected(err_file, err_exists, err_text, err_expected, result))
        return finish();
    if (!out_exists && !setting.update) {
        fail(result, "no " + out_file.string() + " (maxhost test --update writes it)");
        return finish();
    }
    if (out_expected.skip) {
        result.verdict = TestResult::Verdict::Skipped;
        result.summary = out_expected.skip_reason;
        return finish();
    }

    TempFolder temp;
    std::string error;
    if (!makeTempFolder(temp.path, error)) {
        fail(result, error);
        return finish();
    }
    const fs::path work = temp.path / "work", home = temp.path / "home";
    std::error_code ec;
    fs::create_directory(work, ec);
    fs::create_directory(home, ec);
    const std::string script_name = result.name + script_path.extension().string();
    fs::copy_file(script_path, work / script_name, ec);
    if (ec) {
        fail(result, "cannot copy " + script + ": " + ec.message());
        return finish();
    }
    for (const std::string &copy : setting.copies) {
        const fs::path from(copy);
        fs::copy(from, work / from.lexically_normal().filename(), fs::copy_options::recursive, ec);
        if (ec) {
            fail(result, "cannot copy " + copy + ": " + ec.message());
            return finish();
        }
    }

    ChildRun run;
    run.program = setting.program;
    for (const std::string &path : setting.paths) {
        run.args.push_back("--path");
        // The child runs in another folder: a relative folder is made absolute first.
        run.args.push_back(fs::absolute(path, ec).string());
    }
    run.args.push_back(script_name);
    run.folder = work.string();
    run.environment = {{"HOME", home.string()},
                       {"XDG_CONFIG_HOME", (home / ".config").string()},
                       {"USERPROFILE", home.string()}};
    run.stdout_file = (temp.path / "stdout").string();
    run.stderr_file = (temp.path / "stderr").string();
    run.timeout_seconds = setting.timeout_seconds;
    const int status = runChild(run, error);
    if (status == kChildTimedOut) {
        std::ostringstream limit;
        limit << setting.timeout_seconds;
        fail(result, "stopped after the timeout of " + limit.str() + " s");
        return finish();
    }
    if (status < 0) {
        fail(result, error);
        return finish();
    }
    std::string actual_out, actual_err;
    readFile(run.stdout_file, actual_out);
    readFile(run.stderr_file, actual_err);

    std::string diff;
    bool out_ok = out_exists && matchExpectedOutput(out_expected, actual_out, out_file.string(),
                                                    script_name + " (standard output)", diff);
    if (out_exists && !out_ok)
        fail(result, "standard output differs", diff);
    diff.clear();
    bool err_ok = !err_exists || matchExpectedOutput(err_expected, actual_err, err_file.string(),
                                                     script_name + " (standard error)", diff);
    if (!err_ok)
        fail(result, "standard error differs", diff);

    if (setting.update && (!out_ok || !err_ok || (!err_exists && !actual_err.empty()))) {
        // The user has looked at the failure: the actual output becomes the expected one.
        std::string why;
        bool written = writeFile(out_file, expectedTextOf(actual_out), why);
        if (err_exists || !actual_err.empty()) {
            written = written && writeFile(err_file, expectedTextOf(actual_err), why);
            err_exists = true;
            err_text = actual_err;
        }
        if (!written) {
            fail(result, "cannot write the expected files of " + script + ": " + why);
            return finish();
        }
        result.verdict = TestResult::Verdict::Passed;
        result.summary = "updated";
        result.details.clear();
    }

    const int expected_status = err_exists && !err_text.empty() ? 1 : 0;
    if (status != expected_status) {
        std::string details = "exit status " + std::to_string(status) + ", expected " +
                              std::to_string(expected_status) +
                              " (a script whose lines fail needs its errors in " + result.name +
                              ".stderr)\n";
        if (!err_exists && !actual_err.empty())
            details += "standard error:\n" + actual_err;
        fail(result, "exit status " + std::to_string(status), details);
    }
    return finish();
}

} // namespace maxhost_tool
