#!/usr/bin/python3
"""The rounds and the rules through the built program.

    check_calendar.py VELMORA WORK_DIR

Writes small leagues, runs `velmora --export rounds|ics|json` on them and checks what comes out:
the rounds text as a chat would get it, the calendar line by line (CR LF, folded at 75 octets,
UTF-8 whole on every line) and read back by icalendar (every round an all-day event on its
deadline with its games, UIDs stable while scores change), the JSON's rules and rounds, and a
damaged [velmora] block said once on standard error while the export goes on with status 0.
"""
import datetime
import json
import pathlib
import subprocess
import sys

import icalendar

VELMORA = sys.argv[1]
WORK = pathlib.Path(sys.argv[2])
WORK.mkdir(parents=True, exist_ok=True)
failures = []
passes = 0


def check(condition, what):
    global passes
    passes += bool(condition)
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def league_bytes(period, players, scores, tail=b""):
    """A league file: players as entries, scores by game in creation order (the program's order:
    each new player against every earlier one, the earlier entry on the left)."""
    games = []
    for j in range(len(players)):
        for i in range(j):
            games.append(f"{players[i]}  VS  {players[j]}")
    lines = ["Wolves", period, str(len(players)), *players, str(len(games))]
    for k, caption in enumerate(games):
        lines += [caption, scores.get(k, "0:0")]
    data = "".join(line + "\r\n" for line in lines).encode("cp1251")
    return data + tail, games


def run(*args):
    result = subprocess.run([VELMORA, *args], capture_output=True, timeout=60)
    return result.returncode, result.stdout, result.stderr


def write(name, data):
    path = WORK / name
    path.write_bytes(data)
    return str(path)


PERIOD = "01.09.05  по  30.09.05"
PLAYERS = ["Ann(Z)", "Bob(T)", "Cid(P)", "Дэн(R)"]

# --- The rounds text --------------------------------------------------------------------------
data, games = league_bytes(PERIOD, PLAYERS, {0: "2:1", 3: "1:1"}, b"[velmora]\r\ntiebreak=h2h,maps\r\n")
league = write("four.vlm", data)
status, out, err = run("--export", "rounds", league)
check(status == 0 and err == b"", f"rounds: status {status}, {err!r}")
expected = (
    "Wolves, 01.09.05  по  30.09.05\n"
    "При равенстве очков: личные встречи, разница карт.\n"
    "\nТур 1, до 11.09.2005\nBob(T)  VS  Cid(P)  —\nAnn(Z)  VS  Дэн(R)  1:1\n"
    "\nТур 2, до 20.09.2005\nAnn(Z)  VS  Bob(T)  2:1\nCid(P)  VS  Дэн(R)  —\n"
    "\nТур 3, до 30.09.2005\nAnn(Z)  VS  Cid(P)  —\nBob(T)  VS  Дэн(R)  —\n"
)
check(out.decode("utf-8") == expected, "rounds text:\n" + out.decode("utf-8", "replace"))

# --- The calendar -----------------------------------------------------------------------------
ics_path = str(WORK / "four.ics")
status, out, err = run("--export", "ics", "--output", ics_path, league)
check(status == 0 and err == b"", f"ics: status {status}, {err!r}")
raw = pathlib.Path(ics_path).read_bytes()
check(raw.endswith(b"\r\n") and b"\n" not in raw.replace(b"\r\n", b""), "ics: every line ends in CR LF")
for line in raw.split(b"\r\n"):
    check(len(line) <= 75, f"ics: a line of {len(line)} octets")
    try:
        line.decode("utf-8")
    except UnicodeDecodeError:
        check(False, f"ics: a line splits a UTF-8 character: {line!r}")
calendar = icalendar.Calendar.from_ical(raw)
check(str(calendar["VERSION"]) == "2.0" and "PRODID" in calendar, "ics: VERSION and PRODID")
events = list(calendar.walk("VEVENT"))
check(len(events) == 3, f"ics: {len(events)} events for 3 rounds")
deadlines = [datetime.date(2005, 9, 11), datetime.date(2005, 9, 20), datetime.date(2005, 9, 30)]
round_games = [["Ann(Z)  VS  Дэн(R)", "Bob(T)  VS  Cid(P)"], ["Ann(Z)  VS  Bob(T)", "Cid(P)  VS  Дэн(R)"],
               ["Ann(Z)  VS  Cid(P)", "Bob(T)  VS  Дэн(R)"]]
