#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

    fuzz/make_seeds.py

Each seed is a small input that reaches one path; the fuzzer grows the rest from them.
"""
import hashlib
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Windows-1251 bytes of a few Cyrillic words, as the program holds them.
PO = "по".encode("cp1251")
IGROK = "Игрок".encode("cp1251")


def league_file(clan, period, roster, games, end=b"\r\n"):
    lines = [clan, period, str(len(roster)).encode()] + roster + [str(len(games)).encode()]
    for caption, score in games:
        lines += [caption, score]
    return b"".join(line + end for line in lines)


WOLVES = league_file(b"Wolves", b"01.09.05  " + PO + b"  30.09.05", [b"Ann(Z)", b"Bob(T)", b"Cid(P)"],
                     [(b"Ann(Z)  VS  Bob(T)", b"2:1"), (b"Ann(Z)  VS  Cid(P)", b"0:0"),
                      (b"Bob(T)  VS  Cid(P)", b"3:0")])

LEAGUE_FILE = {
    "wolves.vlm": WOLVES,
    "wolves_rules.vlm": WOLVES + b"[velmora]\r\ntiebreak=h2h,h2h-maps,sb\r\nkept=as=is\r\n",
    "wolves_damaged_rules.vlm": WOLVES + b"\r\n[velmora]\r\nnot a key\r\ntiebreak=h2h,goals\r\n",
    "wolves_lf.vlm": WOLVES.replace(b"\r\n", b"\n"),
    "empty.vlm": b"\r\n12.12.12  " + PO + b"  12.12.12\r\n0\r\n0\r\n",
    "two_lines.vlm": b"Clan\r\nPeriod\r\n",
    "count_then_text.vlm": b"C\r\nP\r\n  \r\n2 players\r\nA(Z)\r\nB(T)\r\n\t1\r\nA(Z)  VS  B(T)\r\n1:1\r\n",
    "count_with_letters.vlm": b"C\r\nP\r\n3x\r\n",
    "hex_counts.vlm": b"C\r\nP\r\n$2\r\nA(R)\r\nB(P)\r\n0x1\r\nA(R)  VS  B(P)\r\n0:3\r\n",
    "negative_count.vlm": b"C\r\nP\r\n-4\r\n+1\r\nA  VS  B\r\n2:2\r\n",
    "too_many_players.vlm": b"C\r\nP\r\n102\r\n",
    "too_many_games.vlm": b"C\r\nP\r\n0\r\n5051\r\n",
    "full_but_short.vlm": b"C\r\nP\r\n101\r\n",
    "damaged_score.vlm": league_file(b"C", b"P", [b"A(Z)", b"B(T)"], [(b"A(Z)  VS  B(T)", b"x:1")]),
    "short_score.vlm": league_file(b"C", b"P", [b"A(Z)", b"B(T)"], [(b"A(Z)  VS  B(T)", b"2")]),
    "ctrl_z.vlm": WOLVES[:60] + b"\x1a" + WOLVES[60:],
    "stray_cr.vlm": b"Cl\ran\r\nP\r\n1\r\nA\r(Z)\r\r\n0\r\n",
    "cyrillic.vlm": league_file(IGROK, b"01.01.06  " + PO + b"  31.01.06", [IGROK + b"(T)", b"(Z)"],
                                [(IGROK + b"(T)  VS  (Z)", b"3:2")]),
    "substring_names.vlm": league_file(b"C", b"P", [b"XAl(Z)", b"Bob(T)", b"Al(Z)"],
                                       [(b"XAl(Z)  VS  Bob(T)", b"2:1"), (b"XAl(Z)  VS  Al(Z)", b"2:0"),
                                        (b"Bob(T)  VS  Al(Z)", b"0:0")]),
    "long_entry.vlm": league_file(b"C" * 300, b"P", [b"N" * 40 + b"(P)", b"M(R)"],
                                  [(b"N" * 40 + b"(P)  VS  M(R)", b"1:2")]),
    "html_text.vlm": league_file(b"<&>", b"\"'", [b"<b>(Z)", b"&amp;(T)"], [(b"<b>(Z)  VS  &amp;(T)", b"3:3")]),
}


# Players whose names start with what a spreadsheet takes for a formula, a tab among them, every
# pair of them playing: both CSV files must guard each. (A carriage return cannot come from a
# league file: the reader leaves every one out.)
FORMULA_NAMES = [b"=Eq(Z)", b"+Pl(T)", b"-Mi(P)", b"@At(R)", b"\tTab(Z)"]
FORMULA_STARTS = league_file(b"=HYPERLINK(1)", b"\t01.09.05", FORMULA_NAMES,
                             [(a + b"  VS  " + b, b"%d:%d" % (i % 3, j % 3))
                              for i, a in enumerate(FORMULA_NAMES) for j, b in enumerate(FORMULA_NAMES) if i < j])

# The exports' seeds: leagues of the file reader's seeds that reach its writers, and the formula
# starters. (hostile.vlm and odd_entries.vlm there were written from the tests' leagues.)
EXPORTS = {name: LEAGUE_FILE[name] for name in (
    "wolves.vlm", "wolves_rules.vlm", "empty.vlm", "damaged_score.vlm", "short_score.vlm", "stray_cr.vlm", "cyrillic.vlm",
    "substring_names.vlm", "html_text.vlm")}
EXPORTS["formula_starts.vlm"] = FORMULA_STARTS

# A name longer than the pieces the writers escape at a time (64 KB), with what each format
# escapes throughout, so that escapes fall on the boundaries between pieces.
LONG_NAME = b"=" + b"".join(b"%d\"a,b&<" % i + IGROK for i in range(5000))[:66000] + b"(Z)"
EXPORTS["long_name.vlm"] = league_file(b"C", b"P", [LONG_NAME, b"Bob(T)"], [(LONG_NAME + b"  VS  Bob(T)", b"2:1")])

# Counts longer than 32 bytes, read from their first 32.
LONG_COUNTS = {
    "long_count.vlm": b"C\r\nP\r\n" + b"0" * 31 + b"2" + b"0" * 8 + b"\r\nA(Z)\r\nB(T)\r\n" + b"0" * 40 +
                      b"1\r\nA(Z)  VS  B(T)\r\n2:1\r\n",
    "long_count_tail.vlm": b"C\r\nP\r\n" + b"0" * 31 + b"1abc\r\nA(Z)\r\n0\r\n",
}
LEAGUE_FILE.update(LONG_COUNTS)

# Leagues the exports get from files that end early: the league as read, empty texts where lines
# were missing.
EXPORTS.update(LONG_COUNTS)
EXPORTS.update({
    "short_no_line_end.vlm": b"Hawks\r\nP\r\n3\r\nAnn(Z)\r\nBob(T)",
    "short_mid_game.vlm": WOLVES[:WOLVES.index(b"Bob(T)  VS  Cid(P)") + 8],
    "short_one_line.vlm": b"Wolves",
    "short_ctrl_z.vlm": b"Hawks\r\nP\r\n2\r\nAnn(Z)\r\n\x1aBob(T)\r\n1\r\nAnn(Z)  VS  Bob(T)\r\n1:0\r\n",
})


def add(name, race=0):
    return bytes([0, race, len(name)]) + name


ROSTER = {
    "three_and_delete": add(b"Ann", 0) + add(b"Bob", 1) + add(b"Cid", 2) + bytes([6, 1]),
    "duplicate_name": add(b"Ann", 0) + add(b"Bob", 3) + bytes([3, 1, 0]) + add(b"bob", 2),
    "empty_names": add(b"", 0) + add(b"", 1) + add(b"Z", 0) + bytes([6, 0]),
    "full_roster": bytes([5, 110, 1]) + b"p" + add(b"late", 2) + bytes([6, 50, 7, 0]) + add(b"again", 1),
    "deceiving_left": add(b"a", 0) + bytes([4, 0, 0, 0, 0]) + add(b"c", 1) + bytes([6, 0]),
    "deceiving_right": add(b"b", 1) + add(b"x", 2) + bytes([4, 1, 0, 0]) + bytes([6, 0]),
    "delete_unknown": add(b"Bob", 0) + add(b"JimBob", 0) + bytes([7, 1, 6]) + b"Bob(Z)" + bytes([6, 0]),
    "cyrillic": add(IGROK, 3) + add(IGROK + b" ", 3) + bytes([7, 0]) + add(IGROK, 1),
}


def recovery_file(league, path=b"/leagues/wolves.vlm", changed=b"2026-01-02T03:04:05.678Z", extra=b"", pid=b"4242"):
    """A recovery file: the note, an empty line, the league file's bytes."""
    from urllib.parse import quote
    note = [b"Velmora recovery 1", b"pid: " + pid, b"file: " + quote(path, safe="/").encode(),
            b"changed: " + changed, b"size: " + str(len(league)).encode(),
            b"sha256: " + hashlib.sha256(league).hexdigest().encode()]
    return b"\n".join(note) + b"\n" + extra + b"\n" + league


