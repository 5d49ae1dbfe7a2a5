#!/usr/bin/env python3
"""The picture of the fairness report (draw --fairness --plot FILE.svg) parses as XML, is
self-contained and holds its four parts, each showing the figures of the draws it was made
from: the frequency of every number in its band, the heat map of number by position, the
overlap of successive draws against its expectation, and every test's p with the pass line.

usage: fairness_plot.py LOTTO_MACHINE_BINARY
"""
import os
import random
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
BINARY = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def ideal_draws(count, highest, per_draw, seed):
    rng = random.Random(seed)
    return [rng.sample(range(1, highest + 1), per_draw) for _ in range(count)]


def write_csv(path, mode, draws, drawn):
    with open(path, "w") as out:
        out.write("draw,seed,mode,numbers,bonus,rate,game_s,wall_s,restarts,status\n")
        for i, d in enumerate(draws):
            numbers = " ".join(map(str, d[:drawn]))
            bonus = str(d[drawn]) if len(d) > drawn else ""
            out.write(f"{i},{1000 + i},{mode},{numbers},{bonus},0.84 %,27.500,0.2500,0,completed\n")


def draw(*args):
    return subprocess.run([BINARY, "draw", *args], capture_output=True, text=True, timeout=120)


def titles(group, tag, cls):
    return [e.find(SVG + "title").text for e in group.iter(SVG + tag) if e.get("class") == cls]


def report_p(stdout):
    return {k: float(v) for k, v in re.findall(r"^(p_\w+)=([0-9.]+)", stdout, re.M)}


def p_key(test):
    m = re.fullmatch(r"position (\d+) (chi2|mean)", test)
    if m:
        return ("p_position" if m.group(2) == "chi2" else "p_mean_position") + m.group(1)
    return "p_" + test