uids = []
for k, event in enumerate(events):
    start, end = event["DTSTART"].dt, event["DTEND"].dt
    check(not isinstance(start, datetime.datetime) and start == deadlines[k], f"ics: round {k + 1} on {start}")
    check(end == start + datetime.timedelta(days=1), f"ics: round {k + 1} lasts one day")
    check(f"Тур {k + 1}" in str(event["SUMMARY"]), f"ics: round {k + 1}'s summary {event['SUMMARY']}")
    description = str(event["DESCRIPTION"])
    for caption in round_games[k]:
        check(caption in description, f"ics: round {k + 1} lists {caption}: {description!r}")
    uids.append(str(event["UID"]))
    check("DTSTAMP" in event, f"ics: round {k + 1} has its DTSTAMP")
check(len(set(uids)) == 3, f"ics: UIDs not distinct: {uids}")
check("личные встречи" in str(calendar["X-WR-CALDESC"]), "ics: the calendar names the rule")

# A score entered: the same events, the same UIDs; the same league twice: the same bytes.
data2, _ = league_bytes(PERIOD, PLAYERS, {0: "2:1", 3: "1:1", 5: "3:0"}, b"[velmora]\r\ntiebreak=h2h,maps\r\n")
status, again, _ = run("--export", "ics", write("four_later.vlm", data2))
later = icalendar.Calendar.from_ical(again)
check([str(e["UID"]) for e in later.walk("VEVENT")] == uids, "ics: UIDs change with a score")
status, same, _ = run("--export", "ics", league)
check(same == raw, "ics: the same league gives other bytes")

# A period without dates: a calendar without events that says why.
status, out, err = run("--export", "ics", write("undated.vlm", league_bytes("осенью", PLAYERS, {})[0]))
undated = icalendar.Calendar.from_ical(out)
check(status == 0 and list(undated.walk("VEVENT")) == [], "ics: events without deadlines")
check("Сроков нет" in str(undated["X-WR-CALDESC"]), "ics: an undated calendar says why it is empty")

# --- The JSON: rules and rounds ---------------------------------------------------------------
status, out, err = run("--export", "json", league)
document = json.loads(out)
check(document["rules"] == ["h2h", "maps"], f"json: rules {document['rules']}")
check([r["number"] for r in document["rounds"]] == [1, 2, 3], "json: round numbers")
check([r["deadline"] for r in document["rounds"]] == ["2005-09-11", "2005-09-20", "2005-09-30"],
      "json: deadlines")
listed = sorted(g for r in document["rounds"] for g in r["games"])
check(listed == list(range(len(games))), f"json: every game in one round: {listed}")
for r, captions in zip(document["rounds"], round_games):
    check(sorted(document["games"][g]["caption"] for g in r["games"]) == captions, f"json: round {r['number']}")
status, out, err = run("--export", "json", write("default.vlm", league_bytes("", PLAYERS, {})[0]))
document = json.loads(out)
check(document["rules"] == ["maps"] and all(r["deadline"] is None for r in document["rounds"]),
      "json: the default rule and no deadlines")

# --- A damaged block: said once, the export made under the default rule -------------------------
damaged = write("damaged.vlm", league_bytes(PERIOD, PLAYERS, {0: "2:1"}, b"[velmora]\r\ntiebreak=h2h,goals\r\n")[0])
status, out, err = run("--export", "json", damaged)
lines = err.decode("utf-8").splitlines()
check(status == 0, f"damaged block: status {status}")
check(len(lines) == 1 and "[velmora]" in lines[0] and "goals" in lines[0], f"damaged block: {lines}")
check(json.loads(out)["rules"] == ["maps"], "damaged block: not the default rule")

print(f"{passes} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
