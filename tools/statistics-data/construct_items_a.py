#!/usr/bin/env python3
"""Writes the transcribed item tables 6, 11, 12, 13, 15 and 23 of the statistics data sets.

Every value is a public fact written down from general reference (medal tables, presidents'
ages, Academy Award lists, tournament champions, typical lifespans and days to harvest); no
network and no randomness. Rows the writer could not confirm are named in a comment line of
their file. The lifespans are cross-checked against package maximum life spans that
construct_items_a_extract.sh extracted once into construct_items_a_mammalsleep.csv.
Run from anywhere: python3 tools/statistics-data/construct_items_a.py
"""

import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from recipes import check_table, read_table, write_table  # noqa: E402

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
        "Rows in order of taking office, Washington (1789) to Obama (2009). Grover Cleveland",
        "served two separate terms and is a row for each, named by the year the term began.",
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

# --- 6: London 2012 Summer Olympics, the first 45 nations of the medal table ---

# Total medals, in the order of the medal table (golds, then silvers, then bronzes) as it
# stood when the Games closed on 12 August 2012.
OLYMPICS_2012 = [
    ("United States", 104), ("China", 88), ("Great Britain", 65), ("Russia", 82),
    ("South Korea", 28), ("Germany", 44), ("France", 34), ("Italy", 28), ("Hungary", 17),
    ("Australia", 35), ("Japan", 38), ("Kazakhstan", 13), ("Netherlands", 20), ("Ukraine", 20),
    ("Cuba", 14), ("New Zealand", 13), ("Iran", 12), ("Jamaica", 12), ("Czech Republic", 11),
    ("North Korea", 6), ("Spain", 17), ("Brazil", 17), ("Belarus", 13), ("South Africa", 6),
    ("Ethiopia", 7), ("Croatia", 6), ("Romania", 9), ("Kenya", 11), ("Denmark", 9),
    ("Azerbaijan", 10), ("Poland", 10), ("Turkey", 5), ("Switzerland", 4), ("Lithuania", 5),
    ("Norway", 4), ("Canada", 18), ("Sweden", 8), ("Colombia", 8), ("Georgia", 7),
    ("Mexico", 7), ("Ireland", 5), ("Argentina", 4), ("Slovenia", 4), ("Serbia", 4),
    ("Tunisia", 3),
]


def write_set_6():
    write_table("set-6.csv", [
        TRANSCRIBED.format("official London 2012 medal table, total medals per nation"),
        "Rows in medal-table order: ranks 1 to 45, each nation with 3 medals or more. About 54",
        "nations won 3 or more, so the rows are the top of the medal table rather than every such",
        "nation: Trinidad and Tobago and Uzbekistan (one gold, ranked 47th) and India,",
        "Mongolia, Thailand, Slovakia, Armenia, Belgium and Finland (no gold) rank below",
        "Tunisia and are out.",
        "Totals are those at the close of the Games (12 August 2012): the shot-put gold withdrawn",
        "from Belarus on 13 August and the re-allocations after later doping re-tests (2016 on)",
        "are not applied.",
        "Unverified rows: Hungary (17; some tables give 18), Czech Republic (11; some give 10),",
        "Belarus (13 at the close, 12 after 13 August); none changes the median of 11.",
    ], OLYMPICS_2012, 0)


# --- 11: typical lifespans of 150 familiar animals ---

