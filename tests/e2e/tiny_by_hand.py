#!/usr/bin/env python3
"""The tiny run of the end-to-end test, worked out by hand from the method's
description: two series over three years, one dimension, no smoothing.

    python3 tests/e2e/tiny_by_hand.py

prints every step and then the expected log and csv, which
tests/e2e/estimation_run_test.cpp holds. Python's floats are IEEE doubles, as
the program's are; `single` rounds to IEEE single precision where the method
works in it.

The input (annual periods, 2001 to 2003, both dates accepted):

    econ  2001: 40 (1000 cases)   2002: 48 (1000) and 54 (500)   2003: 60 (1000)
    trust 2001: 55 (800)          2002: 62 (800)                 2003: 64 (1200)
"""

import math
import struct


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def say(*args):
    print("#", *args)


# Aggregation: one case-weighted mean per year and series; the products
# value * cases are single precision (exact here), the sums double.
econ = [40.0, (single(48.0 * 1000) + single(54.0 * 500)) / (1000 + 500), 60.0]
trust = [55.0, 62.0, 64.0]
say("period table: econ", econ, "trust", trust)  # econ 2002: 75000 / 1500 = 50
X = [econ, trust]
n_periods, n_series = 3, 2

# Every series on the scale 100 + 10 standard scores: its mean rounded to
# single precision, its population standard deviation (divisor n) in double.
av, sd = [], []
for x in X:
    mean = sum(x) / len(x)
    av.append(single(mean))
    m = sum(x) / len(x)
    sd.append(math.sqrt(sum((v - m) ** 2 for v in x) / len(x)))
say("means", av, "standard deviations", sd)  # 50 and 181/3; sqrt(200/3) and sqrt(134/9)
Z = [[100.0 + (10.0 * (v - av[s])) / sd[s] for v in X[s]] for s in range(n_series)]
say("rescaled", Z)

# One iteration: weights 1, both series taken as running with the Mood.
w = [1.0, 1.0]


def estimate(t, refs, row):
    """Period t from the reference periods: the mean over them of the
    weighted mean ratio of the series at t to the series at the reference,
    times the reference's estimate. The weight sum is single precision."""
    total, m = 0.0, 0
    for j in refs:
        s, ws = 0.0, 0.0
        for v in range(n_series):
            s += (w[v] * (Z[v][t] / Z[v][j])) * row[j]
            ws = single(ws + w[v])
        total += s / ws
        m += 1
    return total / m


F = [100.0, 0.0, 0.0]  # forward, from period 1 = 100
F[1] = estimate(1, [0], F)
F[2] = estimate(2, [0, 1], F)
B = [0.0, 0.0, F[2]]  # backward, from the forward estimate of the last period
B[1] = estimate(1, [2], B)
B[0] = estimate(0, [1, 2], B)
mood = [(F[t] + B[t]) / 2.0 for t in range(n_periods)]
say("forward", F, "backward", B, "Mood", mood)


def pearson(xs, ys):
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    sxx = syy = sxy = 0.0
    for x, y in zip(xs, ys):
        sxx += (x - mx) ** 2
        syy += (y - my) ** 2
        sxy += (x - mx) * (y - my)
    return sxy / math.sqrt(sxx * syy)


corr = [pearson(Z[v], mood) for v in range(n_series)]
say("correlations with the Mood", corr)

# Each series reads in all 3 periods: a share of 1. Series with 3 readings or
# fewer never count in the convergence measure, so it is 0 and the first
# iteration is the last; 0 < 0.001 counts as converged.
evalue = sum(1.0 * c * c for c in corr)
totalvar = 2.0
valid = [c * c for c in corr]
wtmean = sum(av[v] * valid[v] for v in range(n_series)) / sum(valid)
wtstd = sum(sd[v] * valid[v] for v in range(n_series)) / sum(valid)
fb = pearson(F, B)
say("eigenvalue", evalue, "scale", wtmean, wtstd, "reliability", fb)

# Converged: the Mood goes to the scale of the series.
mean = sum(mood) / n_periods
sd_mood = math.sqrt(sum(v * v for v in mood) / n_periods - mean * mean)
final = [(v - mean) * wtstd / sd_mood + wtmean for v in mood]
loading = [single(c) for c in corr]
say("final Mood", final, "loadings", loading)

# The log, as the report lays it out.
log = "Estimation Report for File: tiny.txt\n\n"
log += "\nCase Selection Criterion: none\n"
log += "7 records after date scan\n"
log += "\nPeriod 2001 to 2003 Time Points: 3\n"
log += "\nNumber of Series: 2\n"
log += "\nExponential Smoothing: Off"
log += " \n\nIteration History: Dimension  1\n"
log += "\n" + " " * 40 + "Forward" + " " * 6 + "Backward\n"
log += "Iter Converge    Crit    Reliability    Smoothing    Smoothing\n"
log += "-" * 73 + "\n"
log += "%-5d   %-11.5f%-11.3f%-11.3f%-11.3f%-11.3f\n" % (
    1, single(0.0), single(0.001), single(fb), 1.0, 1.0)
log += "\n\nLoadings and descriptive variable information\n\n"
log += " " * 24 + "Dim 1   Dim 2\n"
log += "No.  Variable    Cases    Loading Loading        Mean Std Deviation\n"
log += "-" * 60 + "\n"
labels = ["econ", "trust"]
# Ranked by cases * loading in single precision, largest first.
order = sorted(range(n_series), key=lambda v: -single(3.0 * loading[v]))
for v in order:
    log += "%-3d %s %s%-5d%-9.3f%-9.3f%-9.3f%-12.3f\n" % (
        v + 1, labels[v], " " * (15 - len(labels[v])), 3, loading[v], 0.0, av[v], sd[v])
log += "\n\nScale Metric Information:\n" + "-" * 25 + "\n"
log += "Mean:          %-6.2f\n" % wtmean
log += "Std Deviation: %-6.2f\n\n" % wtstd
log += "\n\nVariance Accounting for Dimension 1\n" + "-" * 20 + "\n"
log += "Eigenvalue Estimate       %-6.2f\n" % evalue
log += "of maximum possible       %-6.2f\n" % totalvar
log += "Variance Explained:      %-6.2f%%\n" % (100 * evalue / totalvar)

csv = "Year,Mood\n"
for t in range(n_periods):
    csv += "%d, %8s\n" % (2001 + t, "%.5g" % final[t])

print("---- tiny.log")
print(log, end="")
print("---- tiny.csv")
print(csv, end="")
