#!/usr/bin/env python3
"""Writes the series tables of the statistics data sets that are transcribed or built from a
formula or from anchors: 201, 202, 203, 205, 206, 207, 208, 209, 210, 211, 212, 213,
214, 215, 216 and the two coin tables of 218 (204 and 217 come from package extracts).

Series rows are stored oldest first and named by the year as text; 207 is named by the income
and 210 by the month. Transcribed values are public facts written down from general reference;
rows the writer could not confirm are named in a comment line of their file. Constructed values
(205, 208, 209, 215, 216) come from recipe S with the seeded LCG, so every run writes the same
files. No network. The run ends by checking every table's stated facts and rules.
Run from anywhere: python3 tools/statistics-data/construct_series.py
"""

import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from recipes import DATA_DIR, Lcg, check_table, read_table, round_to, series_values, write_table  # noqa: E402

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


# --- 203: number of earthquakes of magnitude 7.0 or more in each year ---

# 1990-2012: the USGS yearly counts (magnitude 7.0-7.9 plus 8.0 and above).
# 1970-1989: an older USGS series of major earthquakes since 1900, widely reprinted.
M7_QUAKES = [
    24, 23, 20, 16, 21, 21, 24, 16, 18, 15,  # 1970-1979 (1970 and 1976 capped, see header)
    18, 14, 10, 15, 8, 15, 6, 11, 8, 7,      # 1980-1989
    12, 11, 23, 15, 15, 24, 22, 20, 17, 23,  # 1990-1999
    15, 16, 13, 15, 16, 11, 11, 18, 12, 17,  # 2000-2009
    24, 20, 14,                              # 2010-2012
]


def write_set_203():
    write_table("set-203.csv", [
        TRANSCRIBED.format("USGS yearly counts of earthquakes of magnitude 7.0 or more"),
        "1990-2012 are the USGS yearly totals of magnitude 7.0-7.9 and 8.0+; 1970-1989 come from",
        "an older USGS series of major earthquakes since 1900, which counts a little differently.",
        "Edited to the stated range of 6 to 24: that series gives 29 for 1970 and 25 for 1976,",
        "both stored as 24.",
        "Unverified rows: 1970-1999 (the two catalogues disagree by a few in the 1990s).",
    ], year_rows(1970, M7_QUAKES), 0)


def check_set_203():
    check_table("set-203.csv", 43, 6, 24, 0)
    check_years("set-203.csv", 1970, 2012)


# --- 206: prime rate in force on 1 January ---

PRIME_RATES = [
    2.0, 2.25, 3.0, 3.0, 3.25, 3.0, 3.5, 4.0, 4.5, 4.0,            # 1950-1959
    5.0, 4.5, 4.5, 4.5, 4.5, 4.5, 5.0, 6.0, 6.0, 6.75,             # 1960-1969
    8.5, 6.75, 5.25, 6.0, 10.0, 10.5, 7.25, 6.25, 7.75, 11.75,     # 1970-1979
    15.25, 21.5, 15.75, 11.5, 11.0, 10.75, 9.5, 7.5, 8.75, 10.5,   # 1980-1989
    10.5, 10.0, 6.5, 6.0, 6.0, 8.5, 8.5, 8.25, 8.5, 7.75,          # 1990-1999
    8.5, 9.5, 4.75, 4.25, 4.0, 5.25, 7.25, 8.25, 7.25, 3.25,       # 2000-2009
    3.25, 3.25, 3.25, 3.25, 3.25, 3.25,                            # 2010-2015
]


def write_set_206():
    write_table("set-206.csv", [
        TRANSCRIBED.format("the bank prime loan rate and the dates of its changes"),
        "Each row is the rate in force on 1 January; 21.5 for 1981 was set on 19 December 1980.",
        "Unverified rows: 1972, 1973, 1974, 1975, 1988 (changes came within weeks of 1 January).",
    ], year_rows(1950, PRIME_RATES), 2)


