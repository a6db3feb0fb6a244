#!/usr/bin/env python3
"""How wide the bootstrap bands are, and how often they hold the truth.

For the example data and two data sets generated here from a known latent
series, runs zlevo64 (annual periods, all dates, one dimension, smoothing
on) with --bootstrap for each resampling scheme, and prints per data set and
scheme the mean band width and the share of years whose truth lies inside
the band. The truth is first put on the Mood's scale by least squares (the
line a + b * truth closest to the full-sample Mood), since a Mood's level,
spread and sign are the method's own.

    tools/band-coverage.py [--program build/release/zlevo64]
                           [--replicates 1000] [--level 95] [--threads 0]

The generated sets use the generator of tools/make-example.py (sampling
error from each reading's case count plus a house effect of 0.8 points that
no case count explains), with their own seeds and questions:

  many-series  40 questions, each over 10 to 30 years
  few-series   8 questions, each over 10 to 30 years
"""

import argparse
import csv
import math
import os
import random
import runpy
import subprocess
import tempfile
import types

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def example_generator():
    """tools/make-example.py as a module (its name is no module name)."""
    names = runpy.run_path(os.path.join(ROOT, "tools", "make-example.py"))
    return types.SimpleNamespace(**names)


def generate(folder, name, questions, seed):
    """A data set of `questions` questions on one latent series; returns the
    input file and its truth by year."""
    gen = example_generator()
    rng = random.Random(seed)
    mood = gen.latent(rng, 11.0, 1.2, 0.3)
    lines = []
    for q in range(questions):
        mean = rng.uniform(30.0, 70.0)
        loading = rng.uniform(2.0, 5.0) * (-1.0 if q % 5 == 4 else 1.0)
        lines += gen.readings(rng, f"q{q:02d}", mean, (loading,), (mood,))
    path = os.path.join(folder, name + ".txt")
    gen.write_input(path, lines)
    return path, dict(zip(range(gen.FIRST_YEAR, gen.LAST_YEAR + 1), gen.yearly(mood)))


def example(folder):
    path = os.path.join(folder, "poll.txt")
    with open(os.path.join(ROOT, "examples", "poll.txt")) as src, open(path, "w") as dst:
        dst.write(src.read())
    with open(os.path.join(ROOT, "examples", "poll-truth.csv")) as f:
        truth = {int(row["Year"]): float(row["Mood"]) for row in csv.DictReader(f)}
    return path, truth


def run_bands(program, path, scheme, replicates, level, threads):
    """The bands file's rows: (year, Mood, lower, upper)."""
    folder, name = os.path.split(path)
    root = os.path.splitext(name)[0] + "-" + scheme
    args = [program, name, "-q", "-a", "a", "-f", "earliest", "-t", "latest", "-n", "1",
            "--smoothing", "on", "-o", root, "--overwrite", "--bootstrap", str(replicates),
            "--resample", scheme, "--level", str(level)]
    if threads > 0:
        args += ["--threads", str(threads)]
    subprocess.run(args, cwd=folder, check=True, stdout=subprocess.DEVNULL,
                   stdin=subprocess.DEVNULL)
    with open(os.path.join(folder, root + "-bands.csv")) as f:
        rows = list(csv.reader(f))[1:]
    return [(int(r[0]), float(r[1]), float(r[2]), float(r[3])) for r in rows]


def on_moods_scale(truth, mood):
    """a + b * truth with a, b from the least-squares line of the Mood on
    the truth."""
    n = len(truth)
    mt, mm = sum(truth) / n, sum(mood) / n
    sxy = sum((t - mt) * (m - mm) for t, m in zip(truth, mood))
    sxx = sum((t - mt) ** 2 for t in truth)
    b = sxy / sxx
    return [mm + b * (t - mt) for t in truth]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "release", "zlevo64"))
    parser.add_argument("--replicates", type=int, default=1000)
    parser.add_argument("--level", type=float, default=95)
    parser.add_argument("--threads", type=int, default=0)
    options = parser.parse_args()
    program = os.path.abspath(options.program)

    with tempfile.TemporaryDirectory() as folder:
        sets = [("example", *example(folder)),
                ("many-series", *generate(folder, "many-series", 40, 31415)),
                ("few-series", *generate(folder, "few-series", 8, 27182))]
        print(f"{options.replicates} replicates, {options.level:g}% bands, annual, one dimension,"
              " smoothing on")
        print(f"{'data set':<12} {'scheme':<9} {'years':>5} {'corr':>6} {'mean width':>10}"
              f" {'truth inside':>12}")
        for name, path, truth in sets:
            for scheme in ("series", "readings"):
                rows = run_bands(program, path, scheme, options.replicates, options.level,
                                 options.threads)
                # The years the data reach; the truth of each.
                known = [truth[r[0]] for r in rows]
                mood = [r[1] for r in rows]
                mapped = on_moods_scale(known, mood)
                inside = sum(1 for (_, _, lo, hi), t in zip(rows, mapped) if lo <= t <= hi)
                width = sum(hi - lo for _, _, lo, hi in rows) / len(rows)
                mt, mm = sum(known) / len(known), sum(mood) / len(mood)
                corr = (sum((t - mt) * (m - mm) for t, m in zip(known, mood)) /
                        math.sqrt(sum((t - mt) ** 2 for t in known) *
                                  sum((m - mm) ** 2 for m in mood)))
                print(f"{name:<12} {scheme:<9} {len(rows):>5} {corr:>6.3f} {width:>10.3f}"
                      f" {inside:>5}/{len(rows):<3} {100.0 * inside / len(rows):>3.0f}%")


if __name__ == "__main__":
    main()
