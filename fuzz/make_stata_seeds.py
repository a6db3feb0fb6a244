#!/usr/bin/python3
"""Writes the small binary-header Stata seeds under corpus/stata/.

The test fixtures (tests/data/stata) cover releases 114 and 117 to 119; these
add releases 111, 113 and 115 in both byte orders: columns varname (str8),
date (long), value (float), n (int) and topic (byte), three records.
"""

import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "stata")

COLUMNS = [(8, "varname"), (253, "date"), (254, "value"), (252, "n"), (251, "topic")]
RECORDS = [("approve", 14610, 51.25, 1000, 1), ("approve", 14700, 48.5, 0, 2),
           ("trust", -365, 37.75, 850, 3)]


def seed(release, big):
    o = ">" if big else "<"
    k = len(COLUMNS)
    fmt_width = 49 if release >= 114 else 12
    b = bytes([release, 1 if big else 2, 1, 0]) + struct.pack(o + "Hi", k, len(RECORDS))
    b += bytes(81 + 18)
    b += bytes(t for t, _ in COLUMNS)
    b += b"".join(name.encode().ljust(33, b"\0") for _, name in COLUMNS)
    b += bytes(2 * (k + 1) + k * (fmt_width + 33 + 81))
    b += bytes(5)  # the expansion fields' end
    for label, date, value, n, topic in RECORDS:
        b += label.encode().ljust(8, b"\0") + struct.pack(o + "ifhb", date, value, n, topic)
    return b


for release in (111, 113, 115):
    for big in (False, True):
        name = "v%d-%s.dta" % (release, "msf" if big else "lsf")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(seed(release, big))