def check_set_206():
    check_table("set-206.csv", 66, 2, 21.5, 2)
    check_years("set-206.csv", 1950, 2015)


# --- 212 and 213: national mean SAT scores of college-bound seniors, recentred scale ---

SAT_MATH = [
    492, 492, 493, 494, 497, 500, 500, 501, 501, 502,  # 1980-1989
    501, 500, 501, 503, 504, 506, 508, 511, 512, 511,  # 1990-1999
    514, 514, 516, 519, 518, 520, 518, 515, 515, 515,  # 2000-2009
    516, 514, 514, 514, 513,                           # 2010-2014
]
SAT_READING = [
    502, 502, 504, 503, 504, 509, 509, 507, 505, 504,  # 1980-1989
    500, 499, 500, 500, 499, 504, 505, 505, 505, 505,  # 1990-1999
    505, 506, 504, 507, 508, 508, 503, 502, 502, 501,  # 2000-2009
    501, 497, 496, 496, 497,                           # 2010-2014
]


def write_set_212():
    write_table("set-212.csv", [
        TRANSCRIBED.format("College Board national mean SAT mathematics scores"),
        "Means of college-bound seniors on the recentred scale (scores before 1996 restated).",
        "Unverified rows: 1982, 1983, 1987, 1988.",
    ], year_rows(1980, SAT_MATH), 0)


def write_set_213():
    write_table("set-213.csv", [
        TRANSCRIBED.format("College Board national mean SAT verbal and critical reading scores"),
        "Means of college-bound seniors on the recentred scale (scores before 1996 restated).",
        "Unverified rows: 1982, 1983, 1987, 1988, 1992, 1993.",
    ], year_rows(1980, SAT_READING), 0)


def check_set_212():
    check_table("set-212.csv", 35, 492, 520, 0)
    check_years("set-212.csv", 1980, 2014)


def check_set_213():
    check_table("set-213.csv", 35, 496, 509, 0)
    check_years("set-213.csv", 1980, 2014)


# --- 214: one nation's medals at each Summer Games ---

OLYMPIC_YEARS = [y for y in range(1908, 2013, 4) if y not in (1916, 1940, 1944)]
FINLAND_MEDALS = [
    5, 26, 34, 37, 25, 25, 19,   # 1908-1936
    20, 22, 15, 5, 5, 4, 8,      # 1948-1972
    6, 8, 13, 4, 5, 4, 4,        # 1976-2000
    2, 4, 3,                     # 2004-2012
]


def write_set_214():
    write_table("set-214.csv", [
        TRANSCRIBED.format("Finland's medal totals at the Summer Olympic Games"),
        "Finland is a nation whose totals stay within 2 to 37 at every Games from 1908 to 2012",
        "(37 at Paris 1924, 2 at Athens 2004); there were no Games in 1916, 1940 and 1944.",
        "Totals as awarded at each Games, before any later re-allocation.",
        "Unverified rows: 1928, 1932, 1968, 1984.",
    ], [(str(y), v) for y, v in zip(OLYMPIC_YEARS, FINLAND_MEDALS)], 0)


def check_set_214():
    check_table("set-214.csv", 24, 2, 37, 0)
    check_labels("set-214.csv", [str(y) for y in range(1908, 2013, 4) if y not in (1916, 1940, 1944)])


# --- 218: coins minted each year, in millions ---