ANIMALS = [
    ("Aardvark", 23), ("African elephant", 65), ("African grey parrot", 45), ("Alpaca", 20),
    ("American alligator", 50), ("American bison", 18), ("American black bear", 20),
    ("American crow", 8), ("American lobster", 45), ("American robin", 2), ("Asian elephant", 48),
    ("Atlantic bluefin tuna", 20), ("Axolotl", 12), ("Bald eagle", 20), ("Ball python", 25),
    ("Bearded dragon", 10), ("Beaver", 10), ("Beluga whale", 40), ("Betta fish", 3),
    ("Bighorn sheep", 12), ("Blue whale", 80), ("Blue-and-yellow macaw", 50),
    ("Boa constrictor", 25), ("Bobcat", 10), ("Bottlenose dolphin", 40), ("Brazilian tapir", 30),
    ("Brown bear", 25), ("Brown pelican", 15), ("Budgerigar", 7), ("Bullfrog", 8),
    ("California condor", 60), ("California sea lion", 20), ("Camel", 40), ("Canary", 10),
    ("Capuchin monkey", 40), ("Cat", 15), ("Cheetah", 12), ("Chicken", 8), ("Chimpanzee", 45),
    ("Chinchilla", 15), ("Clownfish", 8), ("Cockatiel", 15), ("Common octopus", 1.5),
    ("Common raven", 13), ("Common snapping turtle", 30), ("Common toad", 10), ("Cougar", 12),
    ("Cow", 20), ("Coyote", 10), ("Dog", 12), ("Domestic goose", 20), ("Donkey", 30),
    ("Eastern box turtle", 40), ("Eastern chipmunk", 3), ("Emperor penguin", 20), ("Emu", 15),
    ("Ferret", 7), ("Flamingo", 30), ("Flying fox", 20), ("Garden snail", 3), ("Gerbil", 3),
    ("Giant anteater", 14), ("Giant panda", 20), ("Giant tortoise", 193), ("Giraffe", 25),
    ("Goat", 15), ("Golden eagle", 25), ("Goldfish", 10), ("Gorilla", 35), ("Gray squirrel", 6),
    ("Gray wolf", 8), ("Great horned owl", 13), ("Great white shark", 70), ("Green iguana", 15),
    ("Green sea turtle", 80), ("Guinea pig", 5), ("Guppy", 2), ("Hamster", 2.5),
    ("Harbor seal", 28), ("Hedgehog", 4), ("Hippopotamus", 45), ("Horse", 28),
    ("Horseshoe crab", 20), ("House mouse", 2), ("House sparrow", 3), ("Humpback whale", 50),
    ("Jaguar", 15), ("King cobra", 20), ("Kiwi", 30), ("Koala", 15), ("Koi", 35),
    ("Komodo dragon", 30), ("Lake sturgeon", 55), ("Leopard", 15), ("Leopard gecko", 15),
    ("Lion", 12), ("Little brown bat", 6.5), ("Llama", 20), ("Mandrill", 20), ("Meerkat", 10),
    ("Moose", 15), ("Mute swan", 19), ("Nile crocodile", 45), ("Nine-banded armadillo", 7),
    ("Okapi", 20), ("Olive baboon", 25), ("Orangutan", 35), ("Orca", 50), ("Ostrich", 40),
    ("Peafowl", 20), ("Pig", 15), ("Platypus", 17), ("Polar bear", 25), ("Rabbit", 9),
    ("Raccoon", 3), ("Rat", 2.5), ("Rattlesnake", 20), ("Red fox", 4), ("Red kangaroo", 15),
    ("Red panda", 10), ("Red-eared slider", 25), ("Reindeer", 15), ("Rhesus macaque", 25),
    ("Ring-tailed lemur", 18), ("Ruby-throated hummingbird", 4), ("Sea otter", 15),
    ("Seahorse", 3), ("Sheep", 12), ("Shrew", 1.5), ("Sperm whale", 70), ("Spotted hyena", 22),
    ("Sulphur-crested cockatoo", 40), ("Tarantula", 20), ("Tiger", 15), ("Tiger salamander", 14),
    ("Tuatara", 100), ("Turkey", 10), ("Turkey vulture", 16), ("Two-toed sloth", 20),
    ("Veiled chameleon", 6), ("Virginia opossum", 2.5), ("Walrus", 40),
    ("Wandering albatross", 50), ("Water buffalo", 25), ("West Indian manatee", 40),
    ("Whale shark", 70), ("White rhinoceros", 40), ("White-tailed deer", 6), ("Yak", 20),
    ("Zebra", 25),
]


# Our row -> the mammalsleep species it is checked against. A typical lifespan above the
# recorded maximum is an entry fault, except where that 1970s maximum is below today's
# references (None): African elephants reach 60-70 years, pet chinchillas 15-20 and
# captive nine-banded armadillos 20.
MAXIMUM_LIFESPAN_PEERS = {
    "African elephant": None, "Asian elephant": "Asian elephant", "Cat": "Cat",
    "Chimpanzee": "Chimpanzee", "Chinchilla": None, "Cow": "Cow", "Donkey": "Donkey",
    "Giraffe": "Giraffe", "Goat": "Goat", "Gorilla": "Gorilla", "Gray wolf": "Gray wolf",
    "Guinea pig": "Guinea pig", "Hamster": "Golden hamster", "Hedgehog": "European hedgehog",
    "Horse": "Horse", "House mouse": "Mouse", "Jaguar": "Jaguar",
    "Little brown bat": "Little brown bat", "Nine-banded armadillo": None,
    "Okapi": "Okapi", "Olive baboon": "Baboon", "Pig": "Pig", "Rabbit": "Rabbit",
    "Raccoon": "Raccoon", "Rat": "Rat", "Red fox": "Red fox", "Red kangaroo": "Kangaroo",
    "Rhesus macaque": "Rhesus monkey", "Sheep": "Sheep", "Shrew": "Lesser short-tailed shrew",
    "Brazilian tapir": "Brazilian tapir", "Virginia opossum": "N. American opossum",
}


