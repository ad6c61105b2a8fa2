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

from recipes import (  # noqa: E402
    Lcg, check_table, median, quantile_values, read_table, round_to, write_table)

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

# Seated within a month of the birthday, where a day's error in either date changes the age.
SENATORS_UNSURE = {"Max Baucus", "Jim Inhofe", "Dean Heller", "John Barrasso"}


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
        unverified_line(SENATORS, SENATORS_UNSURE, " (seated within a month of the birthday)"),
    ], rows, 0)


# --- 16: mountains of at least 7,200 m with a prominence of at least 500 m, highest first ---

MOUNTAINS = [
    ("Mount Everest", 8848), ("K2", 8611), ("Kangchenjunga", 8586), ("Lhotse", 8516),
    ("Makalu", 8485), ("Cho Oyu", 8188), ("Dhaulagiri I", 8167), ("Manaslu", 8163),
    ("Nanga Parbat", 8126), ("Annapurna I", 8091), ("Gasherbrum I", 8080), ("Broad Peak", 8051),
    ("Gasherbrum II", 8035), ("Shishapangma", 8027), ("Gyachung Kang", 7952),
    ("Annapurna II", 7937), ("Gasherbrum IV", 7932), ("Himalchuli", 7893), ("Distaghil Sar", 7884),
    ("Ngadi Chuli", 7871), ("Nuptse", 7864), ("Khunyang Chhish", 7823), ("Masherbrum", 7821),
    ("Nanda Devi", 7816), ("Chomo Lonzo", 7804), ("Batura Sar", 7795), ("Rakaposhi", 7788),
    ("Namcha Barwa", 7782), ("Kanjut Sar", 7760), ("Kamet", 7756), ("Dhaulagiri II", 7751),
    ("Saltoro Kangri", 7742), ("Jannu", 7711), ("Tirich Mir", 7708), ("Molamenqing", 7703),
    ("Gurla Mandhata", 7694), ("Saser Kangri I", 7672), ("Chogolisa", 7665), ("Kongur Tagh", 7649),
    ("Yukshin Gardan Sar", 7641), ("Shispare", 7611), ("Trivor", 7577), ("Gangkhar Puensum", 7570),
    ("Gongga Shan", 7556), ("Annapurna III", 7555), ("Muztagh Ata", 7546), ("Skyang Kangri", 7545),
    ("Changtse", 7543), ("Kula Kangri", 7538), ("Kongur Tiube", 7530), ("Mamostong Kangri", 7516),
    ("Saser Kangri II", 7513), ("Ismoil Somoni Peak", 7495), ("Noshaq", 7492),
    ("Pumari Chhish", 7492), ("Passu Sar", 7476), ("Teram Kangri I", 7462),
    ("Jongsong Peak", 7462), ("Malubiting", 7458), ("Gangapurna", 7455), ("Jengish Chokusu", 7439),
    ("K12", 7428), ("Yangra", 7422), ("Sia Kangri", 7422), ("Momhil Sar", 7414),
    ("Skil Brum", 7410), ("Haramosh", 7409), ("Istor-o-Nal", 7403), ("Ghent Kangri", 7401),
    ("Ultar Sar", 7388), ("Rimo I", 7385), ("Churen Himal", 7385), ("Sherpi Kangri", 7380),
    ("Labuche Kang", 7367), ("Kirat Chuli", 7362), ("Abi Gamin", 7355), ("Gimmigela Chuli", 7350),
    ("Nangpai Gosum", 7350), ("Saraghrar", 7349), ("Talung", 7349), ("Jomolhari", 7326),
    ("Chamlang", 7321), ("Chongtar", 7315), ("Baltoro Kangri", 7312), ("Siguang Ri", 7309),
    ("The Crown", 7295), ("Gyala Peri", 7294), ("Porong Ri", 7292), ("Baintha Brakk", 7285),
    ("Yutmaru Sar", 7283), ("Baltistan Peak", 7282), ("Kangpenqing", 7281),
    ("Muztagh Tower", 7276), ("Mana", 7272), ("Diran", 7266), ("Putha Hiunchuli", 7246),
    ("Apsarasas Kangri", 7245), ("Mukut Parbat", 7242), ("Langtang Lirung", 7227),
    ("Karjiang", 7221), ("Annapurna South", 7219), ("Khartaphu", 7213), ("Tongshanjiabu", 7207),
    ("Malangutti Sar", 7207), ("Noijin Kangsang", 7206), ("Langtang Ri", 7205),
    ("Kangphu Kang", 7204), ("Singhi Kangri", 7202), ("Lupghar Sar", 7200),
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
        "Rows highest first, Mount Everest (8,848 m, the survey height before 2020) to",
        "Lupghar Sar.",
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
    "Great Smoky Mountains National Park", "Grand Canyon National Park", "Yosemite National Park",
    "Yellowstone National Park", "Rocky Mountain National Park", "Zion National Park",
    "Olympic National Park", "Grand Teton National Park", "Acadia National Park",
    "Lake Mead National Recreation Area", "Glacier National Park",
    "Cape Hatteras National Seashore", "Gulf Islands National Seashore", "Blue Ridge Parkway",
    "Delaware Water Gap National Recreation Area", "Shenandoah National Park",
    "Joshua Tree National Park", "Golden Gate National Recreation Area",
    "Assateague Island National Seashore", "Mount Rainier National Park",
    "Point Reyes National Seashore", "Glen Canyon National Recreation Area",
    "Sleeping Bear Dunes National Lakeshore", "Bryce Canyon National Park", "Arches National Park",
    "Sequoia National Park", "Natchez Trace Parkway", "Indiana Dunes National Lakeshore",
    "Death Valley National Park", "Hawaii Volcanoes National Park", "Everglades National Park",
    "Haleakala National Park", "Mammoth Cave National Park", "Padre Island National Seashore",
    "Lake Roosevelt National Recreation Area", "Chickasaw National Recreation Area",
    "Kings Canyon National Park", "Badlands National Park", "Whiskeytown National Recreation Area",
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


# --- 19: laureates of the five original Nobel prizes and their age in the award year ---

# One line per prize: award year, prize (Physics, Chemistry, Medicine, Literature, peace:
# F), then "name birth year" for each person; organisations that shared a prize are left out.
LAUREATES_TEXT = """
1960 P Donald A. Glaser 1926
1960 C Willard F. Libby 1908
1960 M Frank Macfarlane Burnet 1899; Peter Medawar 1915
1960 L Saint-John Perse 1887
1960 F Albert Lutuli 1898
1961 P Robert Hofstadter 1915; Rudolf Mössbauer 1929
1961 C Melvin Calvin 1911
1961 M Georg von Békésy 1899
1961 L Ivo Andrić 1892
1961 F Dag Hammarskjöld 1905
1962 P Lev Landau 1908
1962 C Max F. Perutz 1914; John C. Kendrew 1917
1962 M Francis Crick 1916; James D. Watson 1928; Maurice Wilkins 1916
1962 L John Steinbeck 1902
1962 F Linus Pauling 1901
1963 P Eugene Wigner 1902; Maria Goeppert Mayer 1906; J. Hans D. Jensen 1907
1963 C Karl Ziegler 1898; Giulio Natta 1903
1963 M John Eccles 1903; Alan Hodgkin 1914; Andrew Huxley 1917
1963 L Giorgos Seferis 1900
1964 P Charles H. Townes 1915; Nicolay Basov 1922; Aleksandr Prokhorov 1916
1964 C Dorothy Crowfoot Hodgkin 1910
1964 M Konrad Bloch 1912; Feodor Lynen 1911
1964 L Jean-Paul Sartre 1905
1964 F Martin Luther King Jr. 1929
1965 P Sin-Itiro Tomonaga 1906; Julian Schwinger 1918; Richard P. Feynman 1918
1965 C Robert B. Woodward 1917
1965 M François Jacob 1920; André Lwoff 1902; Jacques Monod 1910
1965 L Mikhail Sholokhov 1905
1966 P Alfred Kastler 1902
1966 C Robert S. Mulliken 1896
1966 M Peyton Rous 1879; Charles B. Huggins 1901
1966 L Shmuel Yosef Agnon 1888; Nelly Sachs 1891
1967 P Hans Bethe 1906
1967 C Manfred Eigen 1927; Ronald G. W. Norrish 1897; George Porter 1920
1967 M Ragnar Granit 1900; Haldan K. Hartline 1903; George Wald 1906
1967 L Miguel Ángel Asturias 1899
1968 P Luis W. Alvarez 1911
1968 C Lars Onsager 1903
1968 M Robert W. Holley 1922; Har Gobind Khorana 1922; Marshall W. Nirenberg 1927
1968 L Yasunari Kawabata 1899
1968 F René Cassin 1887
1969 P Murray Gell-Mann 1929
1969 C Derek Barton 1918; Odd Hassel 1897
1969 M Max Delbrück 1906; Alfred D. Hershey 1908; Salvador E. Luria 1912
1969 L Samuel Beckett 1906
1970 P Hannes Alfvén 1908; Louis Néel 1904
1970 C Luis F. Leloir 1906
1970 M Bernard Katz 1911; Ulf von Euler 1905; Julius Axelrod 1912
1970 L Aleksandr Solzhenitsyn 1918
1970 F Norman Borlaug 1914
1971 P Dennis Gabor 1900
1971 C Gerhard Herzberg 1904
1971 M Earl W. Sutherland Jr. 1915
1971 L Pablo Neruda 1904
1971 F Willy Brandt 1913
1972 P John Bardeen 1908; Leon N. Cooper 1930; J. Robert Schrieffer 1931
1972 C Christian B. Anfinsen 1916; Stanford Moore 1913; William H. Stein 1911
1972 M Gerald M. Edelman 1929; Rodney R. Porter 1917
1972 L Heinrich Böll 1917
1973 P Leo Esaki 1925; Ivar Giaever 1929; Brian D. Josephson 1940
1973 C Ernst Otto Fischer 1918; Geoffrey Wilkinson 1921
1973 M Karl von Frisch 1886; Konrad Lorenz 1903; Nikolaas Tinbergen 1907
1973 L Patrick White 1912
1973 F Henry Kissinger 1923; Le Duc Tho 1911
1974 P Martin Ryle 1918; Antony Hewish 1924
1974 C Paul J. Flory 1910
1974 M Albert Claude 1899; Christian de Duve 1917; George E. Palade 1912
1974 L Eyvind Johnson 1900; Harry Martinson 1904
1974 F Seán MacBride 1904; Eisaku Satō 1901
1975 P Aage N. Bohr 1922; Ben R. Mottelson 1926; James Rainwater 1917
1975 C John Cornforth 1917; Vladimir Prelog 1906
1975 M David Baltimore 1938; Renato Dulbecco 1914; Howard M. Temin 1934
1975 L Eugenio Montale 1896
1975 F Andrei Sakharov 1921
1976 P Burton Richter 1931; Samuel C. C. Ting 1936
1976 C William N. Lipscomb 1919
1976 M Baruch S. Blumberg 1925; D. Carleton Gajdusek 1923
1976 L Saul Bellow 1915
1976 F Betty Williams 1943; Mairead Corrigan 1944
1977 P Philip W. Anderson 1923; Nevill F. Mott 1905; John H. van Vleck 1899
1977 C Ilya Prigogine 1917
1977 M Roger Guillemin 1924; Andrew V. Schally 1926; Rosalyn Yalow 1921
1977 L Vicente Aleixandre 1898
1978 P Pyotr Kapitsa 1894; Arno A. Penzias 1933; Robert W. Wilson 1936
1978 C Peter D. Mitchell 1920
1978 M Werner Arber 1929; Daniel Nathans 1928; Hamilton O. Smith 1931
1978 L Isaac Bashevis Singer 1902
1978 F Anwar Sadat 1918; Menachem Begin 1913
1979 P Sheldon Glashow 1932; Abdus Salam 1926; Steven Weinberg 1933
1979 C Herbert C. Brown 1912; Georg Wittig 1897
1979 M Allan M. Cormack 1924; Godfrey N. Hounsfield 1919
1979 L Odysseas Elytis 1911
1979 F Mother Teresa 1910
1980 P James Cronin 1931; Val Fitch 1923
1980 C Paul Berg 1926; Walter Gilbert 1932; Frederick Sanger 1918
1980 M Baruj Benacerraf 1920; Jean Dausset 1916; George D. Snell 1903
1980 L Czesław Miłosz 1911
1980 F Adolfo Pérez Esquivel 1931
1981 P Nicolaas Bloembergen 1920; Arthur Schawlow 1921; Kai Siegbahn 1918
1981 C Kenichi Fukui 1918; Roald Hoffmann 1937
1981 M Roger Sperry 1913; David Hubel 1926; Torsten Wiesel 1924
1981 L Elias Canetti 1905
1982 P Kenneth G. Wilson 1936
1982 C Aaron Klug 1926
1982 M Sune Bergström 1916; Bengt Samuelsson 1934; John Vane 1927
1982 L Gabriel García Márquez 1927
1982 F Alva Myrdal 1902; Alfonso García Robles 1911
1983 P Subrahmanyan Chandrasekhar 1910; William A. Fowler 1911
1983 C Henry Taube 1915
1983 M Barbara McClintock 1902
1983 L William Golding 1911
1983 F Lech Wałęsa 1943
1984 P Carlo Rubbia 1934; Simon van der Meer 1925
1984 C Bruce Merrifield 1921
1984 M Niels K. Jerne 1911; Georges Köhler 1946; César Milstein 1927
1984 L Jaroslav Seifert 1901
1984 F Desmond Tutu 1931
1985 P Klaus von Klitzing 1943
1985 C Herbert A. Hauptman 1917; Jerome Karle 1918
1985 M Michael S. Brown 1941; Joseph L. Goldstein 1940
1985 L Claude Simon 1913
1986 P Ernst Ruska 1906; Gerd Binnig 1947; Heinrich Rohrer 1933
1986 C Dudley R. Herschbach 1932; Yuan T. Lee 1936; John C. Polanyi 1929
1986 M Stanley Cohen 1922; Rita Levi-Montalcini 1909
1986 L Wole Soyinka 1934
1986 F Elie Wiesel 1928
1987 P J. Georg Bednorz 1950; K. Alex Müller 1927
1987 C Donald J. Cram 1919; Jean-Marie Lehn 1939; Charles J. Pedersen 1904
1987 M Susumu Tonegawa 1939
1987 L Joseph Brodsky 1940
1987 F Óscar Arias 1940
1988 P Leon M. Lederman 1922; Melvin Schwartz 1932; Jack Steinberger 1921
1988 C Johann Deisenhofer 1943; Robert Huber 1937; Hartmut Michel 1948
1988 M James W. Black 1924; Gertrude B. Elion 1918; George H. Hitchings 1905
1988 L Naguib Mahfouz 1911
1989 P Norman F. Ramsey 1915; Hans G. Dehmelt 1922; Wolfgang Paul 1913
1989 C Sidney Altman 1939; Thomas R. Cech 1947
1989 M J. Michael Bishop 1936; Harold E. Varmus 1939
1989 L Camilo José Cela 1916
1989 F Tenzin Gyatso (Dalai Lama) 1935
1990 P Jerome I. Friedman 1930; Henry W. Kendall 1926; Richard E. Taylor 1929
1990 C Elias James Corey 1928
1990 M Joseph E. Murray 1919; E. Donnall Thomas 1920
1990 L Octavio Paz 1914
1990 F Mikhail Gorbachev 1931
1991 P Pierre-Gilles de Gennes 1932
1991 C Richard R. Ernst 1933
1991 M Erwin Neher 1944; Bert Sakmann 1942
1991 L Nadine Gordimer 1923
1991 F Aung San Suu Kyi 1945
1992 P Georges Charpak 1924
1992 C Rudolph A. Marcus 1923
1992 M Edmond H. Fischer 1920; Edwin G. Krebs 1918
1992 L Derek Walcott 1930
1992 F Rigoberta Menchú 1959
1993 P Russell A. Hulse 1950; Joseph H. Taylor Jr. 1941
1993 C Kary B. Mullis 1944; Michael Smith 1932
1993 M Richard J. Roberts 1943; Phillip A. Sharp 1944
1993 L Toni Morrison 1931
1993 F Nelson Mandela 1918; F. W. de Klerk 1936
1994 P Bertram N. Brockhouse 1918; Clifford G. Shull 1915
1994 C George A. Olah 1927
1994 M Alfred G. Gilman 1941; Martin Rodbell 1925
1994 L Kenzaburō Ōe 1935
1994 F Yasser Arafat 1929; Shimon Peres 1923; Yitzhak Rabin 1922
1995 P Martin L. Perl 1927; Frederick Reines 1918
1995 C Paul J. Crutzen 1933; Mario J. Molina 1943; F. Sherwood Rowland 1927
1995 M Edward B. Lewis 1918; Christiane Nüsslein-Volhard 1942; Eric F. Wieschaus 1947
1995 L Seamus Heaney 1939
1995 F Joseph Rotblat 1908
1996 P David M. Lee 1931; Douglas D. Osheroff 1945; Robert C. Richardson 1937
1996 C Robert F. Curl Jr. 1933; Harold W. Kroto 1939; Richard E. Smalley 1943
1996 M Peter C. Doherty 1940; Rolf M. Zinkernagel 1944
1996 L Wisława Szymborska 1923
1996 F Carlos Filipe Ximenes Belo 1948; José Ramos-Horta 1949
1997 P Steven Chu 1948; Claude Cohen-Tannoudji 1933; William D. Phillips 1948
1997 C Paul D. Boyer 1918; John E. Walker 1941; Jens C. Skou 1918
1997 M Stanley B. Prusiner 1942
1997 L Dario Fo 1926
1997 F Jody Williams 1950
1998 P Robert B. Laughlin 1950; Horst L. Störmer 1949; Daniel C. Tsui 1939
1998 C Walter Kohn 1923; John A. Pople 1925
1998 M Robert F. Furchgott 1916; Louis J. Ignarro 1941; Ferid Murad 1936
1998 L José Saramago 1922
1998 F John Hume 1937; David Trimble 1944
1999 P Gerardus 't Hooft 1946; Martinus J. G. Veltman 1931
1999 C Ahmed H. Zewail 1946
1999 M Günter Blobel 1936
1999 L Günter Grass 1927
2000 P Zhores I. Alferov 1930; Herbert Kroemer 1928; Jack S. Kilby 1923
2000 C Alan J. Heeger 1936; Alan G. MacDiarmid 1927; Hideki Shirakawa 1936
2000 M Arvid Carlsson 1923; Paul Greengard 1925; Eric R. Kandel 1929
2000 L Gao Xingjian 1940
2000 F Kim Dae-jung 1924
2001 P Eric A. Cornell 1961; Wolfgang Ketterle 1957; Carl E. Wieman 1951
2001 C William S. Knowles 1917; Ryoji Noyori 1938; K. Barry Sharpless 1941
2001 M Leland H. Hartwell 1939; Tim Hunt 1943; Paul Nurse 1949
2001 L V. S. Naipaul 1932
2001 F Kofi Annan 1938
2002 P Raymond Davis Jr. 1914; Masatoshi Koshiba 1926; Riccardo Giacconi 1931
2002 C John B. Fenn 1917; Koichi Tanaka 1959; Kurt Wüthrich 1938
2002 M Sydney Brenner 1927; H. Robert Horvitz 1947; John E. Sulston 1942
2002 L Imre Kertész 1929
2002 F Jimmy Carter 1924
2003 P Alexei A. Abrikosov 1928; Vitaly L. Ginzburg 1916; Anthony J. Leggett 1938
2003 C Peter Agre 1949; Roderick MacKinnon 1956
2003 M Paul C. Lauterbur 1929; Peter Mansfield 1933
2003 L J. M. Coetzee 1940
2003 F Shirin Ebadi 1947
2004 P David J. Gross 1941; H. David Politzer 1949; Frank Wilczek 1951
2004 C Aaron Ciechanover 1947; Avram Hershko 1937; Irwin Rose 1926
2004 M Richard Axel 1946; Linda B. Buck 1947
2004 L Elfriede Jelinek 1946
2004 F Wangari Maathai 1940
2005 P Roy J. Glauber 1925; John L. Hall 1934; Theodor W. Hänsch 1941
2005 C Yves Chauvin 1930; Robert H. Grubbs 1942; Richard R. Schrock 1945
2005 M Barry J. Marshall 1951; J. Robin Warren 1937
2005 L Harold Pinter 1930
2005 F Mohamed ElBaradei 1942
2006 P John C. Mather 1946; George F. Smoot 1945
2006 C Roger D. Kornberg 1947
2006 M Andrew Z. Fire 1959; Craig C. Mello 1960
2006 L Orhan Pamuk 1952
2006 F Muhammad Yunus 1940
2007 P Albert Fert 1938; Peter Grünberg 1939
2007 C Gerhard Ertl 1936
2007 M Mario R. Capecchi 1937; Martin J. Evans 1941; Oliver Smithies 1925
2007 L Doris Lessing 1919
2007 F Al Gore 1948
2008 P Yoichiro Nambu 1921; Makoto Kobayashi 1944; Toshihide Maskawa 1940
2008 C Osamu Shimomura 1928; Martin Chalfie 1947; Roger Y. Tsien 1952
2008 M Harald zur Hausen 1936; Françoise Barré-Sinoussi 1947; Luc Montagnier 1932
2008 L J. M. G. Le Clézio 1940
2008 F Martti Ahtisaari 1937
2009 P Charles K. Kao 1933; Willard S. Boyle 1924; George E. Smith 1930
2009 C Venkatraman Ramakrishnan 1952; Thomas A. Steitz 1940; Ada E. Yonath 1939
2009 M Elizabeth H. Blackburn 1948; Carol W. Greider 1961; Jack W. Szostak 1952
2009 L Herta Müller 1953
2009 F Barack Obama 1961
2010 P Andre Geim 1958; Konstantin Novoselov 1974
2010 C Richard F. Heck 1931; Ei-ichi Negishi 1935; Akira Suzuki 1930
2010 M Robert G. Edwards 1925
2010 L Mario Vargas Llosa 1936
2010 F Liu Xiaobo 1955
2011 P Saul Perlmutter 1959; Brian P. Schmidt 1967; Adam G. Riess 1969
2011 C Dan Shechtman 1941
2011 M Bruce A. Beutler 1957; Jules A. Hoffmann 1941; Ralph M. Steinman 1943
2011 L Tomas Tranströmer 1931
2011 F Ellen Johnson Sirleaf 1938; Leymah Gbowee 1972; Tawakkol Karman 1979
2012 P Serge Haroche 1944; David J. Wineland 1944
2012 C Robert J. Lefkowitz 1943; Brian K. Kobilka 1955
2012 M John B. Gurdon 1933; Shinya Yamanaka 1962
2012 L Mo Yan 1955
2013 P François Englert 1932; Peter W. Higgs 1929
2013 C Martin Karplus 1930; Michael Levitt 1947; Arieh Warshel 1940
2013 M James E. Rothman 1950; Randy W. Schekman 1948; Thomas C. Südhof 1955
2013 L Alice Munro 1931
2014 P Isamu Akasaki 1929; Hiroshi Amano 1960; Shuji Nakamura 1954
2014 C Eric Betzig 1960; Stefan W. Hell 1962; William E. Moerner 1953
2014 M John O'Keefe 1939; May-Britt Moser 1963; Edvard I. Moser 1962
2014 L Patrick Modiano 1945
2014 F Kailash Satyarthi 1954; Malala Yousafzai 1997
"""

# Birth years the writer is not sure of; these laureates are left out of the table.
LAUREATES_UNSURE = {
    "Shmuel Yosef Agnon", "Isaac Bashevis Singer", "Albert Lutuli", "Kim Dae-jung",
}

# Kept whatever the thinning draws: the youngest (17) and the two oldest (88) laureates.
LAUREATES_KEPT = {"Malala Yousafzai", "Raymond Davis Jr.", "Doris Lessing"}

LAUREATES_ROWS, LAUREATES_MEDIAN = 298, 58
LAUREATES_SEED = 19


def laureates():
    """[(award year, name, age)] in award order; age = award year - birth year."""
    rows = []
    for line in LAUREATES_TEXT.strip().splitlines():
        year, _prize, people = line.split(" ", 2)
        for person in people.split("; "):
            name, born = person.rsplit(" ", 1)
            rows.append((int(year), name, int(year) - int(born)))
    return rows


def thin(rows, wanted, rng):
    """Keeps `wanted` of the rows by a seeded draw, always with LAUREATES_KEPT, in their order."""
    kept = [i for i, row in enumerate(rows) if row[1] in LAUREATES_KEPT]
    others = [i for i, row in enumerate(rows) if row[1] not in LAUREATES_KEPT]
    drawn = [others[k] for k in rng.permutation(len(others))[:wanted - len(kept)]]
    return [rows[i] for i in sorted(kept + drawn)]


def write_set_19():
    known = [row for row in laureates() if row[1] not in LAUREATES_UNSURE]
    below = [row for row in known if row[2] < LAUREATES_MEDIAN]
    at = [row for row in known if row[2] == LAUREATES_MEDIAN]
    above = [row for row in known if row[2] > LAUREATES_MEDIAN]
    # Equal shares below and above the median age, with every laureate of exactly that age,
    # put the median age in the two middle places of the sorted table.
    below_wanted = (LAUREATES_ROWS - len(at)) // 2
    above_wanted = LAUREATES_ROWS - len(at) - below_wanted
    rng = Lcg(LAUREATES_SEED)
    chosen = thin(below, below_wanted, rng) + at + thin(above, above_wanted, rng)
    chosen.sort(key=known.index)
    recent = [age for year, _, age in known if year >= 1990]
    write_table("set-19.csv", [
        TRANSCRIBED.format("Nobel laureates in physics, chemistry, physiology or medicine, "
                           "literature and peace, 1960-2014, with their birth years"),
        "Age is the award year minus the birth year. Rows in award order: year, then physics,",
        "chemistry, medicine, literature, peace. Organisations that won the peace prize are",
        "not rows.",
        f"The {len(known)} laureates of 1960-2014 are thinned to {LAUREATES_ROWS} by a seeded "
        f"draw (seed {LAUREATES_SEED}):",
        f"{below_wanted} of the {len(below)} under {LAUREATES_MEDIAN}, all {len(at)} aged "
        f"{LAUREATES_MEDIAN} and {above_wanted} of the {len(above)} over it, which gives the "
        f"median of {LAUREATES_MEDIAN}.",
        "Malala Yousafzai (17), Raymond Davis Jr. and Doris Lessing (88) are always kept.",
        f"The laureates of 1990-2014 alone are too few ({len(recent)}) and too old (median "
        f"{median(recent):g}) for the",
        "table, so every age stays real and only the choice of rows is constructed.",
        "Left out, birth year unsure: " + ", ".join(sorted(LAUREATES_UNSURE)) + ".",
        "Unverified rows: none.",
    ], [(name, age) for _, name, age in chosen], 0)


# --- 22: Division I schools and their appearances in the national basketball tournament ---

# The leading programmes with their appearances through 2014, from the writer's recollection
# of the tournament records; any of these may be off by one or two.
SCHOOLS_TOP = [
    ("Kentucky", 54), ("North Carolina", 47), ("UCLA", 45), ("Kansas", 43),
    ("Louisville", 40), ("Duke", 38), ("Indiana", 37), ("Syracuse", 37), ("Villanova", 35),
    ("Notre Dame", 33), ("Arizona", 33), ("Texas", 33), ("Connecticut", 33), ("Temple", 32),
    ("Marquette", 31), ("Arkansas", 31), ("Illinois", 30), ("Cincinnati", 30),
    ("Michigan State", 29), ("Georgetown", 29), ("Oklahoma", 29), ("St. John's", 28),
    ("Kansas State", 28), ("BYU", 28), ("Utah", 28), ("Ohio State", 28), ("Purdue", 27),
    ("West Virginia", 27), ("Missouri", 26), ("Oklahoma State", 26), ("Michigan", 26),
    ("Maryland", 25), ("Iowa", 25), ("Xavier", 25), ("NC State", 25), ("Princeton", 25),
    ("Memphis", 24), ("Pennsylvania", 24), ("Wake Forest", 22), ("DePaul", 22), ("LSU", 21),
    ("Alabama", 20), ("Tennessee", 20), ("Florida", 18), ("UNLV", 18), ("Houston", 18),
]

# The other schools, each of which has played in the tournament at least once, in the
# writer's rough order of tournament history, longest first; recipe Q gives their counts.
SCHOOLS_REST_TEXT = """
Seton Hall; Providence; Dayton; Florida State; Georgia Tech; Virginia; Wisconsin; Minnesota;
Iowa State; Creighton; Murray State; Western Kentucky; Gonzaga; New Mexico State; Texas A&M;
USC; Stanford; Oregon; Washington; California; Arizona State; Pittsburgh; Vanderbilt;
Saint Joseph's; La Salle; Boston College; Massachusetts; Rhode Island; Penn State; Georgia;
Auburn; Mississippi State; South Carolina; Clemson; Virginia Tech; Miami (FL); Wichita State;
Bradley; Southern Illinois; Drake; Weber State; Utah State; New Mexico; UTEP; Texas Tech;
Baylor; SMU; Tulsa; Louisiana Tech; Old Dominion; VCU; George Mason; George Washington;
Butler; Valparaiso; Saint Louis; Colorado; Colorado State; Oregon State; Washington State;
Nebraska; Ole Miss; Miami (OH); Ohio; Kent State; Toledo; Bowling Green; Western Michigan;
Eastern Michigan; Central Michigan; Ball State; Northern Iowa; Illinois State; Indiana State;
Loyola Chicago; Manhattan; Iona; Siena; Saint Peter's; Fairfield; Niagara; Canisius; Navy;
Holy Cross; Bucknell; Lafayette; Lehigh; Boston University; Northeastern; Vermont; Davidson;
East Tennessee State; Chattanooga; Middle Tennessee; Austin Peay; Eastern Kentucky;
Morehead State; Tennessee State; Tennessee Tech; Marshall; Seattle; Santa Clara; Saint Mary's;
San Francisco; Pacific; Pepperdine; Loyola Marymount; San Diego State; UC Santa Barbara;
Long Beach State; Fresno State; Nevada; Hawaii; Wyoming; Air Force; Montana; Montana State;
Idaho; Idaho State; Boise State; Eastern Washington; Portland State; Northern Arizona;
San Jose State; Cal State Fullerton; Cal State Northridge; Cal Poly; San Diego; Portland;
Rice; TCU; UAB; Charlotte; Tulane; Southern Miss; East Carolina; UCF; South Florida;
South Alabama; Troy; Florida Atlantic; Florida International; Jacksonville; Florida A&M;
Florida Gulf Coast; Mercer; Samford; Belmont; Georgia Southern; Georgia State; Furman;
Wofford; College of Charleston; Winthrop; Coastal Carolina; UNC Asheville; UNC Wilmington;
UNC Greensboro; Appalachian State; Western Carolina; Campbell; Radford; Liberty; VMI;
Richmond; James Madison; Delaware; Drexel; Towson; Hofstra; American; Colgate; Harvard; Yale;
Brown; Cornell; Columbia; Dartmouth; Fordham; St. Bonaventure; Duquesne; Robert Morris;
Saint Francis (PA); Mount St. Mary's; LIU Brooklyn; Wagner; Fairleigh Dickinson; Monmouth;
Central Connecticut; Rider; Marist; Loyola (MD); Albany; Binghamton; UMBC; Howard;
Coppin State; Morgan State; Delaware State; Hampton; Norfolk State; North Carolina A&T;
North Carolina Central; South Carolina State; Mississippi Valley State; Jackson State;
Alcorn State; Alabama State; Alabama A&M; Southern; Texas Southern; Prairie View A&M;
Arkansas-Pine Bluff; Arkansas State; Little Rock; Louisiana-Lafayette; Louisiana-Monroe;
McNeese State; Lamar; Northwestern State; Nicholls; Southeastern Louisiana; New Orleans;
Sam Houston State; Stephen F. Austin; Texas State; UTSA; UT Arlington;
Texas A&M-Corpus Christi; North Texas; Oral Roberts; Missouri State; Southeast Missouri State;
Eastern Illinois; Northern Illinois; Evansville; IUPUI; Milwaukee; Green Bay; Detroit;
Oakland; Wright State; Cleveland State; Akron; North Dakota State; South Dakota State;
Northern Colorado; Rutgers; UIC; UC Irvine; Buffalo; North Florida; Stony Brook;
Cal State Bakersfield; Northern Kentucky; Jacksonville State; UC Davis; North Dakota;
Northwestern; Lipscomb; Abilene Christian; Gardner-Webb; Grand Canyon; Hartford; Bryant;
Longwood; Kennesaw State; Grambling State
"""

# The rest's own median: with the leading programmes above it, 5 puts the whole table's
# median at the stated 6 (the 157th and 158th of 314 values are the rest's 157th and 158th).
SCHOOLS_REST_MEDIAN = 5
SCHOOLS_SEED = 22


def write_set_22():
    rest = [name.strip() for name in SCHOOLS_REST_TEXT.replace("\n", " ").split(";")]
    below_top = min(count for _, count in SCHOOLS_TOP) - 1
    values = quantile_values(len(rest), 1, SCHOOLS_REST_MEDIAN, below_top, 0, Lcg(SCHOOLS_SEED),
                             log_scale=True)
    rows = SCHOOLS_TOP + list(zip(rest, reversed(values)))
    write_table("set-22.csv", [
        f"constructed: recipe T for the {len(SCHOOLS_TOP)} leading programmes, recipe Q "
        f"(log scale, 1 to {below_top}, median {SCHOOLS_REST_MEDIAN}) for the other "
        f"{len(rest)}, seed {SCHOOLS_SEED}",
        "Names are real Division I schools that have played in the men's national tournament.",
        f"The first {len(SCHOOLS_TOP)} rows (Kentucky {SCHOOLS_TOP[0][1]} down to "
        f"{below_top + 1} appearances) are the writer's recollection of",
        "appearances through 2014; unverified, any may be off by one or two.",
        "The other rows' counts are constructed, not the schools' real records: they are",
        "assigned largest first in the writer's rough order of tournament history.",
    ], rows, 0)


def main():
    write_set_14()
    write_set_16()
    write_set_17()
    write_set_19()
    write_set_22()

    check_table("set-14.csv", 100, 34, 68, 0)
    check_table("set-16-metric.csv", 109, 7200, 8848, 0)
    check_table("set-16-imperial.csv", 109, 23622, 29029, 0)
    check_same_names("set-16-imperial.csv", "set-16-metric.csv")
    check_table("set-17.csv", 90, 10, 459565, 0, median_value=9733)
    check_table("set-19.csv", LAUREATES_ROWS, 17, 88, 0, median_value=LAUREATES_MEDIAN)
    check_table("set-22.csv", 314, 1, 54, 0, median_value=6)
    for file_name in ("set-14.csv", "set-16-metric.csv", "set-17.csv", "set-19.csv", "set-22.csv"):
        check_names(file_name)


if __name__ == "__main__":
    main()
