#!/usr/bin/env python3
"""Writes the transcribed item tables 6, 11, 12, 13, 15 and 23 of the statistics data sets.

Every value is a public fact written down from general reference (medal tables, presidents'
ages, Academy Award lists, tournament champions, typical lifespans and days to harvest); no
network and no randomness. Rows the writer could not confirm are named in a comment line of
their file. Run from anywhere: python3 tools/statistics-data/construct_items_a.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from recipes import check_table, median, read_table, write_table  # noqa: E402

TRANSCRIBED = "transcribed: public reference ({}), unverified rows marked"


def check_names(file_name):
    """Row names are what a data list shows beside each value: none may be empty or repeated."""
    _, stored = read_table(file_name)
    names = [name for name, _ in stored]
    empty = [i for i, name in enumerate(names) if not name.strip()]
    repeated = sorted({name for name in names if names.count(name) > 1})
    if empty or repeated:
        raise SystemExit(f"{file_name}: empty rows {empty}, repeated names {repeated}")


# --- 13: age at first inauguration, Washington to Obama; Cleveland's two terms are two rows ---

PRESIDENTS = [
    ("George Washington", 57), ("John Adams", 61), ("Thomas Jefferson", 57),
    ("James Madison", 57), ("James Monroe", 58), ("John Quincy Adams", 57),
    ("Andrew Jackson", 61), ("Martin Van Buren", 54), ("William Henry Harrison", 68),
    ("John Tyler", 51), ("James K. Polk", 49), ("Zachary Taylor", 64),
    ("Millard Fillmore", 50), ("Franklin Pierce", 48), ("James Buchanan", 65),
    ("Abraham Lincoln", 52), ("Andrew Johnson", 56), ("Ulysses S. Grant", 46),
    ("Rutherford B. Hayes", 54), ("James A. Garfield", 49), ("Chester A. Arthur", 51),
    ("Grover Cleveland (1885)", 47), ("Benjamin Harrison", 55), ("Grover Cleveland (1893)", 55),
    ("William McKinley", 54), ("Theodore Roosevelt", 42), ("William Howard Taft", 51),
    ("Woodrow Wilson", 56), ("Warren G. Harding", 55), ("Calvin Coolidge", 51),
    ("Herbert Hoover", 54), ("Franklin D. Roosevelt", 51), ("Harry S. Truman", 60),
    ("Dwight D. Eisenhower", 62), ("John F. Kennedy", 43), ("Lyndon B. Johnson", 55),
    ("Richard Nixon", 56), ("Gerald Ford", 61), ("Jimmy Carter", 52),
    ("Ronald Reagan", 69), ("George H. W. Bush", 64), ("Bill Clinton", 46),
    ("George W. Bush", 54), ("Barack Obama", 47),
]


def write_set_13():
    write_table("set-13.csv", [
        TRANSCRIBED.format("each president's age in whole years on the day he first took office"),
        "Rows in order of taking office, Washington (1789) to Obama (2009). Grover Cleveland served",
        "two separate terms and is a row for each, named by the year the term began.",
        "Presidents who succeeded on a death or resignation count from the day they took office.",
        "Unverified rows: none.",
    ], PRESIDENTS, 0)


# --- 23: NCAA Division I men's basketball champions, titles won 1939 to 2014 ---

CHAMPIONS = [
    ("UCLA", 11), ("Kentucky", 8), ("Indiana", 5), ("North Carolina", 5), ("Connecticut", 4),
    ("Duke", 4), ("Kansas", 3), ("Louisville", 3), ("Cincinnati", 2), ("Florida", 2),
    ("Michigan State", 2), ("NC State", 2), ("Oklahoma State", 2), ("San Francisco", 2),
    ("Arizona", 1), ("Arkansas", 1), ("California", 1), ("CCNY", 1), ("Georgetown", 1),
    ("Holy Cross", 1), ("La Salle", 1), ("Loyola Chicago", 1), ("Marquette", 1),
    ("Maryland", 1), ("Michigan", 1), ("Ohio State", 1), ("Oregon", 1), ("Stanford", 1),
    ("Syracuse", 1), ("UNLV", 1), ("Utah", 1), ("UTEP", 1), ("Villanova", 1),
    ("Wisconsin", 1), ("Wyoming", 1),
]


def write_set_23():
    write_table("set-23.csv", [
        TRANSCRIBED.format("men's national college basketball champions, 1939 to 2014"),
        "Rows by titles won, then by name; 76 titles in all, one per tournament 1939-2014.",
        "Louisville keeps its 2013 title, which was vacated only in 2018; Oklahoma State's two",
        "titles were won as Oklahoma A&M (1945, 1946) and UTEP's as Texas Western (1966).",
        "Unverified rows: none.",
    ], CHAMPIONS, 0)


def main():
    write_set_13()
    write_set_23()

    check_table("set-13.csv", 44, 42, 69, 0)
    check_names("set-13.csv")
    check_table("set-23.csv", 35, 1, 11, 0, median_value=1)
    check_names("set-23.csv")
    if sum(v for _, v in CHAMPIONS) != 2014 - 1939 + 1:
        raise SystemExit("set-23.csv: the titles do not add up to one per tournament")
    print("construct_items_a: tables 13 and 23 written and checked")


if __name__ == "__main__":
    main()