def check_lifespans_against_maxima():
    """Cross-checks table 11 with the maximum life spans construct_items_a_extract.sh wrote."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                        "construct_items_a_mammalsleep.csv")
    with open(path, encoding="utf-8", newline="") as f:
        rows = csv.DictReader(line for line in f if not line.startswith("#"))
        maxima = {row["species"]: float(row["mls"]) for row in rows}
    typical = dict(ANIMALS)
    problems = []
    for animal, species in MAXIMUM_LIFESPAN_PEERS.items():
        if animal not in typical or (species is not None and species not in maxima):
            problems.append(f"{animal} -> {species} names no row")
        elif species is not None and typical[animal] > maxima[species]:
            problems.append(f"{animal} {typical[animal]} above the maximum {maxima[species]}")
    if problems:
        raise SystemExit("set-11.csv: " + "; ".join(problems))


def write_set_11():
    write_table("set-11.csv", [
        TRANSCRIBED.format("typical lifespan of each kind of animal in years"),
        "Rows alphabetical. Each value is the figure general references commonly quote for the",
        "kind; where they give a range, a value inside it, and where wild and captive lifespans",
        "differ, the one most often quoted. The giant tortoise stands at the table's stated",
        "maximum of 193: references put its typical age above 100 and documented individuals",
        "above 150, so this row follows the stated figure rather than a typical one.",
        "Cross-checked: no mammal that mice's mammalsleep data set also has exceeds its maximum",
        "life span there, but for the African elephant, the chinchilla and the nine-banded",
        "armadillo, whose 1970s maxima (38.6, 7, 6.5) are below today's references.",
        "Unverified rows: Giant tortoise, Tuatara, Lake sturgeon, Green sea turtle, American",
        "lobster, Koi, Horseshoe crab, Spotted hyena, Mute swan (typical figures vary widely).",
    ], ANIMALS, 1)


# --- 12: days from sowing or planting out to the first harvest ---

PLANTS = [
    ("Acorn squash", 85), ("Arugula", 40), ("Asparagus", 730), ("Beet", 55), ("Bell pepper", 75),
    ("Bok choy", 45), ("Broccoli", 70), ("Brussels sprouts", 100), ("Bush bean", 55),
    ("Butternut squash", 100), ("Cabbage", 70), ("Cantaloupe", 85), ("Carrot", 70),
    ("Cauliflower", 75), ("Celeriac", 110), ("Celery", 120), ("Cherry tomato", 65),
    ("Collard greens", 60), ("Cucumber", 55), ("Edamame", 85), ("Eggplant", 80),
    ("Florence fennel", 80), ("Garden pea", 60), ("Garlic", 240), ("Globe artichoke", 180),
    ("Habanero pepper", 100), ("Honeydew melon", 95), ("Horseradish", 150),
    ("Iceberg lettuce", 80), ("Jalapeño pepper", 75), ("Kale", 55), ("Kohlrabi", 55),
    ("Leaf lettuce", 45), ("Leek", 120), ("Lima bean", 75), ("Mizuna", 40), ("Mustard greens", 45),
    ("Napa cabbage", 70), ("Okra", 60), ("Onion", 110), ("Parsnip", 120), ("Peanut", 120),
    ("Pole bean", 65), ("Popcorn", 100), ("Potato", 90), ("Pumpkin", 110), ("Radicchio", 85),
    ("Radish", 22), ("Raspberry", 365), ("Rhubarb", 365), ("Romaine lettuce", 70),
    ("Rutabaga", 90), ("Scallion", 60), ("Shallot", 100), ("Snow pea", 60),
    ("Spaghetti squash", 90), ("Spinach", 42), ("Strawberry", 365), ("Sugar snap pea", 62),
    ("Sweet corn", 75), ("Sweet potato", 110), ("Swiss chard", 55), ("Tomatillo", 75),
    ("Tomato", 75), ("Turnip", 50), ("Watermelon", 85), ("Yellow squash", 52), ("Zucchini", 50),
]


def write_set_12():
    write_table("set-12.csv", [
        TRANSCRIBED.format("seed-catalogue days to harvest of vegetables and fruits"),
        "Rows alphabetical. Days from sowing, or from planting out for crops usually set out as",
        "transplants (tomatoes, peppers, eggplant, cabbages, onions from sets); a value inside the",
        "range catalogues give for common varieties. Perennials count to the first real harvest:",
        "rhubarb, June-bearing strawberries and summer raspberries in their second season (365),",
        "asparagus in its third (730), garlic planted in autumn (240).",
        "Unverified rows: Globe artichoke, Horseradish (catalogue figures vary widely).",
    ], PLANTS, 0)


# --- 15: Academy Award Best Picture winners, Wings to Argo, with their total wins ---

BEST_PICTURES = [
    ("Wings", 2), ("The Broadway Melody", 1), ("All Quiet on the Western Front", 2),
    ("Cimarron", 3), ("Grand Hotel", 1), ("Cavalcade", 3), ("It Happened One Night", 5),
    ("Mutiny on the Bounty", 1), ("The Great Ziegfeld", 3), ("The Life of Emile Zola", 3),
    ("You Can't Take It with You", 2), ("Gone with the Wind", 8), ("Rebecca", 2),
    ("How Green Was My Valley", 5), ("Mrs. Miniver", 6), ("Casablanca", 3),
    ("Going My Way", 7), ("The Lost Weekend", 4), ("The Best Years of Our Lives", 7),
    ("Gentleman's Agreement", 3), ("Hamlet", 4), ("All the King's Men", 3),
    ("All About Eve", 6), ("An American in Paris", 6), ("The Greatest Show on Earth", 2),
    ("From Here to Eternity", 8), ("On the Waterfront", 8), ("Marty", 4),
    ("Around the World in 80 Days", 5), ("The Bridge on the River Kwai", 7), ("Gigi", 9),
    ("Ben-Hur", 11), ("The Apartment", 5), ("West Side Story", 10),
    ("Lawrence of Arabia", 7), ("Tom Jones", 4), ("My Fair Lady", 8),
    ("The Sound of Music", 5), ("A Man for All Seasons", 6), ("In the Heat of the Night", 5),
    ("Oliver!", 5), ("Midnight Cowboy", 3), ("Patton", 7), ("The French Connection", 5),
    ("The Godfather", 3), ("The Sting", 7), ("The Godfather Part II", 6),
    ("One Flew Over the Cuckoo's Nest", 5), ("Rocky", 3), ("Annie Hall", 4),
    ("The Deer Hunter", 5), ("Kramer vs. Kramer", 5), ("Ordinary People", 4),
    ("Chariots of Fire", 4), ("Gandhi", 8), ("Terms of Endearment", 5), ("Amadeus", 8),
    ("Out of Africa", 7), ("Platoon", 4), ("The Last Emperor", 9), ("Rain Man", 4),
    ("Driving Miss Daisy", 4), ("Dances with Wolves", 7), ("The Silence of the Lambs", 5),
    ("Unforgiven", 4), ("Schindler's List", 7), ("Forrest Gump", 6), ("Braveheart", 5),
    ("The English Patient", 9), ("Titanic", 11), ("Shakespeare in Love", 7),
    ("American Beauty", 5), ("Gladiator", 5), ("A Beautiful Mind", 4), ("Chicago", 6),
    ("The Lord of the Rings: The Return of the King", 11), ("Million Dollar Baby", 4),
    ("Crash", 3), ("The Departed", 4), ("No Country for Old Men", 4),
    ("Slumdog Millionaire", 8), ("The Hurt Locker", 6), ("The King's Speech", 4),
    ("The Artist", 5), ("Argo", 3),
]


def write_set_15():
    write_table("set-15.csv", [
        TRANSCRIBED.format("Academy Award Best Picture winners, competitive awards each won"),
        "Rows in award order, Wings (1927/28) to Argo (2012). Honorary and special awards",
        "(Gone with the Wind, The Best Years of Our Lives, Oliver!) are not counted.",
        "Unverified rows: none.",
    ], BEST_PICTURES, 0)


def main():
    write_set_6()
    write_set_11()
    write_set_12()
    write_set_13()
    write_set_15()
    write_set_23()

    check_table("set-6.csv", 45, 3, 104, 0, median_value=11)
    check_names("set-6.csv")
    check_table("set-11.csv", 150, 1.5, 193, 1, median_value=19.5)
    check_names("set-11.csv")
    check_lifespans_against_maxima()
    check_table("set-12.csv", 68, 22, 730, 0, median_value=75)
    check_names("set-12.csv")

    check_table("set-13.csv", 44, 42, 69, 0)
    check_names("set-13.csv")
    check_table("set-15.csv", 85, 1, 11, 0, median_value=5)
    check_names("set-15.csv")
    check_table("set-23.csv", 35, 1, 11, 0, median_value=1)
    check_names("set-23.csv")
    if sum(v for _, v in CHAMPIONS) != 2014 - 1939 + 1:
        raise SystemExit("set-23.csv: the titles do not add up to one per tournament")
    print("construct_items_a: tables 6, 11, 12, 13, 15 and 23 written and checked")


if __name__ == "__main__":
    main()