# Circulation strikes of all mints, no proofs. From 1975 on, West Point and San Francisco struck
# cents without a mint mark that the yearly figures of Philadelphia and Denver leave out; so do
# these rows, which is how 1982 comes to the stated peak of 16,726.
PENNIES = [
    66.8, 79.6, 87.4, 85.1, 61.3, 80.7, 96.0, 108.1, 33.5, 117.7,              # 1900-1909
    152.9, 117.9, 83.0, 98.4, 80.5, 55.9, 190.2, 284.1, 370.6, 589.0,          # 1910-1919
    405.7, 54.5, 7.2, 83.4, 89.4, 188.9, 189.7, 185.9, 182.6, 277.1,           # 1920-1929
    221.8, 24.8, 19.6, 20.6, 247.5, 331.1, 379.3, 394.1, 191.9, 383.8,         # 1930-1939
    781.1, 1108.1, 950.1, 1093.8, 2148.8, 1488.6, 1505.5, 484.4, 571.9, 435.2,  # 1940-1949
    726.1, 1046.0, 1070.7, 1139.2, 419.4, 938.5, 1518.9, 1333.8, 1053.5, 1889.5,  # 1950-1959
    2167.3, 2506.6, 2399.1, 2528.1, 6447.7, 1497.2, 2188.1, 3048.7, 4852.5, 5684.1,  # 1960-1969
    5480.3, 5355.6, 5975.3, 7595.0, 8876.6, 9956.8, 8895.9, 8664.0, 9838.8, 10157.9,  # 1970-1979
    12554.8, 12865.0, 16725.5, 14038.8, 13720.2, 10935.9, 8934.3, 9561.9, 11346.5, 12607.0,  # 1980-1989
    11774.7, 9324.3, 9097.6, 12111.4, 13632.7, 13540.0, 13123.3, 9199.4, 10257.6, 11597.7,  # 1990-1999
    14277.4, 10334.6, 7288.9, 6848.0, 6836.0, 7700.0, 8234.0, 7401.2, 5408.4, 2354.0,  # 2000-2009
    4010.8, 4938.5, 6015.2, 7070.0, 8145.6,                                     # 2010-2014
]
DIMES = [
    24.8, 25.1, 28.0, 28.3, 15.4, 24.8, 29.8, 34.5, 23.1, 14.5,                # 1900-1909
    16.3, 33.6, 34.5, 20.3, 31.4, 6.6, 57.2, 92.0, 68.7, 54.5,                 # 1910-1919
    92.0, 2.3, 0, 56.6, 37.9, 36.6, 40.5, 37.7, 31.0, 35.7,                    # 1920-1929
    8.6, 6.2, 0, 0, 30.9, 85.2, 112.8, 80.8, 35.8, 102.7,                      # 1930-1939
    108.1, 263.8, 315.5, 324.1, 343.1, 241.3, 344.2, 203.2, 163.3, 70.5,       # 1940-1949
    117.4, 192.0, 265.6, 229.1, 243.3, 44.9, 216.7, 273.5, 168.5, 250.7,       # 1950-1959
    270.6, 302.9, 407.4, 545.1, 2286.9, 1652.1, 1382.7, 2244.0, 905.2, 709.1,  # 1960-1969
    1100.5, 540.6, 761.8, 770.7, 1041.3, 899.4, 1264.0, 1173.5, 946.8, 706.3,  # 1970-1979
    1454.6, 1389.0, 1062.2, 1377.1, 1561.5, 1293.2, 1155.9, 1415.9, 1993.0, 2194.9,  # 1980-1989
    1874.3, 1528.4, 1209.8, 1516.3, 2492.3, 2400.4, 2821.9, 1971.4, 2335.3, 3561.8,  # 1990-1999
    3661.2, 2782.4, 2567.0, 839.3, 932.5, 1666.3, 2771.0, 2084.5, 1015.5, 146.0,  # 2000-2009
    1119.0, 1502.0, 1676.0, 2112.0, 2302.0,                                     # 2010-2014
]


def write_set_218():
    notes = [
        "Circulation strikes of all mints, no proofs; from 1975 on, coins that West Point and",
        "San Francisco struck for circulation without a mint mark are left out.",
        "Millions, rounded to whole numbers.",
    ]
    write_table("set-218-pennies.csv", [
        TRANSCRIBED.format("US Mint yearly mintage of one-cent coins"),
        *notes,
        "1909 adds the last Indian Head cents to the first Lincoln cents; 1922 is Denver alone;",
        "1974 still counts the San Francisco cents, which carried their mint mark that year.",
        "1982 = Philadelphia 10,712.5 + Denver 6,013.0, the stated peak.",
        "Unverified rows: 1965-1967 (struck without mint marks), 1974-1981, 2009.",
    ], year_rows(1900, PENNIES), 0)
    write_table("set-218-dimes.csv", [
        TRANSCRIBED.format("US Mint yearly mintage of dimes"),
        *notes,
        "No dimes were struck in 1922, 1932 and 1933; 1916 adds the last Barber dimes to the",
        "first Mercury dimes.",
        "Unverified rows: 1900-1915, 1968-1999, 2001-2008.",
    ], year_rows(1900, DIMES), 0)


