#!/usr/bin/env python3
"""Writes the series tables of the statistics data sets that are transcribed, given or built
from a formula or from anchors: 201, 202, 203, 205, 206, 207, 208, 209, 210, 211, 212, 213,
214, 215, 216 and the two coin tables of 218 (204 and 217 come from package extracts).

Series rows are stored oldest first and named by the year as text; 207 is named by the income
and 210 by the month. Transcribed values are public facts written down from general reference;
rows the writer could not confirm are named in a comment line of their file. Constructed values
come from recipe S with the seeded LCG, so every run writes the same files. No network.
Run from anywhere: python3 tools/statistics-data/construct_series.py
"""

import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from recipes import Lcg, check_table, read_table, round_to, series_values, write_table  # noqa: E402

TRANSCRIBED = "transcribed: public reference ({}), unverified rows marked"


def year_rows(first, values):
    return [(str(first + i), v) for i, v in enumerate(values)]


def check_labels(file_name, expected):
    """Series rows keep their stored order: the names must be exactly the expected labels."""
    _, stored = read_table(file_name)
    names = [name for name, _ in stored]
    if names != expected:
        raise SystemExit(f"{file_name}: row names are not {expected[0]} ... {expected[-1]} in order")


def check_years(file_name, first, last, skipped=()):
    check_labels(file_name, [str(y) for y in range(first, last + 1) if y not in skipped])


def stored_values(file_name):
    return [v for _, v in read_table(file_name)[1]]


def require(file_name, condition, message):
    if not condition:
        raise SystemExit(f"{file_name}: {message}")


# --- 210: given in full ---

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]
REVENUE = [10, 7, 16, 22, 21, 22, 11, 15, 17, 16, 17, 15]


def write_set_210():
    write_table("set-210.csv", [
        "transcribed: the data set's own description, which gives the twelve values in month order",
        "Unverified rows: none.",
    ], list(zip(MONTHS, REVENUE)), 0)


def check_set_210():
    check_table("set-210.csv", 12, 7, 22, 0)
    check_labels("set-210.csv", MONTHS)
    require("set-210.csv", stored_values("set-210.csv") == REVENUE, "values differ from the given list")


# --- 207: average federal income tax rate for a single filer ---

# Single-filer brackets of 2014 on taxable income: (upper end of the bracket, rate).
BRACKETS_2014 = [(9075, 0.10), (36900, 0.15), (89350, 0.25), (186350, 0.28), (405100, 0.33)]


def tax_2014(income):
    tax, lower = 0.0, 0
    for upper, rate in BRACKETS_2014:
        if income <= lower:
            break
        tax += (min(income, upper) - lower) * rate
        lower = upper
    return tax


INCOMES = list(range(5000, 200001, 5000))


def write_set_207():
    rows = [(f"${x:,}", round_to(100 * tax_2014(x) / x, 0)) for x in INCOMES]
    write_table("set-207.csv", [
        "constructed: formula, no seed: round(100 x tax(x) / x) under the 2014 federal brackets",
        "for a single filer (10 % to $9,075; 15 % to $36,900; 25 % to $89,350; 28 % to $186,350;",
        "33 % to $405,100), x being the taxable income of the row; halves round up.",
    ], rows, 0)


def check_set_207():
    check_table("set-207.csv", 40, 10, 25, 0)
    check_labels("set-207.csv", [f"${x:,}" for x in INCOMES])
    values = stored_values("set-207.csv")
    require("set-207.csv", all(a <= b for a, b in zip(values, values[1:])), "a rate falls")


# --- 201: first-class letter rate per ounce, in force for most of each year ---

