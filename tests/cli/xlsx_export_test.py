"""kobuto-cli export-xlsx on the sample log, read back with the standard
library only: the sheets, a few cells of each kind, their number formats,
the frozen panes, and that a failed export leaves an existing file alone."""
import os
import re
import subprocess
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"

cli, data = sys.argv[1], sys.argv[2]
sample = os.path.join(data, "..", "..", "resources", "sample", "mjscore.txt")
failures = []


def check(what, expected, actual):
    if expected != actual:
        failures.append(f"{what}: expected {expected!r}, got {actual!r}")


def run(*args):
    return subprocess.run([cli, "--home", home, *args], capture_output=True, text=True)


def col_index(ref):
    letters = re.match(r"[A-Z]+", ref).group(0)
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - 64
    return n - 1


class Workbook:
    def __init__(self, path):
        self.zip = zipfile.ZipFile(path)
        book = ET.fromstring(self.zip.read("xl/workbook.xml"))
        rels = ET.fromstring(self.zip.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in rels}
        self.sheets = [(s.get("name"), "xl/" + targets[s.get(REL)]) for s in book.find("m:sheets", NS)]
        styles = ET.fromstring(self.zip.read("xl/styles.xml"))
        numfmts = {int(f.get("numFmtId")): f.get("formatCode")
                   for f in styles.iterfind("m:numFmts/m:numFmt", NS)}
        self.formats = [numfmts.get(int(x.get("numFmtId")), x.get("numFmtId"))
                        for x in styles.find("m:cellXfs", NS)]
        strings = []
        if "xl/sharedStrings.xml" in self.zip.namelist():
            for si in ET.fromstring(self.zip.read("xl/sharedStrings.xml")):
                strings.append("".join(t.text or "" for t in si.iter("{%s}t" % NS["m"])))
        self.strings = strings

    def sheet(self, name):
        """Rows of (value, number format) by column, and the sheet's pane."""
        path = dict(self.sheets)[name]
        root = ET.fromstring(self.zip.read(path))
        rows = []
        for row in root.iterfind("m:sheetData/m:row", NS):
            cells = {}
            for c in row.iterfind("m:c", NS):
                kind = c.get("t")
                style = int(c.get("s", "0"))
                if kind == "inlineStr":
                    value = "".join(t.text or "" for t in c.iter("{%s}t" % NS["m"]))
                elif kind == "s":
                    value = self.strings[int(c.find("m:v", NS).text)]
                else:
                    value = float(c.find("m:v", NS).text)
                cells[col_index(c.get("r"))] = (value, self.formats[style])
            rows.append(cells)
        pane = root.find("m:sheetViews/m:sheetView/m:pane", NS)
        frozen = None if pane is None else (pane.get("xSplit"), pane.get("ySplit"), pane.get("state"))
        return rows, frozen


with tempfile.TemporaryDirectory() as home:
    run("users", "create", "demo")
    check("analysis", 0, run("analyze", "--user", "demo", "--log", sample).returncode)
    out = os.path.join(home, "out.xlsx")
    result = run("export-xlsx", "--user", "demo", "--date-type", "0", "--count", "0", "--out", out)
    check("export status", 0, result.returncode)
    check("no temporary file left", ["out.xlsx"], sorted(f for f in os.listdir(home) if f.startswith("out")))
    book = Workbook(out)
    check("sheet names", ["成績一覧", "対局一覧", "MJ_PlayerList", "MJ_YakuList", "MJ_TakuTypeList",
                          "MJ_TakuNameList", "MJ_GameList", "MJ_GameListIndex", "MJ_ScoreList",
                          "MJ_AgariPointList", "MJ_AgariYakuList"], [n for n, _ in book.sheets])

    # The record list as kobuto-cli records prints the grid.
    records = run("records", "--user", "demo", "--date-type", "0", "--count", "0").stdout.splitlines()
    grid = [line.split("\t") for line in records]
    captions = grid[0]
    rows, frozen = book.sheet("成績一覧")
    check("record list: frozen header row and name columns", ("2", "1", "frozen"), frozen)
    header = [rows[0][c][0] for c in sorted(rows[0])]
    check("record list: number column", "№", header[0])
    check("record list: name caption", captions[2], header[1])
    check("record list: one row per player", len(grid) - 1, len(rows) - 1)
    col = {name: i for i, name in enumerate(header)}
    first = {captions[i]: v for i, v in enumerate(grid[1])}
    sheet_first = rows[1]
    check("record list: the first player", first[captions[2]], sheet_first[col[captions[2]]][0])
    check("record list: games as a whole number", (float(first["対局数"]), "0"), sheet_first[col["対局数"]])
    rate = sheet_first[col["和了 確率"]]
    check("record list: a rate in percent", ("##0.0%", round(float(first["和了 確率"].rstrip("%")) / 100, 4)),
          (rate[1], round(rate[0], 4)))
    rank = sheet_first[col["平均 順位"]]
    check("record list: the average rank", (float(first["平均 順位"]), "0.00"), (round(rank[0], 2), rank[1]))
    day = sheet_first[col["最終 対局日"]]
    check("record list: the last game day is a date", "yy/mm/dd", day[1])
    check("record list: a day of 2016", True, 42370 <= day[0] < 42736)
    check("record list: minutes grouped", "###,###,##0", sheet_first[col["総対局 時間"]][1])

    games = run("games", "--user", "demo", "--date-type", "0").stdout.splitlines()
    rows, frozen = book.sheet("対局一覧")
    check("game list: one row per game", len(games) - 1, len(rows) - 1)
    check("game list: first caption", "対局日", rows[0][0][0])
    check("game list: the date is a date", "yy/mm/dd", rows[1][0][1])
    last = max(rows[0])
    check("game list: the newest game first", games[1].split("\t")[-1], rows[1][last][0])
    check("game list: a score with its sign", "+0;-0;0", rows[1][7][1])

    # A CSV table with the CSV file's columns.
    rows, frozen = book.sheet("MJ_ScoreList")
    check("score list header", ["ゲームID", "順序", "順位", "プレイヤID", "点数", "ハコ", "焼鳥"],
          [rows[0][c][0] for c in sorted(rows[0])])
    check("score list: the GameID stays text without the apostrophe", str, type(rows[1][0][0]))
    check("score list: no apostrophe", False, rows[1][0][0].startswith("'"))
    check("score list: the rank is a number", float, type(rows[1][2][0]))
    rows, _ = book.sheet("MJ_GameList")
    check("game table: the start is a date and time", "yyyy/mm/dd hh:mm", rows[1][5][1])

    # A failed export leaves the file that was there.
    with open(out, "rb") as f:
        before = f.read()
    os.mkdir(out + ".tmp")  # the temporary file cannot be made
    failed = run("export-xlsx", "--user", "demo", "--out", out)
    check("an export that cannot write fails", 1, failed.returncode)
    with open(out, "rb") as f:
        check("the old workbook is untouched", before, f.read())
    check("an unknown user fails", 1, run("export-xlsx", "--user", "nobody", "--out", out).returncode)

for line in failures:
    print("FAILED:", line)
print(f"{len(failures)} failure(s)" if failures else "all checks passed")
sys.exit(1 if failures else 0)