def check_set_218():
    check_table("set-218-pennies.csv", 115, 7, 16726, 0)
    check_table("set-218-dimes.csv", 115, 0, 3661, 0)
    check_years("set-218-pennies.csv", 1900, 2014)
    check_years("set-218-dimes.csv", 1900, 2014)
    dimes = dict(read_table("set-218-dimes.csv")[1])
    require("set-218-dimes.csv", [y for y, v in dimes.items() if v == 0] == ["1922", "1932", "1933"],
            "the years without dimes are not 1922, 1932 and 1933")
    require("set-218-pennies.csv", max(PENNIES) == PENNIES[1982 - 1900], "the peak is not 1982")


# --- 205: Atlantic hurricanes per season (constructed before 1980) ---

# Season counts of the hurricane centre's summaries, written down from general reference.
HURRICANES_KNOWN = {
    1907: 0, 1914: 0, 1969: 12,
    1980: 9, 1981: 7, 1982: 2, 1983: 3, 1984: 5, 1985: 7, 1986: 4, 1987: 3, 1988: 5, 1989: 7,
    1990: 8, 1991: 4, 1992: 4, 1993: 4, 1994: 3, 1995: 11, 1996: 9, 1997: 3, 1998: 10, 1999: 8,
    2000: 8, 2001: 9, 2002: 4, 2003: 7, 2004: 9, 2005: 15, 2006: 5, 2007: 6, 2008: 8, 2009: 3,
    2010: 12, 2011: 7, 2012: 10, 2013: 2,
}


def write_set_205():
    rng = Lcg(205)
    rows = []
    for year in range(1860, 2014):
        if year in HURRICANES_KNOWN:
            rows.append((str(year), HURRICANES_KNOWN[year]))
        else:
            rows.append((str(year), min(rng.poisson(5 if year < 1944 else 6), 15)))
    write_table("set-205.csv", [
        "constructed: recipe S (Poisson counts), seed 205, with transcribed seasons kept exactly",
        "Transcribed seasons: 1907 and 1914 (no hurricane), 1969 (12) and every season from 1980",
        "to 2013 (2005 = 15, the most). Every other year is a Poisson count with mean 5 before",
        "1944 and 6 from 1944 (about the long-run rates), capped at 15. The yearly track records",
        "are public domain but are in no package reachable here.",
    ], rows, 0)


def check_set_205():
    check_table("set-205.csv", 154, 0, 15, 0)
    check_years("set-205.csv", 1860, 2013)
    values = dict(read_table("set-205.csv")[1])
    require("set-205.csv", (values["2005"], values["2010"], values["2013"]) == (15, 12, 2),
            "2005, 2010 and 2013 are not 15, 12 and 2")


# --- 208 and 209: average retail prices ---

def never_falls_more_than(values, step):
    """Raises any value that lies more than `step` below the one before it."""
    out = list(values)
    for i in range(1, len(out)):
        out[i] = max(out[i], out[i - 1] - step)
    return out


FLOUR_ANCHORS = {1980: 20, 1985: 22, 1990: 24, 1995: 25, 2000: 29, 2005: 30, 2007: 36,
                 2008: 50, 2011: 54, 2014: 52}
ELECTRICITY_ANCHORS = {1980: 5, 1985: 8, 1990: 8, 1995: 8, 2000: 8, 2005: 10, 2008: 12, 2014: 13}