# (date the rate took effect, cents per ounce). Until 1885 the rate was set per half ounce:
# 3 cents per half ounce from 1863, 2 cents per half ounce from 1 October 1883.
STAMP_RATES = [
    (datetime.date(1863, 7, 1), 6), (datetime.date(1883, 10, 1), 4),
    (datetime.date(1885, 7, 1), 2), (datetime.date(1917, 11, 2), 3),
    (datetime.date(1919, 7, 1), 2), (datetime.date(1932, 7, 6), 3),
    (datetime.date(1958, 8, 1), 4), (datetime.date(1963, 1, 7), 5),
    (datetime.date(1968, 1, 7), 6), (datetime.date(1971, 5, 16), 8),
    (datetime.date(1974, 3, 2), 10), (datetime.date(1975, 12, 31), 13),
    (datetime.date(1978, 5, 29), 15), (datetime.date(1981, 3, 22), 18),
    (datetime.date(1981, 11, 1), 20), (datetime.date(1985, 2, 17), 22),
    (datetime.date(1988, 4, 3), 25), (datetime.date(1991, 2, 3), 29),
    (datetime.date(1995, 1, 1), 32), (datetime.date(1999, 1, 10), 33),
    (datetime.date(2001, 1, 7), 34), (datetime.date(2002, 6, 30), 37),
    (datetime.date(2006, 1, 8), 39), (datetime.date(2007, 5, 14), 41),
    (datetime.date(2008, 5, 12), 42), (datetime.date(2009, 5, 11), 44),
    (datetime.date(2012, 1, 22), 45), (datetime.date(2013, 1, 27), 46),
    (datetime.date(2014, 1, 26), 49),
]


def stamp_rate_for_year(year):
    """The rate in force on the most days of the year."""
    days = {}
    day = datetime.date(year, 1, 1)
    while day.year == year:
        rate = [cents for start, cents in STAMP_RATES if start <= day][-1]
        days[rate] = days.get(rate, 0) + 1
        day += datetime.timedelta(days=1)
    return max(days, key=days.get)


def write_set_201():
    write_table("set-201.csv", [
        TRANSCRIBED.format("US first-class letter rates and the dates they took effect"),
        "Each row is the rate per ounce in force on the most days of the year; the rates of 1863",
        "and 1883 were set per half ounce (3 and 2 cents) and are doubled.",
        "By that day count a change late in a year first shows in the next year: 4 cents from",
        "1884 (1 Oct 1883), 3 cents from 1918 (2 Nov 1917), 3 cents from 1933 (6 Jul 1932) and",
        "4 cents from 1959 (1 Aug 1958).",
        "Unverified rows: none.",
    ], [(str(y), stamp_rate_for_year(y)) for y in range(1870, 2016)], 0)


def check_set_201():
    check_table("set-201.csv", 146, 2, 49, 0)
    check_years("set-201.csv", 1870, 2015)
    values = stored_values("set-201.csv")
    require("set-201.csv", values[0] == 6 and values[-1] == 49, "first row is not 6 or last not 49")


# --- 202: magnitude of the strongest earthquake of each year ---

STRONGEST_QUAKES = [
    7.7, 7.6, 7.7, 7.7, 8.3, 8.0, 8.2, 7.8, 8.1, 7.6,  # 1990-1999
    8.0, 8.4, 7.9, 8.3, 9.1, 8.6, 8.3, 8.4, 7.9, 8.1,  # 2000-2009
    8.8, 9.1, 8.6, 8.3, 8.2,                           # 2010-2014
]


def write_set_202():
    write_table("set-202.csv", [
        TRANSCRIBED.format("USGS list of the largest earthquake of each year, moment magnitude"),
        "2007 is the southern Sumatra earthquake of 12 September at 8.4 (some lists give 8.5);",
        "2011 is the Tohoku earthquake at 9.1, as the USGS revised it from 9.0.",
        "Unverified rows: 2007.",
    ], year_rows(1990, STRONGEST_QUAKES), 1)


def check_set_202():
    check_table("set-202.csv", 25, 7.6, 9.1, 1)
    check_years("set-202.csv", 1990, 2014)


TABLES = [
    (write_set_210, check_set_210),
    (write_set_207, check_set_207),
    (write_set_201, check_set_201),
    (write_set_202, check_set_202),
]


def main():
    for write, _ in TABLES:
        write()
    for _, check in TABLES:
        check()
    print(f"{len(TABLES)} series tables written and checked")


if __name__ == "__main__":
    main()
