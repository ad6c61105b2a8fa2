"""Writes the CSV, JSON and XML package data that the statistics tables need as small CSVs.
Run by extract_packages.sh with the scratch folder (npm/ and deb/root/ unpacked) and the
output folder."""

import csv
import json
import os
import sys
import xml.etree.ElementTree as ET

scratch, out = sys.argv[1], sys.argv[2]
npm = os.path.join(scratch, "npm")
deb = os.path.join(scratch, "deb", "root")
statsmodels = os.path.join(deb, "usr", "lib", "python3", "dist-packages", "statsmodels", "datasets")


def save(file_name, source, header, rows):
    with open(os.path.join(out, file_name), "w", encoding="utf-8", newline="") as f:
        f.write(f"# {source}\n")
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(header)
        writer.writerows(rows)


def npm_version(pkg):
    with open(os.path.join(npm, pkg, "package.json"), encoding="utf-8") as f:
        return json.load(f)["version"]


def deb_version(pkg):
    # the unpacked changelog's first line names the Debian version
    import gzip
    with gzip.open(os.path.join(deb, "usr", "share", "doc", pkg, "changelog.Debian.gz"), "rt") as f:
        return f.readline().split("(")[1].split(")")[0]


with open(os.path.join(npm, "vega-datasets", "data", "gapminder-health-income.csv"), encoding="utf-8") as f:
    rows = [[r["country"], r["income"], r["health"]] for r in csv.DictReader(f)]
save("gapminder-health-income.csv",
     f"source: npm vega-datasets {npm_version('vega-datasets')}, data/gapminder-health-income.csv, "
     "BSD-3-Clause / Gapminder CC BY 4.0",
     ["country", "income", "health"], rows)

with open(os.path.join(npm, "sales-tax", "res", "sales_tax_rates.json"), encoding="utf-8") as f:
    states = json.load(f)["US"]["states"]
save("sales-tax-us-states.csv",
     f"source: npm sales-tax {npm_version('sales-tax')}, res/sales_tax_rates.json (US.states), MIT",
     ["abbreviation", "rate"], sorted([k, v["rate"]] for k, v in states.items()))

with open(os.path.join(statsmodels, "fertility", "fertility.csv"), encoding="utf-8") as f:
    rows = [[r["Country Name"], r["Country Code"], r["2011"]] for r in csv.DictReader(f) if r["2011"]]
save("fertility-2011.csv",
     f"source: Debian python3-statsmodels {deb_version('python3-statsmodels')}, "
     "statsmodels/datasets/fertility/fertility.csv (column 2011), BSD-3 / World Bank CC BY 4.0",
     ["name", "code", "births_per_woman"], rows)

with open(os.path.join(statsmodels, "macrodata", "macrodata.csv"), encoding="utf-8") as f:
    rows = [[int(float(r["year"])), int(float(r["quarter"])), r["unemp"], r["pop"]] for r in csv.DictReader(f)]
save("macrodata.csv",
     f"source: Debian python3-statsmodels {deb_version('python3-statsmodels')}, "
     "statsmodels/datasets/macrodata/macrodata.csv (unemp in percent, pop in millions), "
     "BSD-3 / BLS and BEA, public domain",
     ["year", "quarter", "unemp", "pop"], rows)

ns = {"bo": "http://www.blueobelisk.org/dict/terminology"}
tree = ET.parse(os.path.join(deb, "usr", "share", "bodr", "elements.xml"))
rows = []
for atom in tree.getroot().iter():
    if not atom.tag.endswith("atom"):
        continue
    fields = {}
    for child in atom:
        ref = child.get("dictRef", "")
        if ref == "bo:name":
            fields["name"] = child.get("value")
        elif ref == "bo:symbol":
            fields["symbol"] = child.get("value")
        elif ref in ("bo:boilingpoint", "bo:meltingpoint"):
            fields[ref[3:]] = child.text.strip()
    if "name" in fields and ("boilingpoint" in fields or "meltingpoint" in fields):
        rows.append([fields["name"], fields.get("symbol", ""),
                     fields.get("boilingpoint", ""), fields.get("meltingpoint", "")])
save("bodr-elements.csv",
     f"source: Debian bodr {deb_version('bodr')}, usr/share/bodr/elements.xml "
     "(bo:boilingpoint, bo:meltingpoint in kelvin), Expat",
     ["name", "symbol", "boiling_kelvin", "melting_kelvin"], rows)
