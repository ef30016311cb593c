"""Ratios to the floor and the routing targets, from the benchmark's JSON output.

    report.py RESULTS [KEPT_MEMORY_RESULTS [PD_RESULTS]]

RESULTS holds the whole run. KEPT_MEMORY_RESULTS, when given, holds BuildGrowth again, run with
an allocator that keeps the memory the process frees; the linear-building target is checked on
it (see bench/run), and the figure of the whole run is shown beside it. PD_RESULTS, when given,
holds the same jobs timed in Pure Data (bench/pd_peer.py): each is printed beside its peer and
the targets against Pd are checked.
"""
import json
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    """Per case, over its repetitions: the fastest time (the one least disturbed by other
    processes), for the cases measured alongside their floor the fastest case and floor times
    per message, and the most allocations any repetition saw. None for a case that failed."""
    with open(path) as f:
        data = json.load(f)
    cases = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name = b["run_name"].replace("/manual_time", "")
        if b.get("error_occurred") or (name in cases and cases[name] is None):
            cases[name] = None
            continue
        run = {
            "ns": b.get("case_ns", b["real_time"] * UNIT_NS[b["time_unit"]]),
            "floor_ns": b.get("floor_ns"),
            "small_ns": b.get("small_ns"),
            "large_ns": b.get("large_ns"),
            "allocs": b.get("allocs_per_msg"),
            "bytes": b.get("bytes_per_rule"),
            "plain_ns": b.get("plain_ns"),
        }
        seen = cases.get(name)
        if seen:
            run["ns"] = min(run["ns"], seen["ns"])
            for key in ("floor_ns", "small_ns", "large_ns", "plain_ns"):
                if run[key] is not None:
                    run[key] = min(run[key], seen[key])
            if run["allocs"] is not None:
                run["allocs"] = max(run["allocs"], seen["allocs"])
        cases[name] = run
    return cases


def arg(name, key):
    for part in name.split(" ")[0].split("/")[1:]:
        k, _, v = part.partition(":")
        if k == key:
            return int(v)
    return None


def family(name):
    return name.split("/")[0].split(" ")[0]


PATTERNS = {0: "same", 1: "cycling", 2: "random"}
LAYOUTS = {0: "consecutive", 1: "scattered", 2: "chosen to flood"}


def label(name):
    """The case's name with its pattern or layout spelt out."""
    parts = []
    for part in name.split("/"):
        k, _, v = part.partition(":")
        if k == "pattern":
            part = PATTERNS.get(int(v), part)
        elif k == "layout" and v.isdigit():
            part = LAYOUTS.get(int(v), part)
        parts.append(part)
    return "/".join(parts)


def against_pd(ok, pd, target):
    """Each job's time beside Pd's, per message, and the targets on their ratios."""
    print()
    print("%-46s %12s %12s %8s" % ("against Pd, per message", "here", "Pd", "ratio"))
    ratios = {}
    for n in sorted(pd, key=int):
        p = pd[n]
        here_floor = ok.get("FloorOverPlain/atoms:4")
        if here_floor and p["floor"] > 0:
            print("%-46s %9.1f ns %9.1f ns %8.2f" % ("floor (two deliveries), N = %s" % n,
                                                    here_floor["floor_ns"], p["floor"],
                                                    here_floor["floor_ns"] / p["floor"]))
        rename = ok.get("RoutedIndices/rules:%s/pattern:1" % n)
        best = min(v for k, v in p.items() if k != "floor")
        which = min((k for k in p if k != "floor"), key=lambda k: p[k])
        if rename:
            ratios[("rename", n)] = rename["ns"] / best
            print("%-46s %9.1f ns %9.1f ns %8.2f  Pd's best patch: %s"
                  % ("lumo.rename, N = %s, cycling" % n, rename["ns"], best, ratios[("rename", n)], which))
        builtin = ok.get("BuiltinRoutePrepend/rules:%s" % n)
        if builtin and "route" in p:
            ratios[("builtin", n)] = builtin["ns"] / p["route"]
            print("%-46s %9.1f ns %9.1f ns %8.2f  against route + list prepend"
                  % ("built-in route + prepend, N = %s" % n, builtin["ns"], p["route"], ratios[("builtin", n)]))
    print()
    for n, limit, what in (("1", 1.0, "below"), ("64", 0.5, "at most half of"), ("1048576", 1.0, "below")):
        r = ratios.get(("rename", n))
        if r is not None:
            target("lumo.rename %s Pd's best patch at N = %s (%.2f)" % (what, n, r),
                   r < limit if limit == 1.0 else r <= limit)
    builtin = sorted((n for kind, n in ratios if kind == "builtin"), key=int)
    if builtin:
        target("built-in route + prepend at most 1.5 x Pd's route + list prepend (%s)"
               % ", ".join("N = %s: %.2f" % (n, ratios[("builtin", n)]) for n in builtin),
               all(ratios[("builtin", n)] <= 1.5 for n in builtin))


