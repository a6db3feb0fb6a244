#!/usr/bin/python3
"""Writes the Stata file that the case-selection tests read.

Ten cases in file order; case 7's topic is a Stata missing value. The tests
lay the records out in another order (by series and date) to check that a
record is decided by the case it was read from.
"""
import os

import numpy as np
import pandas as pd

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "selection")

# varname, serial day, topic, subtopic
CASES = [
    ("a", 30000, 1, 1), ("a", 30100, 1, 3), ("b", 30200, 1, 6),
    ("b", 30300, 2, 2), ("a", 30400, 2, 4), ("c", 30500, 3, 1),
    ("c", 30600, None, 2), ("b", 30700, 1, 2), ("a", 30050, 0, 5),
    ("c", 30800, 2, 7),
]


def main():
    frame = pd.DataFrame({
        "varname": [c[0] for c in CASES],
        # Stata days count from 1 January 1960, serial day 21916.
        "date": np.array([c[1] - 21916 for c in CASES], dtype=np.int32),
        "value": np.array([50 + i for i in range(1, 11)], dtype=np.float32),
        "n": np.array([1000] * 10, dtype=np.int16),
        "topic": np.array([np.nan if c[2] is None else c[2] for c in CASES], dtype=np.float64),
        "subtopic": np.array([c[3] for c in CASES], dtype=np.int8),
    })
    os.makedirs(OUT, exist_ok=True)
    frame.to_stata(os.path.join(OUT, "topics.dta"), write_index=False, version=118)


if __name__ == "__main__":
    main()
