#!/usr/bin/python3
"""Fails when a text of the interface has no finished English translation.

Runs lupdate over ui/ into a copy of resources/translations/velmora_en.ts (the committed file
is left alone), then lists every message whose translation is unfinished or empty, and every
translation whose %1-style arguments differ from its source text's.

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
    print(f"{messages} texts in ui/, {len(faults)} faults")
    for fault in faults:
        print(f"  {fault}")
    if faults:
        print("Translate them in resources/translations/velmora_en.ts (the update_translations target "
              "adds new texts to it).")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
