#!/usr/bin/env python3
"""Writes the text input files for timing whole runs (reading to csv).

    tools/make-bench-inputs.py [folder]      (default: build/bench-inputs)

  bench-a.txt  300 series over 50 years monthly (1970-2019): run with 'm'
  bench-b.txt  80 series daily over 8 years (2010-2017, 2,922 days): run with 'd'
  bench-c.txt  2,000 series yearly over 60 years (1960-2019): run with 'a'
  bench-d.txt  500,000 records: 250 series, several readings a month over
               20 years (2000-2019): run with 'm'
  bench-e.txt  about 1.9 MB of many labels: 40 series read on 150 days each
               and 61,000 labels read once, over 28 years (2000-2027): run
               with 'd' (the memory of a run grows with the series kept, not
               with the labels)

Each series reads in 5 to 30% of the periods (a, b, c), as a level plus a
shared trend (a quarter of the series run against it) plus noise; a, b and c
hold one record per reading. The files are the same on every run of the
script (a fixed seed per file). The benchmark program in bench/ builds its
period matrices in the same way without going through files.
"""

import datetime
import math
import os
import random
import sys


def trend(rng, nperiods):
    walk, out = 0.0, [0.0] * (nperiods + 1)
    for t in range(1, nperiods + 1):
        walk = 0.98 * walk + (rng.random() - 0.5)
        out[t] = 8.0 * math.sin(6.2832 * t / nperiods) + 2.0 * walk
    return out


def write_series(path, nperiods, nvar, skew, seed, date_of):
    """One record per reading; returns the pairs of readings per direction."""
    rng = random.Random(seed)
    tr = trend(rng, nperiods)
    pairs = 0
    with open(path, "w") as f:
        f.write("varname date value ncases\n")
        for v in range(1, nvar + 1):
            rate = 0.30 - 0.25 * rng.random() ** skew
            level = 20.0 + 60.0 * rng.random()
            direction = -1.0 if rng.random() < 0.25 else 1.0
            periods = [t for t in range(1, nperiods + 1) if rng.random() < rate]
            if len(periods) < 2:
                periods = [1, nperiods]
            for t in periods:
                value = level + direction * tr[t] + 3.0 * rng.random()
                f.write(f"s{v:04d} {date_of(t)} {value:.3f} {rng.randint(500, 2000)}\n")
            pairs += len(periods) * (len(periods) - 1) // 2
    return pairs


def monthly(t):
    year, month = 1970 + (t - 1) // 12, (t - 1) % 12 + 1
    return f"{month}/15/{year}"


def daily(t):
    # Days from 1 January 2010; every fourth year a leap year, as in 2012, 2016.
    year, day = 2010, t
    while True:
        length = 366 if year % 4 == 0 else 365
        if day <= length:
            break
        day -= length
        year += 1
    months = [31, 29 if year % 4 == 0 else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    month = 1
    while day > months[month - 1]:
        day -= months[month - 1]
        month += 1
    return f"{month}/{day}/{year}"


def yearly(t):
    return f"7/1/{1959 + t}"


def write_records(path, nrecords, nvar, years, seed):
    """Many records per series and month, in no particular order."""
    rng = random.Random(seed)
    levels = [20.0 + 60.0 * rng.random() for _ in range(nvar)]
    with open(path, "w") as f:
        f.write("varname date value ncases\n")
        for _ in range(nrecords):
            v = rng.randrange(nvar)
            year = 2000 + rng.randrange(years)
            month = rng.randint(1, 12)
            day = rng.randint(1, 28)
            value = levels[v] + 5.0 * math.sin((year - 2000) * 12 + month) + 3.0 * rng.random()
            f.write(f"r{v + 1:03d} {month}/{day}/{year} {value:.3f} {rng.randint(500, 2000)}\n")


def write_many_labels(path, seed):
    """A few real series and a great many labels read once, such as typing
    slips or one-off questions, over a long daily window."""
    rng = random.Random(seed)
    first = datetime.date(2000, 1, 1)
    ndays = (datetime.date(2027, 12, 31) - first).days + 1

    def date_of(d):
        day = first + datetime.timedelta(days=d)
        return f"{day.month}/{day.day}/{day.year}"

    with open(path, "w") as f:
        f.write("varname date value ncases\n")
        for v in range(40):
            level = 20.0 + 60.0 * rng.random()
            for d in sorted(rng.sample(range(ndays), 150)):
                value = level + 8.0 * math.sin(6.2832 * d / ndays) + 3.0 * rng.random()
                f.write(f"q{v + 1:02d} {date_of(d)} {value:.3f} {rng.randint(500, 2000)}\n")
        for k in range(61000):
            value = 20.0 + 60.0 * rng.random()
            f.write(f"x{k:05d} {date_of(rng.randrange(ndays))} {value:.3f} {rng.randint(500, 2000)}\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build/bench-inputs"
    os.makedirs(folder, exist_ok=True)
    for name, nperiods, nvar, skew, seed, date_of in [
        ("bench-a.txt", 600, 300, 3.3, 1, monthly),
        ("bench-b.txt", 2922, 80, 1.4, 2, daily),
        ("bench-c.txt", 60, 2000, 1.0, 3, yearly),
    ]:
        path = os.path.join(folder, name)
        pairs = write_series(path, nperiods, nvar, skew, seed, date_of)
        print(f"{path}: {pairs} pairs of readings per direction")
    path = os.path.join(folder, "bench-d.txt")
    write_records(path, 500_000, 250, 20, 4)
    print(f"{path}: 500000 records")
    path = os.path.join(folder, "bench-e.txt")
    write_many_labels(path, 5)
    print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
