#!/usr/bin/env python3
"""Prints the medians of a Google Benchmark JSON file as the tables of bench/README.md.

Times and throughputs are CPU time: on a shared machine the wall clock also counts the waits for a core."""
import json
import re
import sys

runs = json.load(open(sys.argv[1]))
median = {}
for b in runs["benchmarks"]:
    if b.get("aggregate_name") == "median":
        median[b["run_name"]] = b

SIZES = ["100KB", "5MB", "50MB"]


def mbps(name):
    b = median.get(name)
    return b["bytes_per_second"] / 1e6 if b and "bytes_per_second" in b else None


def ms(name):
    b = median.get(name)
    if not b:
        return None
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["cpu_time"] * scale


def fmt(value, digits=1):
    return "-" if value is None else f"{value:.{digits}f}"


print("XML parse of the same bytes, MB/s (ratio to pugixml)")
print(f"| {'size':6} | {'tarvane':>16} | {'pugixml':>8} | {'libxml2':>16} | {'tinyxml2':>16} |")
print("|--------|------------------|----------|------------------|------------------|")
for i, size in enumerate(SIZES):
    pugi = mbps(f"BM_XmlParse_Pugixml/{i}")
    cells = []
    for lib in ["Tarvane", "Libxml2", "Tinyxml2"]:
        v = mbps(f"BM_XmlParse_{lib}/{i}")
        cells.append("-" if v is None or not pugi else f"{v:8.1f} ({v / pugi:.2f}x)")
    print(f"| {size:6} | {cells[0]:>16} | {fmt(pugi):>8} | {cells[1]:>16} | {cells[2]:>16} |")

print("\nXML save, beautified, MB/s (ratio to pugixml's indented save)")
print(f"| {'size':6} | {'tarvane':>16} | {'pugixml':>8} |")
print("|--------|------------------|----------|")
for i, size in enumerate(SIZES):
    ours, pugi = mbps(f"BM_XmlSave_Tarvane/{i}"), mbps(f"BM_XmlSave_Pugixml/{i}")
    cell = "-" if ours is None or not pugi else f"{ours:8.1f} ({ours / pugi:.2f}x)"
    print(f"| {size:6} | {cell:>16} | {fmt(pugi):>8} |")

print("\nWhole inventory: ms, MB/s of file, peak memory as a multiple of the file size")
print("| size   | load ms | load MB/s | load/pugixml parse | load peak | save ms | save peak | clone ms | clone peak |")
print("|--------|---------|-----------|--------------------|-----------|---------|-----------|----------|------------|")
for i, size in enumerate(SIZES):
    load = f"BM_InventoryLoad/{i}"
    save = f"BM_InventorySave/{i}"
    clone = f"BM_InventoryClone/{i}"
    pugi = mbps(f"BM_XmlParse_Pugixml/{i}")
    lmb = mbps(load)
    ratio = "-" if lmb is None or not pugi else f"{lmb / pugi:.3f}x"
    def peak(n):
        return fmt(median[n].get("peak_x_file"), 2) + "x" if n in median else "-"
    print(f"| {size:6} | {fmt(ms(load)):>7} | {fmt(lmb):>9} | {ratio:>18} | {peak(load):>9} | "
          f"{fmt(ms(save)):>7} | {peak(save):>9} | {fmt(ms(clone)):>8} | {peak(clone):>10} |")

print("\nPeak memory of the XML document alone (tree and reader), as a multiple of the file size")
for i, size in enumerate(SIZES):
    b = median.get(f"BM_XmlParseMemory_Tarvane/{i}/iterations:1")
    print(f"- {size}: {fmt(b.get('peak_x_file') if b else None, 2)}x")

print("\nCollect and drop (one collect and one drop per unit)")
print("| units   | pooled ms | pooled us/op | unpooled ms | unpooled us/op |")
print("|---------|-----------|--------------|-------------|----------------|")
previous = {}
for units in [1000, 10000, 100000]:
    row = []
    for pooled in [1, 0]:
        t = ms(f"BM_CollectAndDrop/units:{units}/pooled:{pooled}")
        row += [fmt(t, 2), "-" if t is None else f"{t * 1000 / (2 * units):.3f}"]
    print(f"| {units:7} | {row[0]:>9} | {row[1]:>12} | {row[2]:>11} | {row[3]:>14} |")
for pooled in [1, 0]:
    a = ms(f"BM_CollectAndDrop/units:10000/pooled:{pooled}")
    b = ms(f"BM_CollectAndDrop/units:100000/pooled:{pooled}")
    if a and b:
        print(f"100,000 / 10,000 units, {'pooled' if pooled else 'unpooled'}: {b / a:.1f}x the time")

print("\nOther")
for name, label in [("BM_ManufacturingProcesses/1000", "1,000 manufacturing processes to completion"),
                    ("BM_XmlParseManyAttributes/1000", "one element with 1,000 attributes"),
                    ("BM_XmlParseManyAttributes/10000", "one element with 10,000 attributes"),
                    ("BM_XmlParseManyAttributes/100000", "one element with 100,000 attributes"),
                    ("BM_XmlParseLongText/5242880", "a text of 5 MB"),
                    ("BM_XmlParseLongText/20971520", "a text of 20 MB"),
                    ("BM_XmlParseLongText/52428800", "a text of 50 MB")]:
    print(f"- {label}: {fmt(ms(name), 2)} ms")
