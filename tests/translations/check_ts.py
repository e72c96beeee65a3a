#!/usr/bin/python3
"""Fails when a text of the interface has no finished English translation.

Runs lupdate over ui/ into a copy of resources/translations/velmora_en.ts (the committed file
is left alone), then lists every message whose translation is unfinished or empty, and every
translation whose %1-style arguments differ from its source text's. It also lists every string
literal in ui/ with Cyrillic letters that lupdate did not take as (part of) a source text: a
Russian text that no translation can reach, such as one passed through a helper lupdate does not
know, or never wrapped at all.

    check_ts.py LUPDATE SOURCE_DIR WORK_DIR
"""
import pathlib
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET


def arguments(text):
    return sorted(re.findall(r"%L?\d+", text or ""))


# Russian that is data, not interface: the league period's literal "  по  " (written to the league
# file as it is, and in the period field's masks and samples), and the PDF export, a file the
# program writes, like the league file and the reports.
PERIOD_LITERAL = "  по  "
DATA_FILES = {"pdf_export.cpp"}

CYRILLIC = re.compile("[\u0400-\u04FF]")


def is_data(literal):
    return not CYRILLIC.search(literal.replace(PERIOD_LITERAL, ""))

ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def string_literals(code):
    """The string literals of C++ source, comments skipped, simple escapes undone."""
    literals = []
    i, n = 0, len(code)
    while i < n:
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif code[i] == "'":
            i += 1
            while i < n and code[i] != "'":
                i += 2 if code[i] == "\\" else 1
            i += 1
        elif code[i] == '"':
            i += 1
            text = []
            while i < n and code[i] != '"':
                if code[i] == "\\" and i + 1 < n:
                    text.append(ESCAPES.get(code[i + 1], "\\" + code[i + 1]))
                    i += 2
                else:
                    text.append(code[i])
                    i += 1
            literals.append("".join(text))
            i += 1
        else:
            i += 1
    return literals


def main():
    lupdate, source_dir, work_dir = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    work_dir.mkdir(parents=True, exist_ok=True)
    ts = work_dir / "velmora_en.ts"
    shutil.copyfile(source_dir / "resources/translations/velmora_en.ts", ts)
    # The same options as the update_translations target.
    subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete", "-source-language", "ru",
                    "-target-language", "en", "-I", str(source_dir), str(source_dir / "ui"), "-ts", str(ts)], check=True)
    faults = []
    messages = 0
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            messages += 1
            source = message.findtext("source")
            translation = message.find("translation")
            forms = [form.text for form in translation.iter("numerusform")] or [translation.text]
            where = f"{name}: {source!r}"
            if translation.get("type") == "unfinished" or not all(forms):
                faults.append(f"{where} has no finished English translation")
            elif any(arguments(form) != arguments(source) for form in forms):
                faults.append(f"{where}: the translation's arguments differ ({forms!r})")
    sources = [message.findtext("source") or "" for message in ET.parse(ts).getroot().iter("message")]
    # ui/ and its subfolders, as lupdate reads them.
    for path in sorted((source_dir / "ui").rglob("*.[ch]*")):
        if path.name in DATA_FILES:
            continue
        for literal in string_literals(path.read_text(encoding="utf-8")):
            if not is_data(literal) and not any(literal in source for source in sources):
                where = path.relative_to(source_dir).as_posix()
                faults.append(f"{where}: {literal!r} is Russian but not a translatable text")
    print(f"{messages} texts in ui/, {len(faults)} faults")
    for fault in faults:
        print(f"  {fault}")
    if faults:
        print("Wrap Russian texts in tr() or QCoreApplication::translate() (a helper of your own must "
              "get its texts marked with QT_TRANSLATE_NOOP) and translate them in "
              "resources/translations/velmora_en.ts (the update_translations target adds new texts to it).")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
