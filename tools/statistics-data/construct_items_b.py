#!/usr/bin/env python3
"""Writes the item tables 14, 16 (metric and imperial), 17, 19 and 22 of the statistics data sets.

Names are always real (senators, mountains, park units, laureates, schools). Values are
public facts written down from general reference where the writer knows them (senators'
and laureates' dates, mountain heights, the leading tournament records) and recipe Q of
recipes.py where no reachable source holds them (campers per park, the tail of the
tournament records). Rows the writer could not confirm are named in a comment line of their
file. No network; all randomness comes from the seeded LCG.
Run from anywhere: python3 tools/statistics-data/construct_items_b.py
"""

import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from recipes import Lcg, check_table, median, quantile_values, read_table, round_to, write_table  # noqa: E402

TRANSCRIBED = "transcribed: public reference ({}), unverified rows marked"


def check_names(file_name):
    """Row names are what a data list shows beside each value: none may be empty or repeated."""
    _, stored = read_table(file_name)
    names = [name for name, _ in stored]
    empty = [i for i, name in enumerate(names) if not name.strip()]
    repeated = sorted({name for name in names if names.count(name) > 1})
    if empty or repeated:
        raise SystemExit(f"{file_name}: empty rows {empty}, repeated names {repeated}")


def check_same_names(file_name, pair_file_name):
    """The second unit table of a set holds the same places in the same order as the first."""
    _, first = read_table(pair_file_name)
    _, second = read_table(file_name)
    if [name for name, _ in first] != [name for name, _ in second]:
        raise SystemExit(f"{file_name}: row names differ from {pair_file_name}")


def unverified_line(rows, unsure, what=""):
    """The comment line naming the rows the writer could not confirm (and, if given, in what)."""
    names = [name for name, *_ in rows if name in unsure]
    missing = sorted(unsure - {name for name, *_ in rows})
    if missing:
        raise SystemExit(f"marked as unverified but not a row: {missing}")
    return f"Unverified rows{what}: " + (", ".join(names) if names else "none") + "."


# --- 14: the 100 senators seated on 3 January 2013, the first day of the 113th Congress ---