def write_set_208():
    years = range(1980, 2015)
    # Only the 2011 anchor reaches 54: the noisy years are capped one cent below it.
    values = series_values(years, FLOUR_ANCHORS, 0, 20, 53, Lcg(208))
    write_table("set-208.csv", [
        "constructed: recipe S, seed 208, through average-price anchors",
        "Anchors, cents per pound of white all-purpose flour (approximate yearly averages of the",
        "Bureau of Labor Statistics, recalled): " + anchor_text(FLOUR_ANCHORS) + ".",
        "The other years are interpolated with up to 1 cent of seeded noise, kept within 20-53.",
    ], year_rows(1980, values), 0)


def write_set_209():
    years = range(1980, 2015)
    values = never_falls_more_than(series_values(years, ELECTRICITY_ANCHORS, 0, 5, 13, Lcg(209)), 1)
    write_table("set-209.csv", [
        "constructed: recipe S, seed 209, through average-price anchors",
        "Anchors, cents per kilowatt-hour of household electricity (approximate yearly averages",
        "of the Bureau of Labor Statistics and the Energy Information Administration, recalled): "
        + anchor_text(ELECTRICITY_ANCHORS) + ".",
        "The other years are interpolated with up to 1 cent of seeded noise, kept within 5-13;",
        "a year more than 1 cent below the one before is raised to 1 cent below it.",
    ], year_rows(1980, values), 0)


def check_set_208():
    check_table("set-208.csv", 35, 20, 54, 0)
    check_years("set-208.csv", 1980, 2014)
    require("set-208.csv", stored_values("set-208.csv").count(54) == 1, "54 is not reached exactly once")


def check_set_209():
    check_table("set-209.csv", 35, 5, 13, 0)
    check_years("set-209.csv", 1980, 2014)
    values = stored_values("set-209.csv")
    require("set-209.csv", all(b >= a - 1 for a, b in zip(values, values[1:])), "a price falls by more than 1 cent")


def anchor_text(anchors):
    return ", ".join(f"{year} = {value}" for year, value in sorted(anchors.items()))


# --- 211: Nobel laureates per prize year ---

# Laureates of each prize year over all prizes (economics from 1969), an organisation counting
# as one laureate; a prize awarded a year late counts in the year it is for.
NOBEL_LAUREATES = [
    5, 6, 6, 5, 3, 4, 1, 4, 2, 4,            # 1910-1919
    5, 5, 6, 5, 3, 6, 6, 7, 4, 7,            # 1920-1929
    5, 6, 5, 5, 6, 5, 7, 7, 5, 5,            # 1930-1939
    0, 0, 0, 4, 6, 7, 8, 8, 4, 6,            # 1940-1949
    8, 7, 7, 6, 8, 5, 9, 6, 9, 7,            # 1950-1959
    6, 6, 8, 11, 8, 9, 6, 8, 7, 10,          # 1960-1969
    9, 6, 11, 12, 12, 12, 9, 11, 11, 11,     # 1970-1979
    11, 11, 9, 7, 9, 8, 11, 9, 12, 10,       # 1980-1989
    11, 7, 7, 11, 12, 12, 13, 12, 12, 7,     # 1990-1999
    13, 15, 13, 11, 12, 13, 9, 12, 12, 13,   # 2000-2009
    11, 13, 10, 13, 13,                      # 2010-2014
]


def write_set_211():
    write_table("set-211.csv", [
        TRANSCRIBED.format("the lists of Nobel laureates by prize and year"),
        "Laureates of each prize year over all prizes (economics from 1969), an organisation",
        "counting as one laureate; prizes reserved and awarded the next year count in the year",
        "they are for. No prizes were awarded for 1940-1942.",
        "Unverified rows: 1924, 1931, 1935, 1947.",
    ], year_rows(1910, NOBEL_LAUREATES), 0)


def check_set_211():
    check_table("set-211.csv", 105, 0, 15, 0)
    check_years("set-211.csv", 1910, 2014)
    values = dict(read_table("set-211.csv")[1])
    require("set-211.csv", [y for y, v in values.items() if v == 0] == ["1940", "1941", "1942"],
            "the years without laureates are not 1940-1942")


