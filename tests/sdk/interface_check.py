#!/usr/bin/env python3
"""Every function the platform's message headers declare is exported by libmaxhost or listed.

The declarations are read by the compiler, not by a parser of ours: GCC compiles one file that
includes the official headers, and -aux-info writes each function prototype it saw with the file
and line it came from, in a normalised form (one line each, macros expanded, C74_DEPRECATED and
the like already gone). Prototypes from the headers left out (patcher, UI, MIDI and Windows-only
ones) and definitions (static inline helpers, which need nothing from the library) are skipped.
What is left is compared with the names libmaxhost exports (nm -D --defined-only) and with the
list of what is left out (docs/interface-missing.md):

  - a function neither exported nor listed fails the check;
  - an entry of the list whose functions are all exported fails too: the list must only shrink
    as the host grows, never hold a line that is no longer true.

With --write the list is written again from what is missing now, keeping the reason of each
function already listed and giving new ones "not built yet".
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# Covered by the patcher and UI work, or with nothing a headless host could give (MIDI ports,
# Windows): left out of the check as a whole.
EXCLUDED_HEADERS = {
    "jdataview.h", "indexmap.h",
    "ext_midi.h", "ext_sysmidi.h", "ext_oms.h", "ext_proto_win.h",
}
# Declared for the external to define, not the host.
EXTERNALS_OWN = {"ext_main"}

AUX_LINE = re.compile(r"^/\* (?P<file>.+):(?P<line>\d+):(?P<flags>[A-Z]+) \*/ (?P<decl>.*)$")
# A function returning a function pointer is written "type (*name (args))(args)".
POINTER_RETURN = re.compile(r"\(\s*\*\s*([A-Za-z_]\w*)\s*\(")
NAME = re.compile(r"([A-Za-z_]\w*)\s*\(")
ENTRY = re.compile(r"^- ((?:`[^`]+`(?:, )?)+): (.+)$")


def declared_functions(sdk, cc):
    """{name: header} for every function prototype of the headers checked."""
    headers = sorted(h for h in os.listdir(sdk) if h.endswith(".h") and h not in EXCLUDED_HEADERS)
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "all_headers.c")
        aux = os.path.join(tmp, "prototypes.txt")
        with open(source, "w") as f:
            # ext.h first, as every external includes it; the rest bring nothing it lacks.
            for h in ["ext.h"] + [h for h in headers if h != "ext.h"]:
                f.write('#include "%s"\n' % h)
        run = subprocess.run([cc, "-fsyntax-only", "-w", "-I" + sdk, "-aux-info", aux, source],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("the official headers do not compile with %s:\n%s" % (cc, run.stderr))
        with open(aux) as f:
            lines = f.read().splitlines()
    found = {}
    sdk_real = os.path.realpath(sdk)
    for line in lines:
        m = AUX_LINE.match(line)
        if not m or "F" in m.group("flags"):  # a definition in the header: nothing to export
            continue
        path = os.path.realpath(m.group("file"))
        header = os.path.basename(path)
        if os.path.dirname(path) != sdk_real or header in EXCLUDED_HEADERS:
            continue
        decl = m.group("decl")
        if decl.startswith("static "):
            continue
        name = POINTER_RETURN.search(decl) or NAME.search(decl)
        if name and name.group(1) not in EXTERNALS_OWN:
            found.setdefault(name.group(1), header)
    return found


def exported_names(library, nm):
    run = subprocess.run([nm, "-D", "--defined-only", library], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("%s cannot read %s:\n%s" % (nm, library, run.stderr))
    names = set()
    for line in run.stdout.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1] in "TWVDBRi":
            names.add(parts[2].split("@")[0])
    return names


def read_list(path):
    """[(names, reason, line number)]: each name a function, a header ("ext_itm.h": all it
    declares) or a prefix ending in "*"."""
    entries = []
    if not os.path.exists(path):
        return entries
    with open(path) as f:
        for number, line in enumerate(f, 1):
            m = ENTRY.match(line.rstrip("\n"))
            if m:
                names = re.findall(r"`([^`]+)`", m.group(1))
                entries.append((names, m.group(2), number))
    return entries


def matches(pattern, function, header):
    if pattern.endswith(".h"):
        return header == pattern
    if pattern.endswith("*"):
        return function.startswith(pattern[:-1])
    return function == pattern


def write_list(path, missing, declared, entries):
    def reason_of(function):
        for names, reason, _ in entries:
            if any(matches(p, function, declared[function]) for p in names):
                return reason
        return "not built yet"

    by_header = {}
    for function in sorted(missing):
        by_header.setdefault(declared[function], []).append(function)
    totals = {}
    for function, header in declared.items():
        totals[header] = totals.get(header, 0) + 1
    out = [
        "# What libmaxhost leaves out of the message headers",
        "",
        "The functions the platform's message headers declare that `libmaxhost` does not export,",
        "each with why. The suite's check (`ctest -L interface`, tests/sdk/interface_check.py)",
        "fails on a function neither exported nor listed here, and on a line here whose",
        "functions are all exported now: the list only shrinks. `python3",
        "tests/sdk/interface_check.py --sdk ... --library ... --list docs/interface-missing.md",
        "--write` writes it again, keeping each reason. A line names a function, a header (all",
        "it declares) or a prefix ending in `*`.",
        "",
        "Left out of the check as a whole, covered by the patcher and UI work or with nothing a",
        "headless host can give: %s."
        % ", ".join("`%s`" % h for h in sorted(EXCLUDED_HEADERS)),
        "",
        "%d of %d functions missing." % (len(missing), len(declared)),
    ]
    for header in sorted(by_header):
        functions = by_header[header]
        out += ["", "## %s (%d of %d missing)" % (header, len(functions), totals[header]), ""]
        reasons = {reason_of(f) for f in functions}
        if len(functions) == totals[header] and len(reasons) == 1 and len(functions) > 1:
            out.append("- `%s`: %s" % (header, reasons.pop()))
        else:
            out += ["- `%s`: %s" % (f, reason_of(f)) for f in functions]
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sdk", required=True, help="the official max-includes folder")
    parser.add_argument("--library", required=True, help="libmaxhost.so")
    parser.add_argument("--list", required=True, help="docs/interface-missing.md")
    parser.add_argument("--cc", default="gcc", help="GCC, for -aux-info")
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--write", action="store_true", help="write the list again")
    args = parser.parse_args()

    declared = declared_functions(args.sdk, args.cc)
    exported = exported_names(args.library, args.nm)
    entries = read_list(args.list)
    missing = {f for f in declared if f not in exported}
    print("%d functions declared, %d exported, %d missing" %
          (len(declared), len(declared) - len(missing), len(missing)))
    if args.write:
        write_list(args.list, missing, declared, entries)
        print("wrote %s" % args.list)
        return 0

    unlisted = sorted(f for f in missing
                      if not any(matches(p, f, declared[f]) for names, _, _ in entries
                                 for p in names))
    stale = []
    for names, _, number in entries:
        for p in names:
            covered = [f for f in declared if matches(p, f, declared[f])]
            if not covered or all(f in exported for f in covered):
                stale.append((number, p, "exported now" if covered else "declares nothing"))
    for f in unlisted:
        print("missing and not listed: %s (%s)" % (f, declared[f]))
    for number, p, why in stale:
        print("%s:%d: `%s` is listed but %s: take the line out" % (args.list, number, p, why))
    return 1 if unlisted or stale else 0


if __name__ == "__main__":
    sys.exit(main())