# (name, date of birth, date the senator first took a Senate seat); rows by state, senior first.
SENATORS = [
    ("Richard Shelby", "1934-05-06", "1987-01-03"), ("Jeff Sessions", "1946-12-24", "1997-01-03"),
    ("Lisa Murkowski", "1957-05-22", "2002-12-20"), ("Mark Begich", "1962-03-30", "2009-01-03"),
    ("John McCain", "1936-08-29", "1987-01-03"), ("Jeff Flake", "1962-12-31", "2013-01-03"),
    ("Mark Pryor", "1963-01-10", "2003-01-03"), ("John Boozman", "1950-12-10", "2011-01-03"),
    ("Dianne Feinstein", "1933-06-22", "1992-11-10"), ("Barbara Boxer", "1940-11-11", "1993-01-03"),
    ("Mark Udall", "1950-07-18", "2009-01-03"), ("Michael Bennet", "1964-11-28", "2009-01-21"),
    ("Richard Blumenthal", "1946-02-13", "2011-01-03"), ("Chris Murphy", "1973-08-03", "2013-01-03"),
    ("Tom Carper", "1947-01-23", "2001-01-03"), ("Chris Coons", "1963-09-09", "2010-11-15"),
    ("Bill Nelson", "1942-09-29", "2001-01-03"), ("Marco Rubio", "1971-05-28", "2011-01-03"),
    ("Saxby Chambliss", "1943-11-10", "2003-01-03"), ("Johnny Isakson", "1944-12-28", "2005-01-03"),
    ("Brian Schatz", "1972-10-20", "2012-12-26"), ("Mazie Hirono", "1947-11-03", "2013-01-03"),
    ("Mike Crapo", "1951-05-20", "1999-01-03"), ("Jim Risch", "1943-05-03", "2009-01-03"),
    ("Dick Durbin", "1944-11-21", "1997-01-03"), ("Mark Kirk", "1959-09-15", "2010-11-29"),
    ("Dan Coats", "1943-05-16", "1989-01-03"), ("Joe Donnelly", "1955-09-29", "2013-01-03"),
    ("Chuck Grassley", "1933-09-17", "1981-01-03"), ("Tom Harkin", "1939-11-19", "1985-01-03"),
    ("Pat Roberts", "1936-04-20", "1997-01-03"), ("Jerry Moran", "1954-05-29", "2011-01-03"),
    ("Mitch McConnell", "1942-02-20", "1985-01-03"), ("Rand Paul", "1963-01-07", "2011-01-03"),
    ("Mary Landrieu", "1955-11-23", "1997-01-03"), ("David Vitter", "1961-05-03", "2005-01-03"),
    ("Susan Collins", "1952-12-07", "1997-01-03"), ("Angus King", "1944-03-31", "2013-01-03"),
    ("Barbara Mikulski", "1936-07-20", "1987-01-03"), ("Ben Cardin", "1943-10-05", "2007-01-03"),
    ("John Kerry", "1943-12-11", "1985-01-02"), ("Elizabeth Warren", "1949-06-22", "2013-01-03"),
    ("Carl Levin", "1934-06-28", "1979-01-03"), ("Debbie Stabenow", "1950-04-29", "2001-01-03"),
    ("Amy Klobuchar", "1960-05-25", "2007-01-03"), ("Al Franken", "1951-05-21", "2009-07-07"),
    ("Thad Cochran", "1937-12-07", "1978-12-27"), ("Roger Wicker", "1951-07-05", "2007-12-31"),
    ("Claire McCaskill", "1953-07-24", "2007-01-03"), ("Roy Blunt", "1950-01-10", "2011-01-03"),
    ("Max Baucus", "1941-12-11", "1978-12-15"), ("Jon Tester", "1956-08-21", "2007-01-03"),
    ("Mike Johanns", "1950-06-18", "2009-01-03"), ("Deb Fischer", "1951-03-01", "2013-01-03"),
    ("Harry Reid", "1939-12-02", "1987-01-03"), ("Dean Heller", "1960-05-10", "2011-05-09"),
    ("Jeanne Shaheen", "1947-01-28", "2009-01-03"), ("Kelly Ayotte", "1968-06-27", "2011-01-03"),
    ("Frank Lautenberg", "1924-01-23", "1982-12-27"), ("Bob Menendez", "1954-01-01", "2006-01-18"),
    ("Tom Udall", "1948-05-18", "2009-01-03"), ("Martin Heinrich", "1971-10-17", "2013-01-03"),
    ("Chuck Schumer", "1950-11-23", "1999-01-03"), ("Kirsten Gillibrand", "1966-12-09", "2009-01-26"),
    ("Richard Burr", "1955-11-30", "2005-01-03"), ("Kay Hagan", "1953-05-26", "2009-01-03"),
    ("John Hoeven", "1957-03-13", "2011-01-03"), ("Heidi Heitkamp", "1955-10-30", "2013-01-03"),
    ("Sherrod Brown", "1952-11-09", "2007-01-03"), ("Rob Portman", "1955-12-19", "2011-01-03"),
    ("Jim Inhofe", "1934-11-17", "1994-11-17"), ("Tom Coburn", "1948-03-14", "2005-01-03"),
    ("Ron Wyden", "1949-05-03", "1996-02-06"), ("Jeff Merkley", "1956-10-24", "2009-01-03"),
    ("Bob Casey Jr.", "1960-04-13", "2007-01-03"), ("Pat Toomey", "1961-11-17", "2011-01-03"),
    ("Jack Reed", "1949-11-12", "1997-01-03"), ("Sheldon Whitehouse", "1955-10-20", "2007-01-03"),
    ("Lindsey Graham", "1955-07-09", "2003-01-03"), ("Tim Scott", "1965-09-19", "2013-01-02"),
    ("Tim Johnson", "1946-12-28", "1997-01-03"), ("John Thune", "1961-01-07", "2005-01-03"),
    ("Lamar Alexander", "1940-07-03", "2003-01-03"), ("Bob Corker", "1952-08-24", "2007-01-03"),
    ("John Cornyn", "1952-02-02", "2002-12-02"), ("Ted Cruz", "1970-12-22", "2013-01-03"),
    ("Orrin Hatch", "1934-03-22", "1977-01-03"), ("Mike Lee", "1971-06-04", "2011-01-03"),
    ("Patrick Leahy", "1940-03-31", "1975-01-03"), ("Bernie Sanders", "1941-09-08", "2007-01-03"),
    ("Mark Warner", "1954-12-15", "2009-01-03"), ("Tim Kaine", "1958-02-26", "2013-01-03"),
    ("Patty Murray", "1950-10-11", "1993-01-03"), ("Maria Cantwell", "1958-10-13", "2001-01-03"),
    ("Jay Rockefeller", "1937-06-18", "1985-01-15"), ("Joe Manchin", "1947-08-24", "2010-11-15"),
    ("Ron Johnson", "1955-04-08", "2011-01-03"), ("Tammy Baldwin", "1962-02-11", "2013-01-03"),
    ("Mike Enzi", "1944-02-01", "1997-01-03"), ("John Barrasso", "1952-07-21", "2007-06-25"),
]

