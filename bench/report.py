"""Ratios to the floor and the routing targets, from the benchmark's JSON output (medians)."""
import json
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    with open(path) as f:
        data = json.load(f)
    cases = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            cases[b["run_name"]] = None
            continue
        cases[b["run_name"]] = {
            "ns": b["real_time"] * UNIT_NS[b["time_unit"]],
            "allocs": b.get("allocs_per_msg"),
        }
    return cases


def arg(name, key):
    for part in name.split("/")[1:]:
        k, _, v = part.partition(":")
        if k == key:
            return int(v)
    return None


def floor_of(name):
    """The floor a case is compared with: the same message into the pass-through object."""
    family = name.split("/")[0]
    atoms = arg(name, "atoms") or 4
    if family == "OtherSelector":
        return "FloorOtherSelector/atoms:%d" % atoms
    return "Floor/atoms:%d" % atoms


def main(path):
    cases = load(path)
    failed_runs = [n for n, c in cases.items() if c is None]
    for n in failed_runs:
        print("ERROR %s: the case reported an error" % n)
    ok = {n: c for n, c in cases.items() if c is not None}

    print("%-36s %12s %8s %8s  %s" % ("case", "time", "ratio", "allocs", "floor"))
    ratios = {}
    per_rule = {}
    for name, c in ok.items():
        family = name.split("/")[0]
        if family == "BuildRules":
            n = arg(name, "n")
            per_rule[n] = c["ns"] / n
            floor = ok.get("Floor/atoms:4")
            ratio = per_rule[n] / floor["ns"] if floor else float("nan")
            print("%-36s %9.1f ns %8.2f %8s  Floor/atoms:4 (time per rule)"
                  % (name, per_rule[n], ratio, "-"))
            continue
        floor_name = floor_of(name)
        floor = ok.get(floor_name)
        ratio = c["ns"] / floor["ns"] if floor else float("nan")
        ratios[name] = ratio
        allocs = "-" if c["allocs"] is None else "%g" % c["allocs"]
        print("%-36s %9.1f ns %8.2f %8s  %s" % (name, c["ns"], ratio, allocs, floor_name))

    print()
    results = []

    def target(label, passed):
        results.append(passed)
        print("%s  %s" % ("PASS" if passed else "FAIL", label))

    def family(prefix):
        return sorted((n for n in ratios if n.split("/")[0] == prefix), key=lambda n: (arg(n, "rules") or 0, arg(n, "atoms") or 0))

    routed4 = [n for n in family("Routed") if arg(n, "atoms") == 4]
    target("routed, one matching rule, 4 atoms: at most 1.5 x floor at every table size (%s)"
           % ", ".join("%s: %.2f" % (arg(n, "rules"), ratios[n]) for n in routed4),
           bool(routed4) and all(ratios[n] <= 1.5 for n in routed4))
    fan = family("FanOut")
    target("fan-out of 8: at most 8.5 x floor (%s)" % ", ".join("%.2f" % ratios[n] for n in fan),
           bool(fan) and all(ratios[n] <= 8.5 for n in fan))
    unmatched = family("Unmatched")
    target("unmatched: at most 1.3 x floor (%s)"
           % ", ".join("%s/%s: %.2f" % (arg(n, "rules"), arg(n, "atoms"), ratios[n]) for n in unmatched),
           bool(unmatched) and all(ratios[n] <= 1.3 for n in unmatched))
    if 1024 in per_rule and 65536 in per_rule:
        growth = per_rule[65536] / per_rule[1024]
        target("building rules is linear: time per rule at 65536 at most 2 x at 1024 (%.2f)" % growth,
               growth <= 2.0)
    else:
        target("building rules is linear: both sizes measured", False)
    routed_or_unmatched = [n for n in ok if n.split("/")[0] in ("Routed", "FanOut", "Unmatched", "OtherSelector")
                           and (arg(n, "atoms") or 0) <= 64]
    heavy = ["%s: %g" % (n, ok[n]["allocs"]) for n in sorted(routed_or_unmatched) if ok[n]["allocs"]]
    target("no heap allocation per routed or unmatched message up to 64 atoms%s"
           % (" (" + ", ".join(heavy) + ")" if heavy else ""),
           bool(routed_or_unmatched) and not heavy)
    return 0 if all(results) and not failed_runs else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