def check_plot(svg_path, draws, highest, stdout, name):
    root = ET.parse(svg_path).getroot()  # raises on anything that is not XML
    check(root.tag == SVG + "svg", f"{name}: the root is no svg element")
    # Self-contained: nothing fetched or run from elsewhere.
    for e in root.iter():
        tag = e.tag.replace(SVG, "")
        check(tag not in ("image", "script", "foreignObject", "use"), f"{name}: a {tag} element")
        check(not any("href" in k for k in e.attrib), f"{name}: a link in {tag}")
        check("url(" not in " ".join(e.attrib.values()), f"{name}: a url() in {tag}")
    groups = {g.get("id"): g for g in root.iter(SVG + "g") if g.get("id")}
    for part in ("frequency", "positions", "overlap", "tests"):
        check(part in groups, f"{name}: no part {part}")
    if failures:
        return
    per_draw = len(draws[0])

    # Every number's count, as a bar in the bands of +-2 and +-3 standard deviations.
    counts = [0] * (highest + 1)
    for d in draws:
        for n in d:
            counts[n] += 1
    bars = titles(groups["frequency"], "rect", "bar")
    check(len(bars) == highest, f"{name}: {len(bars)} bars for {highest} numbers")
    for n, title in enumerate(bars, 1):
        check(title.startswith(f"number {n}: {counts[n]} times"), f"{name}: bar {n} says {title}")
    bands = {r.get("class"): r for r in groups["frequency"].iter(SVG + "rect")
             if r.get("class") in ("band2", "band3")}
    check(set(bands) == {"band2", "band3"}, f"{name}: the bands are missing")
    if len(bands) == 2:
        top = lambda r: float(r.get("y"))
        bottom = lambda r: float(r.get("y")) + float(r.get("height"))
        check(top(bands["band3"]) < top(bands["band2"]) and
              bottom(bands["band2"]) < bottom(bands["band3"]), f"{name}: 2 sigma outside 3 sigma")

    # Number by position: one cell per number and position, each with its count.
    cells = titles(groups["positions"], "rect", "cell")
    check(len(cells) == highest * per_draw, f"{name}: {len(cells)} cells")
    for j in range(per_draw):
        at = [0] * (highest + 1)
        for d in draws:
            at[d[j]] += 1
        for n in (1, highest // 2, highest):
            title = cells[j * highest + n - 1]
            check(f" number {n}: {at[n]} times" in title, f"{name}: cell {j + 1}/{n} says {title}")

    # The overlap of successive draws, observed beside expected, for 0 to per_draw shared.
    shared = [0] * (per_draw + 1)
    for a, b in zip(draws, draws[1:]):
        shared[len(set(a) & set(b))] += 1
    observed = titles(groups["overlap"], "rect", "observed")
    expected = titles(groups["overlap"], "rect", "expected")
    check(len(observed) == len(expected) == per_draw + 1, f"{name}: overlap bars")
    for m, title in enumerate(observed):
        check(title == f"{m} shared: {shared[m]} times", f"{name}: overlap {m} says {title}")

    # Every test of the report, its p as the report prints it, and the pass line.
    report = report_p(stdout)
    rows = [g for g in groups["tests"].iter(SVG + "g") if g.get("class") == "test"]
    expected_tests = {"frequency", "pairs", "overlap"} | {
        f"position {j} {t}" for j in range(1, per_draw + 1) for t in ("chi2", "mean")}
    seen = set()
    for row in rows:
        texts = {t.get("class"): t.text for t in row.iter(SVG + "text")}
        test, p = texts.get("name"), texts.get("p")
        seen.add(test)
        value = 0.0 if p == "<0.0001" else float(p)
        check(abs(value - report.get(p_key(test), -1)) < 1e-4 + 1e-9,
              f"{name}: {test} p={p} against the report's {report.get(p_key(test))}")
        check(texts.get("verdict") == ("pass" if value >= 0.001 else "FAIL"),
              f"{name}: {test} p={p} says {texts.get('verdict')}")
    check(seen == expected_tests, f"{name}: the table's tests {sorted(seen ^ expected_tests)}")
    check(any(e.get("class") == "pass-line" for e in groups["tests"].iter(SVG + "line")),
          f"{name}: no pass line")


with tempfile.TemporaryDirectory() as work:
    # Ideal random draws in two modes, read back from CSV.
    for mode, highest, drawn, per_draw, count in (("sel6in45", 45, 6, 7, 600),
                                                  ("sel5in90", 90, 5, 5, 400)):
        draws = ideal_draws(count, highest, per_draw, seed=highest)
        csv, svg = os.path.join(work, mode + ".csv"), os.path.join(work, mode + ".svg")
        write_csv(csv, mode, draws, drawn)
        run = draw("--read-csv", csv, "--fairness", "--plot", svg)
        check(run.returncode == 0, f"{mode}: exit {run.returncode}: {run.stderr}")
        if run.returncode == 0:
            check_plot(svg, draws, highest, run.stdout, mode)

    # A machine that always draws 1 first fails its tests, and the picture says so.
    draws = [[1] + d[1:] if 1 not in d[1:] else d for d in ideal_draws(300, 60, 5, seed=3)]
    csv, svg = os.path.join(work, "biased.csv"), os.path.join(work, "biased.svg")
    write_csv(csv, "sel5in60", draws, 5)
    run = draw("--read-csv", csv, "--fairness", "--plot", svg)
    check(run.returncode == 0, f"biased: exit {run.returncode}: {run.stderr}")
    if run.returncode == 0:
        check_plot(svg, draws, 60, run.stdout, "biased")
        check("FAIL" in open(svg).read() and "a test fails" in open(svg).read(),
              "biased: the picture shows no failed test")

    # Draws played, not read; and a picture asked for without the report it draws.
    svg = os.path.join(work, "played.svg")
    run = draw("--mode", "sel5in60", "--draws", "2", "--fairness", "--plot", svg)
    check(run.returncode == 0, f"played: exit {run.returncode}: {run.stderr}")
    if run.returncode == 0:
        root = ET.parse(svg).getroot()
        ids = {g.get("id") for g in root.iter(SVG + "g")}
        check({"frequency", "positions", "overlap", "tests"} <= ids, f"played: parts {ids}")
    run = draw("--mode", "sel5in60", "--plot", svg)
    check(run.returncode == 2 and "add --fairness" in run.stderr, f"no --fairness: {run.stderr}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