SENATORS_UNSURE = {
    "Chris Coons", "Mark Kirk", "Dean Heller", "Jim Inhofe", "Ron Wyden", "Tim Scott",
    "Jay Rockefeller", "Max Baucus",
}


def age_on(birth, day):
    """Completed years of age on the given day (ISO dates)."""
    born, then = datetime.date.fromisoformat(birth), datetime.date.fromisoformat(day)
    return then.year - born.year - ((then.month, then.day) < (born.month, born.day))


def write_set_14():
    rows = [(name, age_on(birth, seated)) for name, birth, seated in SENATORS]
    write_table("set-14.csv", [
        TRANSCRIBED.format("the senators seated on 3 January 2013, each one's date of birth and "
                           "the date he or she first took a Senate seat"),
        "Age is in completed years on the day the senator first took a seat (sworn in, or",
        "appointed and seated), not the year difference: that gives the range 34 (Patrick Leahy,",
        "1975) to 68 (Angus King, 2013), where the year difference would give 35 and 69.",
        "Rows by state in alphabetical order, the senior senator first.",
        unverified_line(SENATORS, SENATORS_UNSURE, " (the day a seat was taken between elections)"),
    ], rows, 0)


# --- 16: mountains of at least 7,200 m with a prominence of at least 500 m, highest first ---

MOUNTAINS = [
    ("Mount Everest", 8848), ("K2", 8611), ("Kangchenjunga", 8586), ("Lhotse", 8516),
    ("Makalu", 8485), ("Cho Oyu", 8188), ("Dhaulagiri I", 8167), ("Manaslu", 8163),
    ("Nanga Parbat", 8126), ("Annapurna I", 8091), ("Gasherbrum I", 8080),
    ("Broad Peak", 8051), ("Gasherbrum II", 8035), ("Shishapangma", 8027),
    ("Gyachung Kang", 7952), ("Annapurna II", 7937), ("Gasherbrum IV", 7932),
    ("Himalchuli", 7893), ("Distaghil Sar", 7884), ("Ngadi Chuli", 7871), ("Nuptse", 7864),
    ("Khunyang Chhish", 7823), ("Masherbrum", 7821), ("Nanda Devi", 7816),
    ("Chomo Lonzo", 7804), ("Batura Sar", 7795), ("Rakaposhi", 7788), ("Namcha Barwa", 7782),
    ("Kanjut Sar", 7760), ("Kamet", 7756), ("Dhaulagiri II", 7751), ("Saltoro Kangri", 7742),
    ("Jannu", 7711), ("Tirich Mir", 7708), ("Molamenqing", 7703), ("Gurla Mandhata", 7694),
    ("Saser Kangri I", 7672), ("Chogolisa", 7665),
    ("Kongur Tagh", 7649), ("Yukshin Gardan Sar", 7641),
    ("Shispare", 7611), ("Trivor", 7577), ("Gangkhar Puensum", 7570), ("Gongga Shan", 7556),
    ("Annapurna III", 7555), ("Muztagh Ata", 7546), ("Skyang Kangri", 7545),
    ("Changtse", 7543), ("Kula Kangri", 7538), ("Kongur Tiube", 7530),
    ("Mamostong Kangri", 7516), ("Saser Kangri II", 7513), ("Ismoil Somoni Peak", 7495),
    ("Noshaq", 7492), ("Pumari Chhish", 7492),
    ("Passu Sar", 7476), ("Teram Kangri I", 7462), ("Jongsong Peak", 7462),
    ("Malubiting", 7458), ("Gangapurna", 7455),
    ("Jengish Chokusu", 7439), ("K12", 7428), ("Yangra", 7422), ("Sia Kangri", 7422),
    ("Momhil Sar", 7414), ("Skil Brum", 7410), ("Haramosh", 7409),
    ("Istor-o-Nal", 7403), ("Ghent Kangri", 7401), ("Ultar Sar", 7388), ("Rimo I", 7385),
    ("Churen Himal", 7385), ("Sherpi Kangri", 7380),
    ("Labuche Kang", 7367), ("Kirat Chuli", 7362), ("Abi Gamin", 7355),
    ("Gimmigela Chuli", 7350), ("Nangpai Gosum", 7350), ("Saraghrar", 7349), ("Talung", 7349),
    ("Jomolhari", 7326), ("Chamlang", 7321), ("Chongtar", 7315), ("Baltoro Kangri", 7312),
    ("Siguang Ri", 7309), ("The Crown", 7295), ("Gyala Peri", 7294), ("Porong Ri", 7292),
    ("Baintha Brakk", 7285), ("Yutmaru Sar", 7283), ("Baltistan Peak", 7282),
    ("Kangpenqing", 7281), ("Muztagh Tower", 7276), ("Mana", 7272),
    ("Diran", 7266), ("Putha Hiunchuli", 7246),
    ("Apsarasas Kangri", 7245), ("Mukut Parbat", 7242),
    ("Langtang Lirung", 7227), ("Karjiang", 7221), ("Annapurna South", 7219),
    ("Khartaphu", 7213), ("Tongshanjiabu", 7207), ("Malangutti Sar", 7207),
    ("Noijin Kangsang", 7206), ("Langtang Ri", 7205), ("Kangphu Kang", 7204),
    ("Singhi Kangri", 7202), ("Lupghar Sar", 7200),
]

