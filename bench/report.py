"""Ratios to the floor and the routing targets, from the benchmark's JSON output.

    report.py RESULTS [KEPT_MEMORY_RESULTS]

RESULTS holds the whole run. KEPT_MEMORY_RESULTS, when given, holds BuildGrowth again, run with
an allocator that keeps the memory the process frees; the linear-building target is checked on
it (see bench/run), and the figure of the whole run is shown beside it.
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
        }
        seen = cases.get(name)
        if seen:
            run["ns"] = min(run["ns"], seen["ns"])
            for key in ("floor_ns", "small_ns", "large_ns"):
                if run[key] is not None:
                    run[key] = min(run[key], seen[key])
            if run["allocs"] is not None:
                run["allocs"] = max(run["allocs"], seen["allocs"])
        cases[name] = run
    return cases


def arg(name, key):
    for part in name.split("/")[1:]:
        k, _, v = part.partition(":")
        if k == key:
            return int(v)
    return None


def family(name):
    return name.split("/")[0].split(" ")[0]


def main(path, kept_path=None):
    cases = load(path)
    if kept_path:
        for name, c in load(kept_path).items():
            cases[name + " (memory kept)"] = c
    errors = [n for n, c in cases.items() if c is None]
    for n in errors:
        print("ERROR %s: the case reported an error" % n)
    ok = {n: c for n, c in cases.items() if c is not None}

    print("%-38s %12s %12s %8s %7s" % ("case, per message", "time", "floor", "ratio", "allocs"))
    ratios = {}
    growth = {}
    for name, c in ok.items():
        allocs = "-" if c["allocs"] is None else "%g" % c["allocs"]
        if family(name).startswith("Floor"):
            print("%-38s %9.1f ns %12s %8s %7s" % (name, c["ns"], "", "", allocs))
        elif family(name) == "BuildGrowth":
            growth[name] = c["large_ns"] / c["small_ns"]
            print("%-38s %9.1f ns %9.1f ns %8.2f %7s  per rule at 65536 and at 1024, growth"
                  % (name, c["large_ns"], c["small_ns"], growth[name], "-"))
        elif family(name) == "BuildRules":
            per_rule = c["ns"] / arg(name, "n")
            floor = ok.get("Floor/atoms:4")
            print("%-38s %9.1f ns %9.1f ns %8.2f %7s  per rule, against a 4-atom message"
                  % (name, per_rule, floor["ns"], per_rule / floor["ns"], "-"))
        else:
            # Measured alongside its floor, burst by burst.
            ratios[name] = c["ns"] / c["floor_ns"]
            print("%-38s %9.1f ns %9.1f ns %8.2f %7s" % (name, c["ns"], c["floor_ns"], ratios[name], allocs))

    print()
    results = []

    def target(label, passed):
        results.append(passed)
        print("%s  %s" % ("PASS" if passed else "FAIL", label))

    def of(prefix):
        return sorted((n for n in ratios if family(n) == prefix),
                      key=lambda n: (arg(n, "rules") or 0, arg(n, "atoms") or 0))

    routed4 = [n for n in of("Routed") if arg(n, "atoms") == 4]
    target("routed, one matching rule, 4 atoms: at most 1.5 x floor at every table size (%s)"
           % ", ".join("%s rules: %.2f" % (arg(n, "rules"), ratios[n]) for n in routed4),
           bool(routed4) and all(ratios[n] <= 1.5 for n in routed4))
    fan = of("FanOut")
    target("fan-out of 8: at most 8.5 x floor (%s)" % ", ".join("%.2f" % ratios[n] for n in fan),
           bool(fan) and all(ratios[n] <= 8.5 for n in fan))
    unmatched = of("Unmatched")
    target("unmatched: at most 1.3 x floor (%s)"
           % ", ".join("%s rules/%s atoms: %.2f" % (arg(n, "rules"), arg(n, "atoms"), ratios[n]) for n in unmatched),
           bool(unmatched) and all(ratios[n] <= 1.3 for n in unmatched))
    checked = "BuildGrowth (memory kept)" if "BuildGrowth (memory kept)" in growth else "BuildGrowth"
    if checked in growth:
        shown = ", ".join("%s: %.2f" % (n, g) for n, g in sorted(growth.items()))
        target("building rules is linear: time per rule at 65536 at most 2 x at 1024, checked on %s (%s)"
               % (checked, shown), growth[checked] <= 2.0)
    else:
        target("building rules is linear: measured", False)
    messages = [n for n in ok if family(n) in ("Routed", "FanOut", "Unmatched", "OtherSelector")
                and (arg(n, "atoms") or 0) <= 64]
    heavy = ["%s: %g" % (n, ok[n]["allocs"]) for n in sorted(messages) if ok[n]["allocs"]]
    target("no heap allocation per routed or unmatched message up to 64 atoms%s"
           % (" (" + ", ".join(heavy) + ")" if heavy else ""), bool(messages) and not heavy)
    return 0 if all(results) and not errors else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
