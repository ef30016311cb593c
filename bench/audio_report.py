"""The audio targets, from lumo_audio_bench's JSON output and Pure Data's (pd_audio_peer.py).

    audio_report.py RESULTS [PD_RESULTS...]

Prints each graph per sample in maxhost, in the floor loops (plain C++ in double) and in Pd,
with the ratios, then PASS or FAIL for each target. Of several PD_RESULTS (Pd's renders before
and after maxhost's run) each graph's fastest counts. The exit status is 1 when one fails or
could not be measured.
"""
import json
import sys

# Benchmark case -> the graph's name in pd_audio_peer.py, and what it is.
GRAPHS = [
    ("BM_AudioSig", "sig", "one sig~ 0"),
    ("BM_AudioOscillators", "osc64", "64 oscillators summed"),
    ("BM_AudioMetroLine", "metroline", "metro 1 retargeting line~"),
    ("BM_AudioChain", "chain200", "cycle~ through 200 *~"),
    ("BM_AudioOnePoles", "onepole64", "64 cycle~ -> onepole~ -> *~"),
    ("BM_AudioPoly", "poly64", "poly~ of 64 cycle~ voices"),
]


def load(path):
    """Per case over its repetitions: the smallest of each time counter, the largest
    allocation count; None for a case that reported an error."""
    with open(path) as f:
        data = json.load(f)
    cases = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        # "BM_CompileChain/10000/iterations:5/manual_time" -> "BM_CompileChain/10000"
        name = "/".join(part for part in b["run_name"].split("/")
                        if part != "manual_time" and not part.startswith(("min_time:", "iterations:")))
        if b.get("error_occurred") or (name in cases and cases[name] is None):
            cases[name] = None
            continue
        seen = cases.setdefault(name, {})
        for key, value in b.items():
            if not isinstance(value, (int, float)) or key in ("iterations", "repetitions",
                                                               "repetition_index", "threads",
                                                               "family_index",
                                                               "per_family_instance_index"):
                continue
            if key == "allocs_per_vector":
                seen[key] = max(value, seen.get(key, value))
            else:
                seen[key] = min(value, seen.get(key, value))
    return cases


def main(path, *pd_paths):
    cases = load(path)
    pd = {}
    for pd_path in pd_paths:
        with open(pd_path) as f:
            for graph, times in json.load(f).items():
                seen = pd.setdefault(graph, times)
                for key, value in times.items():
                    seen[key] = min(seen[key], value)
    results = []

    def target(text, passed):
        results.append(passed)
        print("%s  %s" % ("PASS" if passed else "FAIL", text))

    print()
    print("%-32s %11s %11s %11s %8s %8s %7s" % ("audio graph, per sample", "maxhost", "floor",
                                                 "Pd", "/floor", "/Pd", "allocs"))
    for case, peer, what in GRAPHS:
        c = cases.get(case)
        p = pd.get(peer)
        if c is None:
            print("%-32s %11s" % (what, "error" if case in cases else "not run"))
            continue
        here = c["sample_ns"]
        floor = c["floor_sample_ns"]
        print("%-32s %8.3f ns %8.3f ns %11s %8.2f %8s %7g" % (
            what, here, floor, "%8.3f ns" % p["sample_ns"] if p else "-", here / floor,
            "%.2f" % (here / p["sample_ns"]) if p else "-", c["allocs_per_vector"]))
    sig = cases.get("BM_AudioSig")
    if sig:
        print("%-32s %8.1f ns %11s %11s" % ("one sig~ 0, per vector", sig["vector_ns"], "",
                                            "%8.1f ns" % pd["sig"]["vector_ns"] if "sig" in pd else "-"))
    compile_ = {n: cases.get("BM_CompileChain/%d" % n) for n in (10000, 100000)}
    for n, c in compile_.items():
        if c:
            print("%-32s %8.2f ms %8.1f ns per box" % ("compiling %d boxes" % n, c["compile_ns"] / 1e6,
                                                       c["per_box_ns"]))
    print()

    def against_pd(case, peer, limit, what):
        c, p = cases.get(case), pd.get(peer)
        if not c or not p:
            target("%s at most %g x Pd: measured on both sides" % (what, limit), False)
            return
        r = c["sample_ns"] / p["sample_ns"]
        target("%s at most %g x Pd per sample: %.3f ns / %.3f ns = %.2f"
               % (what, limit, c["sample_ns"], p["sample_ns"], r), r <= limit)

    against_pd("BM_AudioOscillators", "osc64", 0.8, "64 oscillators summed")
    against_pd("BM_AudioMetroLine", "metroline", 0.8, "metro 1 retargeting line~")
    chain = cases.get("BM_AudioChain")
    if chain:
        r = chain["sample_ns"] / chain["floor_sample_ns"]
        target("cycle~ through 200 *~ at most 1.25 x the floor per sample: %.3f ns / %.3f ns = %.2f"
               % (chain["sample_ns"], chain["floor_sample_ns"], r), r <= 1.25)
    else:
        target("cycle~ through 200 *~ at most 1.25 x the floor: measured", False)
    against_pd("BM_AudioOnePoles", "onepole64", 1.0, "64 cycle~ -> onepole~ -> *~ chains")
    small, large = compile_[10000], compile_[100000]
    if small and large:
        g = large["compile_ns"] / small["compile_ns"]
        target("compiling the chain is linear: 100 000 boxes at most 12 x 10 000: "
               "%.2f ms / %.2f ms = %.2f" % (large["compile_ns"] / 1e6, small["compile_ns"] / 1e6, g),
               g <= 12)
    else:
        target("compiling the chain of 10 000 and 100 000 boxes: measured", False)
    measured = [(what, cases[case]["allocs_per_vector"]) for case, _, what in GRAPHS if cases.get(case)]
    heavy = ["%s: %g" % (w, a) for w, a in measured if a > 0]
    target("no heap allocation per vector once audio runs, in every graph%s"
           % (" (" + ", ".join(heavy) + ")" if heavy else " (%d graphs)" % len(measured)),
           len(measured) == len(GRAPHS) and not heavy)
    if sig and "sig" in pd:
        r = sig["vector_ns"] / pd["sig"]["vector_ns"]
        target("the host's own cost per vector (one sig~ 0) at most Pd's: %.1f ns / %.1f ns = %.2f"
               % (sig["vector_ns"], pd["sig"]["vector_ns"], r), r <= 1.0)
    else:
        target("the host's own cost per vector (one sig~ 0) against Pd: measured", False)
    if not pd:
        print("(no Pd: install puredata-core for the ratios to Pd)")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