def main(path, kept_path=None, pd_path=None):
    cases = load(path)
    if kept_path:
        for name, c in load(kept_path).items():
            cases[name + " (memory kept)"] = c
    errors = [n for n, c in cases.items() if c is None]
    for n in errors:
        print("ERROR %s: the case reported an error" % n)
    ok = {n: c for n, c in cases.items() if c is not None}

    print("%-46s %12s %12s %8s %7s" % ("case, per message", "time", "floor", "ratio", "allocs"))
    ratios = {}
    growth = {}
    per_rule = {}
    for name, c in ok.items():
        allocs = "-" if c["allocs"] is None else "%g" % c["allocs"]
        shown = label(name)
        if family(name) == "FloorOverPlain":
            print("%-46s %9.1f ns %9.1f ns %8.2f %7s  the floor against the plain C++ copy"
                  % (shown, c["floor_ns"], c["plain_ns"], c["floor_ns"] / c["plain_ns"], "-"))
        elif family(name).startswith("Floor") or family(name) == "PlainCopy":
            print("%-46s %9.1f ns %12s %8s %7s" % (shown, c["ns"], "", "", allocs))
        elif family(name) == "BuildGrowth":
            growth[name] = c["large_ns"] / c["small_ns"]
            print("%-46s %9.1f ns %9.1f ns %8.2f %7s  per rule at 65536 and at 1024, growth"
                  % (shown, c["large_ns"], c["small_ns"], growth[name], "-"))
        elif family(name) in ("BuildRules", "BuildFanOut"):
            per_rule[name] = c["ns"] / arg(name, "n")
            memory = "" if c["bytes"] is None else ", %.1f bytes per rule" % c["bytes"]
            print("%-46s %9.1f ns %12s %8s %7s  per rule%s" % (shown, per_rule[name], "", "", "-", memory))
        else:
            # Measured alongside its floor, burst by burst.
            ratios[name] = c["ns"] / c["floor_ns"]
            print("%-46s %9.1f ns %9.1f ns %8.2f %7s" % (shown, c["ns"], c["floor_ns"], ratios[name], allocs))

    print()
    results = []

    def target(label_, passed):
        results.append(passed)
        print("%s  %s" % ("PASS" if passed else "FAIL", label_))

    def of(prefix):
        return sorted((n for n in ratios if family(n) == prefix),
                      key=lambda n: (arg(n, "rules") or 0, arg(n, "pattern") or 0, arg(n, "atoms") or 0))

    fp = ok.get("FloorOverPlain/atoms:4")
    if fp:
        target("floor (two deliveries, 4 atoms) at most 2 x the plain C++ copy, in the same bursts: "
               "%.1f ns / %.1f ns = %.2f" % (fp["floor_ns"], fp["plain_ns"], fp["floor_ns"] / fp["plain_ns"]),
               fp["floor_ns"] <= 2 * fp["plain_ns"])
    else:
        target("floor against the plain C++ copy: measured", False)
    routed = [n for n in of("Routed") if arg(n, "atoms") == 4] + of("RoutedIndices")
    for pattern in ("sparse table, index 3",) + tuple(PATTERNS.values()):
        names = [n for n in routed if (label(n).split("/")[-1] == pattern if "pattern" in n
                                       else pattern.startswith("sparse"))]
        if names:
            target("routed, one matching rule, 4 atoms, %s: at most 1.25 x floor at every table size (%s)"
                   % (pattern, ", ".join("%s: %.2f" % (arg(n, "rules"), ratios[n]) for n in names)),
                   all(ratios[n] <= 1.25 for n in names))
    if not routed:
        target("routed: measured", False)
    fan = of("FanOut")
    target("fan-out of 8: at most 7 x floor (%s)" % ", ".join("%.2f" % ratios[n] for n in fan),
           bool(fan) and all(ratios[n] <= 7 for n in fan))
    unmatched = of("Unmatched")
    target("unmatched: at most 1.1 x floor (%s)"
           % ", ".join("%s rules/%s atoms: %.2f" % (arg(n, "rules"), arg(n, "atoms"), ratios[n]) for n in unmatched),
           bool(unmatched) and all(ratios[n] <= 1.1 for n in unmatched))

    # Building: checked on the run with the memory kept when there is one (see bench/run).
    kept = " (memory kept)" if any(n.endswith(" (memory kept)") for n in per_rule) else ""
    build = sorted((n for n in per_rule if family(n) == "BuildRules" and arg(n, "layout") == 0
                    and n.endswith(kept) and (kept or "memory kept" not in n)), key=lambda n: arg(n, "n"))
    target("building rules: at most 60 ns per rule at every size%s (%s)"
           % (kept, ", ".join("%d: %.1f" % (arg(n, "n"), per_rule[n]) for n in build)),
           bool(build) and all(per_rule[n] <= 60 for n in build))
    memory = [n for n in per_rule if ok[n]["bytes"] is not None and arg(n, "n") >= 1024]
    target("memory: under 100 bytes per rule in every layout (most: %s)"
           % (", ".join("%s %.1f" % (label(n), ok[n]["bytes"]) for n in sorted(memory, key=lambda n: -ok[n]["bytes"])[:1])),
           bool(memory) and all(ok[n]["bytes"] < 100 for n in memory))
    checked = "BuildGrowth (memory kept)" if "BuildGrowth (memory kept)" in growth else "BuildGrowth"
    if checked in growth:
        shown = ", ".join("%s: %.2f" % (n, g) for n, g in sorted(growth.items()))
        target("building rules is linear: time per rule at 65536 at most 2 x at 1024, checked on %s (%s)"
               % (checked, shown), growth[checked] <= 2.0)
    else:
        target("building rules is linear: measured", False)
    # Chosen inputs: time per rule at 10 and 100 times the size, against the smallest.
    for fam, layout in (("BuildRules", 2), ("BuildFanOut", None), ("BuildRules", 1)):
        sizes = sorted((n for n in per_rule if family(n) == fam and arg(n, "layout") == layout
                        and "memory kept" not in n), key=lambda n: arg(n, "n"))
        if len(sizes) >= 3:
            g = [per_rule[n] / per_rule[sizes[0]] for n in sizes[1:]]
            what = {("BuildRules", 2): "from-indices chosen to flood a fixed-multiplier index",
                    ("BuildFanOut", None): "pairs on one from-index chosen to flood a fixed-multiplier set",
                    ("BuildRules", 1): "scattered from-indices"}[(fam, layout)]
            target("%s: linear, time per rule at 10 x and 100 x the size at most 3 x (%s)"
                   % (what, ", ".join("%.2f" % x for x in g)), all(x <= 3 for x in g))
    if pd_path:
        with open(pd_path) as f:
            against_pd(ok, json.load(f), target)
    else:
        print("(no Pd: install puredata-core for the ratios to Pd)")
    messages = [n for n in ok if family(n) in ("Routed", "RoutedIndices", "FanOut", "Unmatched", "OtherSelector",
                                                 "BuiltinRoutePrepend")
                and (arg(n, "atoms") or 4) <= 64]
    heavy = ["%s: %g" % (n, ok[n]["allocs"]) for n in sorted(messages) if ok[n]["allocs"]]
    target("no heap allocation per routed or unmatched message up to 64 atoms%s"
           % (" (" + ", ".join(heavy) + ")" if heavy else ""), bool(messages) and not heavy)
    return 0 if all(results) and not errors else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
