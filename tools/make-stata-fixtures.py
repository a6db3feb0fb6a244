#!/usr/bin/python3
"""Writes the Stata test files under tests/data/stata/.

The files come from two independent writers, pandas (DataFrame.to_stata, in
releases 114, 117, 118 and 119, both byte orders) and the readstat command
(a csv converted to .dta). Beside each set of files goes <set>.csv: the
values that pandas reads back from them, one line per record, an empty field
for a missing value. The tests compare the decoded records with these, so
they need neither pandas nor readstat.

pandas writes the same bytes on every run (the time stamp is fixed);
readstat.dta carries the time of its conversion, so it differs each time.

Needs Debian's python3-pandas and readstat:
    apt-get install -y python3-pandas readstat
    /usr/bin/python3 tools/make-stata-fixtures.py
"""

import datetime
import json
import math
import os
import subprocess
import sys
import tempfile

import numpy as np
import pandas as pd

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "stata")
STAMP = datetime.datetime(2024, 3, 1, 9, 30)
NAN = float("nan")


def records_frame():
    # Capitalised names, a double value with a missing reading, an int count.
    return pd.DataFrame({
        "VarName": ["approve", "approve", "approve", "economy", "economy", "economy", "trust"],
        "Date": np.array([14610, 14700, 14800, 14610, 14650, -365, 0], dtype=np.int32),
        "Value": np.array([51.25, 48.5, NAN, 60.125, 1.0 / 3.0, 42.0, 37.75], dtype=np.float64),
        "N": np.array([1000, 0, 850, 1200, 990, 700, 1500], dtype=np.int16),
        "topic": np.array([1, 1, 1, 2, 2, 3, 1], dtype=np.int8),
        "subtopic": np.array([1, 2, 3, 1, 5, 2, 4], dtype=np.int16),
    })


def missing_frame():
    # A float value, a float count with a missing entry and a 12.7, a missing
    # date, and a condition column with a missing entry.
    return pd.DataFrame({
        "varname": ["a", "a", "b", "b", "c"],
        "date": np.array([100.0, NAN, 300.0, 400.0, 500.0], dtype=np.float64),
        "value": np.array([1.5, 2.5, 3.5, NAN, 5.5], dtype=np.float32),
        "n": np.array([10.0, 20.0, NAN, 12.7, 0.0], dtype=np.float64),
        "topic": np.array([1.0, 2.0, NAN, 1.0, 2.0], dtype=np.float64),
    })


def textdate_frame():
    return pd.DataFrame({
        "varname": ["x", "x", "y", "y"],
        "date": ["3/15/1999", "12-1-2003", "1/1/1960", "2/29/2000"],
        "value": np.array([1.0, 2.0, 3.0, 4.0], dtype=np.float32),
        "ncases": np.array([100, 200, 300, 400], dtype=np.int32),
    })


def wide_frame():
    # A text column exactly 253 bytes wide: the tagged layout must keep it text.
    long_label = "w" * 253
    return pd.DataFrame({
        "varname": [long_label, "short"],
        "date": np.array([1, 2], dtype=np.int16),
        "index": np.array([7.0, 8.0], dtype=np.float64),
        "n": np.array([5, 6], dtype=np.int8),
    })


def strl_frame():
    # A long-text (strL) column beside the four roles.
    return pd.DataFrame({
        "varname": ["s", "s", "t"],
        "date": np.array([10, 20, 30], dtype=np.int32),
        "value": np.array([1.0, 2.0, 3.0], dtype=np.float64),
        "n": np.array([1, 2, 3], dtype=np.int16),
        "note": ["first", "second " * 10, ""],
    })


def dates_frame(unit):
    """A datetime date column, written in Stata's unit `unit` (%tc, %tw, ...).

    Dates before 1960 (negative counts), a missing date, and for %tc times
    just before and after midnight. Late December is avoided: pandas puts
    its days in a 53rd week, which Stata's weeks do not have."""
    if unit == "tc":
        stamps = ["2000-01-01 23:59:59.999", "2000-01-02 00:00:00", "1959-12-31 23:00",
                  "1960-01-01 00:00", "1931-07-04 12:00", None, "2024-02-29 08:15:30"]
    else:
        stamps = ["2000-01-01", "2003-08-17", "1959-12-31", "1960-01-01", "1931-07-04", None,
                  "2024-02-29"]
    return pd.DataFrame({
        "varname": ["a", "a", "a", "b", "b", "b", "c"],
        "date": pd.to_datetime(stamps),
        "value": np.array([1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5], dtype=np.float64),
        "n": np.array([10, 20, 30, 40, 50, 60, 70], dtype=np.int16),
    })


def encoded_frame():
    # Series names stored as numbers with value labels (a Categorical), and a
    # second labelled column after the roles whose table must not be taken.
    return pd.DataFrame({
        "varname": pd.Categorical(["approve", "approve", "economy", "trust", "economy"]),
        "date": np.array([14610, 14700, 14610, 14650, 14800], dtype=np.int32),
        "value": np.array([51.25, 48.5, 60.125, 37.75, 1.0 / 3.0], dtype=np.float64),
        "n": np.array([1000, 0, 1200, 990, 700], dtype=np.int16),
        "topic": pd.Categorical(["z", "y", "x", "w", "v"]),
    })