SOUND = recovery_file(WOLVES)

RECOVERY_NOTE = {
    "sound": SOUND,
    "never_saved": recovery_file(WOLVES, path=b""),
    "cyrillic_path": recovery_file(WOLVES, path="/home/ann/Лиги клана/осень 100%.vlm".encode()),
    "empty_league": recovery_file(b""),
    "blank_lines_in_league": recovery_file(b"\n\nC\r\n\n"),
    "later_line": recovery_file(WOLVES, extra=b"colour: blue\n"),
    "key_twice": recovery_file(WOLVES, extra=b"file: /b%20c.vlm\n"),
    "leap_day_before_epoch": recovery_file(WOLVES, changed=b"1968-02-29T23:59:59.999Z"),
    "cut_short": SOUND[:-5],
    "league_byte_changed": SOUND[:-4] + b"X" + SOUND[-3:],
    "other_format": SOUND.replace(b"recovery 1", b"recovery 2", 1),
    "no_key_and_value": SOUND.replace(b"size: ", b"size:", 1),
    "no_sha256": SOUND.replace(b"\nsha256: ", b"\nx-", 1),
    "month_13": recovery_file(WOLVES, changed=b"2026-13-02T03:04:05.678Z"),
    "negative_pid": recovery_file(WOLVES, pid=b"-1"),
    # The stamp of the league's file as last read or saved, which a save after recovering checks.
    "stamp": recovery_file(WOLVES, extra=b"stamp: 1 1 137 1772388245 120000000 9f3ac2d41e07b865\n"),
    "stamp_of_no_file": recovery_file(WOLVES, path=b"", extra=b"stamp: 0 0 0 0 0 0000000000000000\n"),
    "stamp_unreadable": recovery_file(WOLVES, extra=b"stamp: 1 0 0 0 0 0000000000000000\n"),
    "stamp_before_1970": recovery_file(WOLVES, extra=b"stamp: 1 1 5 -86400 5 ffffffffffffffff\n"),
    "stamp_short": recovery_file(WOLVES, extra=b"stamp: 1 1 137 1772388245 120000000\n"),
    "stamp_bad_hash": recovery_file(WOLVES, extra=b"stamp: 1 1 137 1772388245 120000000 9f3ac2d41e07b86g\n"),
    "stamp_twice": recovery_file(WOLVES, extra=b"stamp: 2 1 0 0 0 0\nstamp: 1 1 137 1 2 00000000000000ff\n"),
}

