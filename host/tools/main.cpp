// maxhost [--path DIR]... [SCRIPT...]: runs patch scripts in one headless host.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "builtins/signal/audio_files.h"
#include "draw/patch_svg_command.h"
#include "lumo_version.h"
#include "maxhost/host.h"
#include "patch/patch_file.h"
#include "patch/patch_open.h"
#include "script/interactive_prompt.h"
#include "script/script_session.h"
#include "session/output_buffer.h"
#include "text/atom_text.h"
#include "test/test_command.h"

namespace {

const char kUsage[] =
    "usage: maxhost [--path DIR]... [SCRIPT...]\n"
    "       maxhost [--path DIR]... PATCH.maxpat [SCRIPT...]\n"
    "       maxhost --draw PATCH [--unlocked] [--presentation] [--tab NAME] > PICTURE.svg\n"
    "       maxhost --draw PATCH [--unlocked] [--presentation] [--tab NAME] --output FILE\n"
    "       maxhost test [--path DIR]... [--junit FILE] [--update] (SCRIPT | DIR)...\n";

const char kHelp[] =
    "Runs patch scripts in one headless host that loads Max externals.\n"
    "Each SCRIPT runs in order, boxes made by one staying for the next; '-' reads a script\n"
    "from standard input. With no SCRIPT, the commands are read from standard input, at a\n"
    "prompt when it is a terminal.\n"
    "An argument ending in .maxpat, .maxhelp or .json is a patch file: it is opened (its\n"
    "boxes made, its cords joined, its load-time messages sent) where it stands in the order.\n"
    "\n"
    "  --path DIR   look for externals in DIR; several are searched in the order given,\n"
    "               then the folders of MAXHOST_PATH (separated by ':'), then the build's\n"
    "               own externals\n"
    "  --realtime   let wait take real time too, for a person watching\n"
    "  --audio-in FILE  adc~ plays the sound file FILE (WAV, AIFF, FLAC) while audio is on,\n"
    "               instead of silence\n"
    "  --audio-out FILE write what reaches every dac~, summed per channel, into FILE, a WAV\n"
    "               file of 32-bit floats, while audio is on\n"
    "  --draw PATCH write the patch file PATCH (.maxpat, .maxhelp) as an SVG picture to\n"
    "               standard output, and run nothing; it shows what Max shows as the file\n"
    "               opens (a help file's first tab, locked: hidden boxes left out), a UI box\n"
    "               of an external on the search path painted by its own paint method\n"
    "  --unlocked   with --draw, the patch as while editing: hidden boxes and cords too\n"
    "  --presentation  with --draw, the patch in presentation mode\n"
    "  --tab NAME   with --draw, the tab of that title (the subpatcher \"p NAME\")\n"
    "  --output FILE  with --draw, the picture into FILE instead: SVG, PNG or PDF as its\n"
    "               name ends in .svg, .png or .pdf\n"
    "  --help       print this help\n"
    "  --version    print the version\n"
    "  test ...     run script tests against their expected output (maxhost test --help)\n"
    "\n"
    "Exit status: 0 when every line ran, 1 when a line failed, 2 for bad usage.\n";

struct Options {
    std::vector<std::string> paths;
    std::vector<std::string> scripts;
    std::string audio_in;  // the file of --audio-in, empty without it
    std::string audio_out; // the file of --audio-out, empty without it
    std::string draw;      // the patch file of --draw, empty without it
    std::string output;    // the picture file of --output, empty: standard output
    maxhost_tool::DrawView view;
    bool view_set = false; // a view option was given
    bool realtime = false;
    bool help = false;
    bool version = false;
};

// Answers false, with error set, for a command line that is not the usage.
bool parseOptions(int argc, char **argv, Options &o, std::string &error) {
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (options_done || arg == "-" || arg.compare(0, 1, "-") != 0) {
            o.scripts.push_back(arg);
        } else if (arg == "--") {
            options_done = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--realtime") {
            o.realtime = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--path") {
            if (i + 1 == argc) {
                error = "--path needs a folder";
                return false;
            }
            o.paths.push_back(argv[++i]);
        } else if (arg.compare(0, 7, "--path=") == 0) {
            o.paths.push_back(arg.substr(7));
        } else if (arg == "--audio-in" || arg == "--audio-out" ||
                   arg.compare(0, 11, "--audio-in=") == 0 ||
                   arg.compare(0, 12, "--audio-out=") == 0) {
            const bool out = arg.compare(0, 11, "--audio-out") == 0;
            const std::string name = out ? "--audio-out" : "--audio-in";
            std::string file;
            if (arg == name) {
                if (i + 1 == argc) {
                    error = name + " needs a sound file";
                    return false;
                }
                file = argv[++i];
            } else {
                file = arg.substr(name.size() + 1);
            }
            if (file.empty()) {
                error = name + " needs a sound file";
                return false;
            }
            std::string &option = out ? o.audio_out : o.audio_in;
            if (!option.empty()) { // one file each: a second would silently win
                error = name + " is given once";
                return false;
            }
            option = file;
        } else if (arg == "--unlocked") {
            o.view.unlocked = o.view_set = true;
        } else if (arg == "--presentation") {
            o.view.presentation = o.view_set = true;
        } else if (arg == "--tab" || arg.compare(0, 6, "--tab=") == 0) {
            if (arg == "--tab" && i + 1 == argc) {
                error = "--tab needs a tab title";
                return false;
            }
            o.view.tab = arg == "--tab" ? argv[++i] : arg.substr(6);
            o.view_set = true;
        } else if (arg == "--output" || arg.compare(0, 9, "--output=") == 0) {
            if (arg == "--output" && i + 1 == argc) {
                error = "--output needs a picture file";
                return false;
            }
            o.output = arg == "--output" ? argv[++i] : arg.substr(9);
            if (o.output.empty()) {
                error = "--output needs a picture file";
                return false;
            }
        } else if (arg == "--draw") {
            if (i + 1 == argc) {
                error = "--draw needs a patch file";
                return false;
            }
            o.draw = argv[++i];
        } else if (arg.compare(0, 7, "--draw=") == 0) {
            o.draw = arg.substr(7);
            if (o.draw.empty()) {
                error = "--draw needs a patch file";
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (!o.output.empty() && o.draw.empty()) {
        error = "--output goes with --draw";
        return false;
    }
    if (o.view_set && o.draw.empty()) {
        error = "--unlocked, --presentation and --tab go with --draw";
        return false;
    }
    // A picture on standard output would mix with the output of scripts.
    if (!o.draw.empty() && !o.scripts.empty()) {
        error = "--draw draws one patch and runs no script";
        return false;
    }
    if (!o.draw.empty() && (!o.audio_in.empty() || !o.audio_out.empty())) {
        error = "--audio-in and --audio-out go with scripts, not --draw";
        return false;
    }
    return true;
}

void addSearchPaths(const Options &o) {
    for (const std::string &dir : o.paths)
        maxhost_add_search_path(dir.c_str());
    if (const char *env = std::getenv("MAXHOST_PATH")) {
        std::string list = env;
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t colon = list.find(':', start);
            if (colon == std::string::npos)
                colon = list.size();
            if (colon > start) // an empty entry names no folder
                maxhost_add_search_path(list.substr(start, colon - start).c_str());
            start = colon + 1;
        }
    }
}

// Standard input's scripts are named "<stdin>" in error lines.
void runScript(maxhost_tool::ScriptSession &session, const std::string &script) {
    if (maxhost_tool::isPatchPath(script)) {
        maxhost_tool::openPatch(session, script);
        session.runQueued(script);
        return;
    }
    if (script == "-") {
        session.runStream("<stdin>", std::cin);
        return;
    }
    // A folder opens as a file would, and then reads as an empty script: said at once instead.
    struct stat st;
    const bool known = stat(script.c_str(), &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {
        session.report(script, std::string("cannot read the script: ") + std::strerror(EISDIR));
        return;
    }
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        session.report(script, std::string("cannot read the script: ") + std::strerror(errno));
        return;
    }
    // A regular file is read in large blocks; anything else (a pipe, a device) line by line,
    // so that each line runs as it comes.
    if (known && S_ISREG(st.st_mode))
        session.runFile(script, in);
    else
        session.runStream(script, in);
}

} // namespace

int main(int argc, char **argv) {
    // "maxhost test ...": the test runner (maxhost test --help); a script file named test
    // runs as ./test.
    // --path options before it (maxhost --path DIR test ...) go to each test's host.
    {
        std::vector<char *> paths;
        int i = 1;
        while (i < argc &&
               (std::strcmp(argv[i], "--path") == 0 || std::strncmp(argv[i], "--path=", 7) == 0)) {
            if (argv[i][6] == '=') {
                paths.push_back(argv[i++]);
            } else if (i + 1 < argc) {
                paths.push_back(argv[i++]);
                paths.push_back(argv[i++]);
            } else {
                break;
            }
        }
        if (i < argc && std::strcmp(argv[i], "test") == 0) {
            std::vector<char *> args{argv[i]};
            args.insert(args.end(), paths.begin(), paths.end());
            args.insert(args.end(), argv + i + 1, argv + argc);
            return maxhost_tool::testCommand(static_cast<int>(args.size()), args.data(), argv[0]);
        }
    }
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "maxhost: %s\n%s", maxhost_tool::consoleText(error.c_str()).c_str(),
                     kUsage);
        return 2;
    }
    if (options.help) {
        std::printf("%s%s", kUsage, kHelp);
        return 0;
    }
    if (options.version) {
        std::printf("maxhost %s\n", LUMO_VERSION_TEXT);
        return 0;
    }
    // The UI boxes of externals are painted by their own paint method: their classes are
    // found on the search path, as for a script.
    if (!options.draw.empty())
        addSearchPaths(options);
    if (!options.draw.empty())
        return maxhost_tool::drawPatchCommand(options.draw, std::cout, std::cerr, options.view,
                                              options.output);
    // Gathered into large writes; a crash in an external still keeps every line printed
    // before it (the buffer is written out on the fatal signals).
    // The sound files are checked before any script runs: a file that cannot be read or made
    // is bad usage, said at once instead of after a long render.
    if (!options.audio_in.empty() && !maxhost_tool::setAudioInputFile(options.audio_in, error)) {
        std::fprintf(stderr, "maxhost: --audio-in: %s\n",
                     maxhost_tool::consoleText(error.c_str()).c_str());
        return 2;
    }
    if (!options.audio_out.empty() && !maxhost_tool::setAudioOutputFile(options.audio_out, error)) {
        std::fprintf(stderr, "maxhost: --audio-out: %s\n",
                     maxhost_tool::consoleText(error.c_str()).c_str());
        return 2;
    }
    maxhost_tool::startOutputBuffer();
    addSearchPaths(options);

    bool failed;
    {
        maxhost_tool::ScriptSession session;
        session.setRealtime(options.realtime);
        if (options.scripts.empty() && isatty(STDIN_FILENO))
            maxhost_tool::runInteractive(session);
        else if (options.scripts.empty())
            session.runStream("<stdin>", std::cin);
        for (const std::string &script : options.scripts)
            runScript(session, script);
        session.finish();
        failed = session.failed();
        // A file that could not be written in full is a failure of the run.
        if (!maxhost_tool::finishAudioFiles())
            failed = true;
    }
    return failed ? 1 : 0;
}