def partlabel_frame():
    # A labelled number column whose value 3 has no label.
    return pd.DataFrame({
        "varname": np.array([1, 2, 3, 1], dtype=np.int8),
        "date": np.array([100, 200, 300, 400], dtype=np.int16),
        "value": np.array([1.5, 2.5, 3.5, 4.5], dtype=np.float32),
        "n": np.array([10, 20, 30, 40], dtype=np.int16),
    })


PARTLABELS = {"varname": {1: "approve", 2: "economy"}}


def write_pandas(name, frame, versions, orders=("<", ">"), strl=None, dates=None, labels=None):
    for version in versions:
        for order in orders:
            suffix = "lsf" if order == "<" else "msf"
            path = os.path.join(OUT, f"{name}-v{version}-{suffix}.dta")
            extra = {"value_labels": labels} if labels else {}
            frame.to_stata(path, write_index=False, version=version, byteorder=order,
                           time_stamp=STAMP, data_label="fixture", convert_strl=strl,
                           convert_dates=dates, **extra)


def write_readstat(name, frame):
    """Converts a csv to .dta with the readstat command (its own writer)."""
    variables = []
    for column, dtype in frame.dtypes.items():
        if dtype == object:
            variables.append({"type": "STRING", "name": column})
        else:
            variables.append({"type": "NUMERIC", "name": column})
    with tempfile.TemporaryDirectory() as tmp:
        csv = os.path.join(tmp, "in.csv")
        meta = os.path.join(tmp, "meta.json")
        frame.to_csv(csv, index=False, na_rep="")
        with open(meta, "w") as f:
            json.dump({"type": "CSV", "separator": ",", "variables": variables}, f)
        path = os.path.join(OUT, f"{name}.dta")
        if os.path.exists(path):
            os.remove(path)
        subprocess.run(["readstat", csv, meta, path], check=True, capture_output=True)
    return path


def number_text(x):
    if isinstance(x, str):
        return x
    if x is None or x is pd.NaT or (isinstance(x, float) and math.isnan(x)):
        return ""
    if isinstance(x, datetime.datetime):
        return x.strftime("%Y-%m-%d")  # the day a Stata date lands on
    if isinstance(x, (np.floating, float)):
        return repr(float(x))
    return str(int(x))


def read_back(path, dates=False, labelled=False):
    # Value-labelled columns come back as their labels; every other column as stored.
    return pd.read_stata(path, convert_dates=dates, convert_categoricals=labelled,
                         convert_missing=False, preserve_dtypes=True)


def write_expected(name, path, dates=False, labelled=False):
    """What pandas reads back from `path`, as <name>.csv; with `dates`, the
    date columns as the calendar day pandas makes of them (year-month-day)."""
    frame = read_back(path, dates, labelled)
    lines = [",".join(frame.columns)]
    for row in frame.itertuples(index=False):
        lines.append(",".join(number_text(x) for x in row))
    with open(os.path.join(OUT, f"{name}.csv"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    all_versions = (114, 117, 118, 119)
    sets = [
        ("records", records_frame(), all_versions),
        ("missing", missing_frame(), all_versions),
        ("textdate", textdate_frame(), (114, 118)),
        ("wide", wide_frame(), (117, 118)),
    ]
    strl = {"strl": ["note"], "strllabel": ["varname", "note"], "strltextdate": ["varname", "date"]}
    tagged = (117, 118, 119)
    sets += [("strl", strl_frame(), tagged), ("strllabel", strl_frame(), tagged),
             ("strltextdate", textdate_frame(), tagged)]
    labelled = {"encoded": None, "partlabel": PARTLABELS}
    sets += [("encoded", encoded_frame(), (114, 117, 118)),
             ("partlabel", partlabel_frame(), (114, 118))]
    # Dates in Stata's other units: pandas writes a datetime column as %tc
    # unless told another unit.
    units = {f"dates-{u}": u for u in ("tc", "tw", "tm", "tq", "th", "ty")}
    sets += [(name, dates_frame(u), all_versions if u == "tc" else (118,))
             for name, u in units.items()]
    for name, frame, versions in sets:
        # pandas writes long texts wrongly in big-endian files; those stay little-endian.
        orders = ("<",) if name in strl or name in units and units[name] != "tc" else ("<", ">")
        unit = units.get(name)
        dates = {"date": unit} if unit and unit != "tc" else None
        write_pandas(name, frame, versions, orders, strl=strl.get(name), dates=dates,
                     labels=labelled.get(name))
        reference_path = os.path.join(OUT, f"{name}-v{versions[-1]}-lsf.dta")
        write_expected(name, reference_path, dates=unit is not None, labelled=name in labelled)
        # Every version and byte order must read back alike.
        reference = read_back(reference_path, labelled=name in labelled)
        for version in versions:
            for suffix in ("lsf", "msf")[:len(orders)]:
                other = read_back(os.path.join(OUT, f"{name}-v{version}-{suffix}.dta"),
                                  labelled=name in labelled)
                if not other.equals(reference):
                    sys.exit(f"{name} v{version} {suffix} reads back differently")
    # A release-117 data label holding '>' (its length byte says where it ends).
    records_frame().to_stata(os.path.join(OUT, "label-v117-lsf.dta"), write_index=False,
                             version=117, time_stamp=STAMP, data_label="share > 50%")
    path = write_readstat("readstat", missing_frame().astype({"value": np.float64}))
    write_expected("readstat", path)


if __name__ == "__main__":
    main()