# The archive's seeds: season files split by SPLIT, each led by its modification day's byte, and
# aliases.txt last: two seasons and a rename, a damaged and a short season, a cycle of aliases.
SPLIT = b"\xff\x00\xff\x00"
MARCH = league_file(b"Wolves", b"01.03.05  " + PO + b"  31.03.05", [b"Anna(P)", b"Bob(T)"],
                    [(b"Anna(P)  VS  Bob(T)", b"1:2")])
ARCHIVE = {
    "two_seasons_and_a_rename": SPLIT.join([b"\x01" + WOLVES, b"\x02" + MARCH, b"Anna = Ann\n# a comment\n"]),
    "damaged_and_short": SPLIT.join([b"\x05" + LEAGUE_FILE["damaged_score.vlm"], b"\x06" + WOLVES[:60],
                                     b"\x07" + LEAGUE_FILE["hex_counts.vlm"], b""]),
    "alias_cycle": SPLIT.join([b"\x01" + WOLVES, b"a = b\nb = a\nAnn = Bob\nno equals\n\xc0 = x\n"]),
    "undated": SPLIT.join([b"\x09" + WOLVES.replace(b"01.09.05", b"summer  "), b"\x03" + MARCH, b""]),
}


def main():
    for target, seeds in (("league_file", LEAGUE_FILE), ("roster", ROSTER), ("exports", EXPORTS),
                          ("recovery_note", RECOVERY_NOTE), ("archive", ARCHIVE)):
        folder = os.path.join(HERE, "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
