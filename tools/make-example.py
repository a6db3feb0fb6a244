#!/usr/bin/env python3
"""Makes the example data set and the end-to-end test data from known latent
series, so that an estimate can be compared with the truth.

Each input file holds survey percentages: series that run over part of the
period, read at irregular dates a few times a year on realistic numbers of
cases, each following the latent Mood (some against it) plus sampling error
and house effects. The latent series are written beside the input, one line
per year, as the yearly mean of the monthly truth.

    python3 tools/make-example.py

writes examples/poll.txt and examples/poll-truth.csv (one Mood) and
tests/data/e2e/two-moods.txt and two-moods-truth.csv (two Moods). The output
depends only on the fixed seeds, so running it again gives the same files.
"""

import math
import os
import random

FIRST_YEAR = 1990
LAST_YEAR = 2019
MONTHS = (LAST_YEAR - FIRST_YEAR + 1) * 12
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def days_in_month(year, month):
    if month == 2:
        return 29 if year % 4 == 0 else 28
    return 30 if month in (4, 6, 9, 11) else 31


def latent(rng, cycle_years, cycle_size, phase):
    """A smooth monthly series: a slow cycle plus a persistent random walk."""
    values = []
    drift = 0.0
    for k in range(MONTHS):
        drift = 0.985 * drift + rng.gauss(0.0, 0.3)
        cycle = cycle_size * math.sin(2.0 * math.pi * k / (12.0 * cycle_years) + phase)
        values.append(cycle + drift)
    mean = sum(values) / len(values)
    sd = math.sqrt(sum((v - mean) ** 2 for v in values) / len(values))
    return [(v - mean) / sd for v in values]


def without(values, other):
    """`values` with its projection on `other` taken out, standardized."""
    dot = sum(a * b for a, b in zip(values, other))
    norm = sum(b * b for b in other)
    rest = [a - dot / norm * b for a, b in zip(values, other)]
    mean = sum(rest) / len(rest)
    sd = math.sqrt(sum((v - mean) ** 2 for v in rest) / len(rest))
    return [(v - mean) / sd for v in rest]


def yearly(values):
    return [sum(values[12 * y:12 * y + 12]) / 12.0 for y in range(LAST_YEAR - FIRST_YEAR + 1)]


def readings(rng, name, mean, loadings, moods):
    """One series: a span of years, one to five readings a year."""
    length = rng.randint(10, LAST_YEAR - FIRST_YEAR + 1)
    start = rng.randint(FIRST_YEAR, LAST_YEAR - length + 1)
    lines = []
    for year in range(start, start + length):
        dates = set()
        for _ in range(rng.randint(1, 5)):
            month = rng.randint(1, 12)
            dates.add((month, rng.randint(1, days_in_month(year, month))))
        for month, day in sorted(dates):
            k = (year - FIRST_YEAR) * 12 + month - 1
            cases = int(rng.uniform(600, 2600))
            expected = mean + sum(w * m[k] for w, m in zip(loadings, moods))
            p = min(max(expected, 2.0), 98.0) / 100.0
            sampling = 100.0 * math.sqrt(p * (1.0 - p) / cases)
            value = expected + rng.gauss(0.0, sampling) + rng.gauss(0.0, 0.8)
            value = min(max(value, 1.0), 99.0)
            lines.append(f"{name} {month}/{day}/{year} {value:.1f} {cases}")
    return lines


def write_input(path, lines):
    with open(path, "w") as out:
        out.write("varname date value ncases\n")
        out.write("\n".join(lines) + "\n")


def write_truth(path, heading, series):
    with open(path, "w") as out:
        out.write(heading + "\n")
        for i, values in enumerate(zip(*series)):
            out.write(f"{FIRST_YEAR + i}," + ",".join(f"{v:.4f}" for v in values) + "\n")


# The example: one policy Mood and twenty questions, four of them phrased so
# that they run against it.
ONE_MOOD = [
    ("spend_more_health", 62, 4.0), ("spend_more_education", 66, 3.5),
    ("spend_more_environment", 55, 4.5), ("gov_should_do_more", 48, 5.0),
    ("help_the_poor", 58, 3.0), ("national_health_plan", 52, 4.0),
    ("raise_minimum_wage", 70, 2.5), ("aid_to_cities", 35, 3.0),
    ("support_regulation", 44, 4.0), ("welfare_spending_up", 25, 3.5),
    ("childcare_support", 61, 3.0), ("job_training_more", 64, 2.5),
    ("mass_transit_more", 47, 3.0), ("gun_control_stricter", 57, 2.0),
    ("student_aid_more", 59, 3.5), ("urban_renewal", 39, 2.5),
    ("tax_cut_support", 54, -4.0), ("defense_spend_more", 38, -3.5),
    ("less_government", 45, -4.5), ("trust_big_business", 30, -2.0),
]

# Two Moods: a first one that most questions follow strongly, and a second,
# unrelated to it, that a smaller group follows.
TWO_MOODS = [
    ("spend_more_health", 62, (4.5, 0.0)), ("spend_more_education", 66, (4.0, 0.0)),
    ("spend_more_environment", 55, (5.0, 0.0)), ("gov_should_do_more", 48, (5.0, 0.0)),
    ("help_the_poor", 58, (4.0, 0.0)), ("national_health_plan", 52, (4.5, 0.0)),
    ("raise_minimum_wage", 70, (3.5, 0.0)), ("support_regulation", 44, (4.0, 0.0)),
    ("welfare_spending_up", 25, (3.5, 0.0)), ("tax_cut_support", 54, (-4.5, 0.0)),
    ("less_government", 45, (-4.5, 0.0)), ("student_aid_more", 59, (4.0, 0.0)),
    ("abortion_legal", 50, (0.0, 4.5)), ("same_sex_marriage", 40, (0.0, 5.0)),
    ("death_penalty_favor", 65, (0.0, -4.0)), ("marijuana_legal", 35, (0.0, 5.0)),
    ("school_prayer_favor", 55, (0.0, -4.0)), ("women_equal_role", 70, (0.0, 3.5)),
    ("immigration_increase", 30, (0.0, 4.0)), ("religion_important", 60, (0.0, -3.5)),
]


def make_one_mood():
    rng = random.Random(19901)
    mood = latent(rng, 11.0, 1.2, 0.3)
    lines = []
    for name, mean, loading in ONE_MOOD:
        lines += readings(rng, name, mean, (loading,), (mood,))
    write_input(os.path.join(ROOT, "examples", "poll.txt"), lines)
    write_truth(os.path.join(ROOT, "examples", "poll-truth.csv"), "Year,Mood", [yearly(mood)])


def make_two_moods():
    rng = random.Random(20202)
    first = latent(rng, 13.0, 1.2, 0.0)
    second = without(latent(rng, 7.0, 1.0, 1.5), first)
    lines = []
    for name, mean, loadings in TWO_MOODS:
        lines += readings(rng, name, mean, loadings, (first, second))
    folder = os.path.join(ROOT, "tests", "data", "e2e")
    os.makedirs(folder, exist_ok=True)
    write_input(os.path.join(folder, "two-moods.txt"), lines)
    write_truth(os.path.join(folder, "two-moods-truth.csv"), "Year,Mood1,Mood2",
                [yearly(first), yearly(second)])


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "examples"), exist_ok=True)
    make_one_mood()
    make_two_moods()