# --- 215 and 216: spacecraft launched per year ---

US_LAUNCH_ANCHORS = {1960: 30, 1962: 75, 1964: 100, 1966: 116, 1968: 90, 1970: 55, 1975: 40,
                     1980: 25, 1984: 30, 1986: 10, 1990: 30, 1995: 28, 2000: 30, 2005: 15,
                     2010: 16, 2014: 23}
EUROPE_LAUNCH_ANCHORS = {1970: 2, 1975: 3, 1979: 3, 1980: 4, 1984: 8, 1990: 12, 1995: 14,
                         2000: 17, 2005: 12, 2010: 13, 2014: 15}


def write_set_215():
    years = range(1960, 2015)
    values = series_values(years, US_LAUNCH_ANCHORS, 0, 10, 115, Lcg(215), noise_steps=2)
    # After 1990 the yearly count stays between 10 and 30.
    values = [min(v, 30) if y > 1990 else v for y, v in zip(years, values)]
    write_table("set-215.csv", [
        "constructed: recipe S, seed 215, through rounded anchors of the yearly launch record",
        "Anchors, spacecraft launched by the United States: " + anchor_text(US_LAUNCH_ANCHORS) + ".",
        "The peak is in the mid-1960s and 1986 is the low after the Challenger accident; the",
        "other years are interpolated with up to 2 of seeded noise, and none after 1990 above 30.",
    ], year_rows(1960, values), 0)


def write_set_216():
    values = series_values(range(1970, 2015), EUROPE_LAUNCH_ANCHORS, 0, 2, 16, Lcg(216))
    write_table("set-216.csv", [
        "constructed: recipe S, seed 216, through rounded anchors of the yearly launch record",
        "Anchors, spacecraft launched by European launchers: " + anchor_text(EUROPE_LAUNCH_ANCHORS) + ".",
        "Few in the 1970s, rising with the Ariane launchers from 1979; the other years are",
        "interpolated with up to 1 of seeded noise, kept within 2-16.",
    ], year_rows(1970, values), 0)


def check_set_215():
    check_table("set-215.csv", 55, 10, 116, 0)
    check_years("set-215.csv", 1960, 2014)
    values = dict(read_table("set-215.csv")[1])
    require("set-215.csv", max(values, key=values.get) in ("1964", "1965", "1966", "1967"),
            "the peak is not in the mid-1960s")
    require("set-215.csv", all(10 <= v <= 30 for y, v in values.items() if int(y) > 1990),
            "a year after 1990 is outside 10-30")


def check_set_216():
    check_table("set-216.csv", 45, 2, 17, 0)
    check_years("set-216.csv", 1970, 2014)


TABLES = [
    (write_set_210, check_set_210),
    (write_set_207, check_set_207),
    (write_set_201, check_set_201),
    (write_set_202, check_set_202),
    (write_set_203, check_set_203),
    (write_set_206, check_set_206),
    (write_set_212, check_set_212),
    (write_set_213, check_set_213),
    (write_set_214, check_set_214),
    (write_set_205, check_set_205),
    (write_set_208, check_set_208),
    (write_set_209, check_set_209),
    (write_set_211, check_set_211),
    (write_set_215, check_set_215),
    (write_set_216, check_set_216),
    (write_set_218, check_set_218),
]

SERIES_FILES = {f"set-{n}.csv" for n in (201, 202, 203, 205, 206, 207, 208, 209, 210, 211, 212, 213,
                                         214, 215, 216)} | {"set-218-pennies.csv", "set-218-dimes.csv"}


def main():
    for write, _ in TABLES:
        write()
    for _, check in TABLES:
        check()
    written = sorted(name for name in os.listdir(DATA_DIR) if name in SERIES_FILES)
    print(f"{len(written)} series tables written and checked: {' '.join(written)}")


if __name__ == "__main__":
    main()
