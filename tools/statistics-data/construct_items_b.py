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


def unverified_line(rows, unsure):
    """The comment line naming the rows the writer could not confirm."""
    names = [name for name, *_ in rows if name in unsure]
    missing = sorted(unsure - {name for name, *_ in rows})
    if missing:
        raise SystemExit(f"marked as unverified but not a row: {missing}")
    return "Unverified rows: " + (", ".join(names) if names else "none") + "."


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
    write_set_16()
    write_set_17()

    check_table("set-16-metric.csv", 109, 7200, 8848, 0)
    check_table("set-16-imperial.csv", 109, 23622, 29029, 0)
    check_same_names("set-16-imperial.csv", "set-16-metric.csv")
    check_table("set-17.csv", 90, 10, 459565, 0, median_value=9733)
    for file_name in ("set-16-metric.csv", "set-17.csv"):
        check_names(file_name)


if __name__ == "__main__":
    main()