MOUNTAINS_DROPPED = [
    "Muchu Chhish", "Dhaulagiri IV", "Dhaulagiri V", "Dhaulagiri VI", "Teram Kangri III",
    "Labuche Kang III", "Rimo III", "Saser Kangri III", "Kabru North",
]

MOUNTAINS_UNSURE = {
    "Yukshin Gardan Sar", "Skil Brum", "Gimmigela Chuli", "Nangpai Gosum", "Chongtar",
    "Siguang Ri", "Yutmaru Sar", "Baltistan Peak", "Kangpenqing", "Karjiang", "Khartaphu",
    "Tongshanjiabu", "Malangutti Sar", "Noijin Kangsang", "Langtang Ri", "Kangphu Kang",
}

FEET_PER_METRE = 3.28084


def write_set_16():
    write_table("set-16-metric.csv", [
        TRANSCRIBED.format("heights of the world's mountains of at least 7,200 m in metres, "
                           "summits with a prominence of at least 500 m"),
        "Rows highest first, Mount Everest (8,848 m, the survey height before 2020) to Lupghar Sar.",
        "Dropped from the writer's list of 118 summits of at least 7,200 m: "
        + ", ".join(MOUNTAINS_DROPPED) + ",",
        "secondary summits whose prominence of 500 m the writer could not confirm.",
        unverified_line(MOUNTAINS, MOUNTAINS_UNSURE),
    ], MOUNTAINS, 0)
    feet = [(name, round_to(metres * FEET_PER_METRE, 0)) for name, metres in MOUNTAINS]
    write_table("set-16-imperial.csv", [
        "constructed: set-16-metric.csv converted, feet = round(metres x 3.28084), "
        "rounding half away from zero",
        "Same rows in the same order as set-16-metric.csv; see it for the heights' source.",
    ], feet, 0)


# --- 17: National Park Service units with campgrounds, tent campers per year ---

