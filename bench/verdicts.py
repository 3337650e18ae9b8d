#!/usr/bin/env python3
"""Reads the benchmarks' JSON results and prints, a line per figure, the
figure beside its floor, its goal and a verdict (met / missed), then a
summary. A figure with no floor says why none fits; a figure the benchmark
could not measure says why, and is neither met nor missed."""
import json
import sys

# Figures that have no plain program to set them against, and why.
NO_FLOOR = [
    ("BM_Encode", "a codec's own speed: no other encoder of these records exists to set it against"),
    ("BM_Decode", "a codec's own speed: no other decoder of these records exists to set it against"),
    ("BM_DiscoveryBroadcast", "the socket alone; BM_LargeSiteDiscovery sets discovery against its Qt floor"),
    ("BM_PostAndDispatch", "the message layer's own cost; Qt's event posting is what it is built on"),
    ("BM_Send", "the message layer's own cost; Qt's event posting is what it is built on"),
    ("BM_MorrikInsertExpand", "an explorer step; the tree floors are in bench_tree_grid"),
    ("BM_MorrikLoadTree", "see BM_TreeFile* for the file against its plain read"),
    ("BM_MorrikSaveTree", "see BM_TreeFile* for the file against its plain write"),
    ("BM_Memcpy", "this is itself a floor of the figures beside it"),
    ("BM_PlintoMemcpyFloor", "this is itself a floor of the figures beside it"),
    ("BM_PreviewPaintFloor", "this is itself a floor of the figures beside it"),
    ("BM_LiveFromCameraFloor", "this is itself a floor of the figures beside it"),
    ("BM_XvidDecodeAlone", "this is itself a floor of the figures beside it"),
    ("BM_Md4Qt", "this is itself a floor of BM_Md4Ours"),
]

# Goals of figures that carry a ratio but no goal of their own.
GOALS = {
    "BM_Md4Ours": ("ours/qt", 2.0),
}


def reason(name):
    for prefix, why in NO_FLOOR:
        if name.startswith(prefix):
            return why
    return "no floor measured yet"


def verdict_line(b):
    name = b.get("name", "?")
    time = "%.3g %s" % (b.get("real_time", 0), b.get("time_unit", ""))
    ratio_key, goal = "ratio", b.get("goal")
    if name.split("/")[0] in GOALS:
        ratio_key, goal = GOALS[name.split("/")[0]]
    if b.get("goal_pct") is not None:
        # A share of a processor against its goal.
        share = next((v for k, v in b.items() if k.endswith("_pct") and k != "goal_pct"), None)
        if share is None:
            return name, time, "-", "%g %%" % b["goal_pct"], "no figure", None
        ok = share <= b["goal_pct"]
        return name, "%.3g %%" % share, "-", "%g %%" % b["goal_pct"], "met" if ok else "missed", ok
    ratio = b.get(ratio_key)
    if ratio is None:
        return name, time, "-", "-", "no floor: " + reason(name), None
    floor = b.get("floor_ms")
    floor_text = ("%.3g ms" % floor) if floor is not None else "(in ratio)"
    figure = "%s, %.2fx" % (time, ratio)
    if b.get("cpu_ratio") is not None:
        figure += ", cpu %.2fx" % b["cpu_ratio"]
    if not goal:
        return name, figure, floor_text, "-", "no goal set", None
    ok = ratio <= goal and (b.get("cpu_ratio") is None or b["cpu_ratio"] <= goal)
    goal_text = "%gx" % goal
    if b.get("held_ratio") is not None:
        # Memory held after the start, against its own goal.
        figure += ", held %.2fx" % b["held_ratio"]
        goal_text += "/%gx" % b.get("held_goal", goal)
        ok = ok and b["held_ratio"] <= b.get("held_goal", goal)
    return name, figure, floor_text, goal_text, "met" if ok else "missed", ok


# Growth from 10,000 to 100,000 devices is linear when the figure's ratio
# to its floor (which grows linearly: a plain program over the same file)
# stays as it was: the ratio at the larger size over the ratio at the
# smaller is to stay within this.
GROWTH_GOAL = 1.25
GROWTH_SIZES = ("devices:10000", "devices:100000")


def growth_lines(benchmarks):
    """For each figure measured at both sizes, its time's ratio to the floor
    at 100,000 devices over that at 10,000. (Memory held is not set so: the
    floor's is mostly its toolkit's at 10,000 devices.)"""
    by_name = {b.get("name", ""): b for b in benchmarks if not b.get("error_occurred")}
    rows = []
    for name, large in sorted(by_name.items()):
        parts = name.split("/")
        if GROWTH_SIZES[1] not in parts:
            continue
        small = by_name.get("/".join(GROWTH_SIZES[0] if p == GROWTH_SIZES[1] else p for p in parts))
        if small is None:
            continue
        for what, key in (("time", "ratio"),):
            if not large.get(key) or not small.get(key):
                continue
            growth = large[key] / small[key]
            ok = growth <= GROWTH_GOAL
            rows.append(("%s/growth_of_%s_ratio_10k_to_100k" % (parts[0], what),
                         "%.2fx to %.2fx: %.2f" % (small[key], large[key], growth), "(in ratio)",
                         "%g" % GROWTH_GOAL, "met" if ok else "missed", ok))
    return rows


def main(paths):
    rows, debug_library = [], False
    for path in paths:
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            print("%s: no results" % path)
            continue
        debug_library = debug_library or data.get("context", {}).get("library_build_type") == "debug"
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                why = b.get("error_message") or "no reason given"
                rows.append((b.get("name", "?"), "-", "-", "-", "not measured: " + why, None))
                continue
            if b.get("run_type") == "aggregate":
                continue
            rows.append(verdict_line(b))
        rows.extend(growth_lines([b for b in data.get("benchmarks", []) if b.get("run_type") != "aggregate"]))
    print()
    print("%-64s %-34s %-12s %-6s %s" % ("figure", "measured", "floor", "goal", "verdict"))
    for name, figure, floor, goal, verdict, _ in rows:
        print("%-64s %-34s %-12s %-6s %s" % (name[:64], figure, floor, goal, verdict))
    met = sum(1 for r in rows if r[5] is True)
    missed = sum(1 for r in rows if r[5] is False)
    unmeasured = sum(1 for r in rows if r[4].startswith("not measured"))
    other = len(rows) - met - missed - unmeasured
    print()
    print("summary: %d met, %d missed, %d not measured, %d without a goal or floor (reasons above)"
          % (met, missed, unmeasured, other))
    if debug_library:
        print("note: the system's benchmark library says it was built as DEBUG; that is the library's own"
              " build (Debian ships it so) and only its timing loop; the code measured is built in release.")


if __name__ == "__main__":
    main(sys.argv[1:])
