#!/usr/bin/python3
"""Writes tests/data/panel/countries.csv, the panel tests' input.

Three countries whose readings differ in coverage, in file order mixed:
- Austria: six series read from 1990 to 2009;
- Belgium: five series read from 2000 to 2019, its first row a series
  (trust) that comes late among Austria's, so a run on its rows alone
  orders its series otherwise than the whole file does;
- Chile: one series read in 2005 only, nothing to estimate.
One row has no country. The topic column (1 or 2) is there to select by.
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "panel")

rng = random.Random(13)


def latent(country, year):
    if country == "Austria":
        return 50 + 8 * math.sin(year / 3.0)
    return 55 + 6 * math.cos(year / 4.0)


def rows_of(country, series, first, last):
    rows = []
    for label, direction in series:
        level = rng.uniform(30, 70)
        for year in range(first, last + 1):
            if rng.random() < 0.25:
                continue
            month, day = rng.randint(1, 12), rng.randint(1, 28)
            value = level + direction * (latent(country, year) - 50) + rng.uniform(-2, 2)
            rows.append((country, label, f"{month}/{day}/{year}", round(value, 2),
                         rng.choice([600, 800, 1000, 1200]), 1 + (year % 2)))
    return rows


def main():
    austria = rows_of("Austria", [("approve", 1), ("economy", 1), ("health", -1),
                                  ("schools", 1), ("taxes", -1), ("trust", 1)], 1990, 2009)
    belgium = rows_of("Belgium", [("trust", 1), ("approve", 1), ("economy", -1),
                                  ("housing", 1), ("taxes", 1)], 2000, 2019)
    chile = [("Chile", "approve", "3/1/2005", 51.0, 1000, 2),
             ("Chile", "approve", "9/1/2005", 53.5, 1000, 2)]
    nobody = [("", "approve", "6/1/2001", 49.0, 1000, 1)]
    # Mixed as files from many sources are: Austria's first rows, then
    # Belgium's and Austria's in turn.
    rows = austria[:5] + [r for pair in zip(belgium, austria[5:]) for r in pair]
    rows += austria[5 + len(belgium):] + belgium[len(austria) - 5:] + chile + nobody
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "countries.csv"), "w") as f:
        f.write("country,variable,date,value,n,topic\n")
        for r in rows:
            f.write(",".join(str(x) for x in r) + "\n")


if __name__ == "__main__":
    main()