# Listed by the writer's rough order of recreation visits, busiest first, as a rank proxy:
# the largest recipe value goes to the first unit. The order is approximate, not a ranking
# of real tent-camper counts, which no reachable source holds.
PARKS = [
    "Great Smoky Mountains National Park", "Grand Canyon National Park",
    "Yosemite National Park", "Yellowstone National Park", "Rocky Mountain National Park",
    "Zion National Park", "Olympic National Park", "Grand Teton National Park",
    "Acadia National Park", "Lake Mead National Recreation Area", "Glacier National Park",
    "Cape Hatteras National Seashore", "Gulf Islands National Seashore",
    "Blue Ridge Parkway", "Delaware Water Gap National Recreation Area",
    "Shenandoah National Park", "Joshua Tree National Park",
    "Golden Gate National Recreation Area", "Assateague Island National Seashore",
    "Mount Rainier National Park", "Point Reyes National Seashore",
    "Glen Canyon National Recreation Area", "Sleeping Bear Dunes National Lakeshore",
    "Bryce Canyon National Park", "Arches National Park", "Sequoia National Park",
    "Natchez Trace Parkway", "Indiana Dunes National Lakeshore", "Death Valley National Park",
    "Hawaii Volcanoes National Park", "Everglades National Park", "Haleakala National Park",
    "Mammoth Cave National Park", "Padre Island National Seashore", "Lake Roosevelt National Recreation Area",
    "Chickasaw National Recreation Area", "Kings Canyon National Park",
    "Badlands National Park", "Whiskeytown National Recreation Area",
    "Chesapeake and Ohio Canal National Historical Park", "Ozark National Scenic Riverways",
    "Capitol Reef National Park", "Crater Lake National Park", "Mesa Verde National Park",
    "Buffalo National River", "Amistad National Recreation Area", "Big Bend National Park",
    "Canyonlands National Park", "Redwood National Park", "Lassen Volcanic National Park",
    "Theodore Roosevelt National Park", "Bighorn Canyon National Recreation Area",
    "Denali National Park", "Pictured Rocks National Lakeshore", "Wind Cave National Park",
    "Curecanti National Recreation Area", "Great Sand Dunes National Park",
    "Dinosaur National Monument", "Big South Fork National River and Recreation Area",
    "Lake Meredith National Recreation Area", "Prince William Forest Park",
    "Colorado National Monument", "Devils Tower National Monument",
    "Cumberland Island National Seashore", "Catoctin Mountain Park",
    "Black Canyon of the Gunnison National Park", "Kenai Fjords National Park",
    "Craters of the Moon National Monument", "Bandelier National Monument",
    "Virgin Islands National Park", "Channel Islands National Park",
    "North Cascades National Park", "Mojave National Preserve", "Greenbelt Park",
    "Great Basin National Park", "Pinnacles National Park", "Big Cypress National Preserve",
    "Cedar Breaks National Monument", "Organ Pipe Cactus National Monument",
    "Chiricahua National Monument", "Apostle Islands National Lakeshore",
    "Guadalupe Mountains National Park", "Natural Bridges National Monument",
    "Lava Beds National Monument", "Chaco Culture National Historical Park",
    "Voyageurs National Park", "Isle Royale National Park", "Congaree National Park",
    "Dry Tortugas National Park", "Wrangell-St. Elias National Park",
]

PARKS_SEED = 17


def write_set_17():
    values = quantile_values(len(PARKS), 10, 9733, 459565, 0, Lcg(PARKS_SEED), log_scale=True)
    rows = list(zip(PARKS, reversed(values)))
    write_table("set-17.csv", [
        f"constructed: recipe Q (log scale, 10 to 459,565, median 9,733), seed {PARKS_SEED}",
        "Names are real National Park Service units that run campgrounds; the tent-camper counts",
        "are constructed. They are assigned largest first in the writer's rough order of the",
        "units' recreation visits, so busy parks get the large counts; the order is approximate.",
        "The set moves every value by up to 5 percent when it is built; that is code, not data.",
    ], rows, 0)


def main():
    write_set_14()
    write_set_16()
    write_set_17()

    check_table("set-14.csv", 100, 34, 68, 0)
    check_table("set-16-metric.csv", 109, 7200, 8848, 0)
    check_table("set-16-imperial.csv", 109, 23622, 29029, 0)
    check_same_names("set-16-imperial.csv", "set-16-metric.csv")
    check_table("set-17.csv", 90, 10, 459565, 0, median_value=9733)
    for file_name in ("set-14.csv", "set-16-metric.csv", "set-17.csv"):
        check_names(file_name)


if __name__ == "__main__":
    main()
