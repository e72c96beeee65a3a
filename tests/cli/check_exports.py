#!/usr/bin/python3
"""Validates exports as other tools would read them: JSON against the league schema
(python3-jsonschema) and HTML through an HTML5 parser (python3-html5lib) that must report no
parse error.  Usage: check_exports.py SCHEMA [--json FILE]... [--html FILE]...
Prints one line per file and exits 1 at the first file that fails."""
import json
import sys

import html5lib
import jsonschema


def main(argv):
    schema = json.load(open(argv[1], encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    args = argv[2:]
    if not args or len(args) % 2:
        print("usage: check_exports.py SCHEMA [--json FILE]... [--html FILE]...")
        return 2
    for kind, path in zip(args[::2], args[1::2]):
        data = open(path, "rb").read()
        if kind == "--json":
            document = json.loads(data.decode("utf-8"))
            errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
            if errors:
                print(f"FAIL {path}: {errors[0].message} at {list(errors[0].path)}")
                return 1
            print(f"ok {path}: valid against the schema")
        elif kind == "--html":
            parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"))
            parser.parse(data, transport_encoding=None)
            if parser.errors:
                (line, col), code, info = parser.errors[0]
                print(f"FAIL {path}: {len(parser.errors)} parse errors, first {code} {info} at {line}:{col}")
                return 1
            if parser.documentEncoding != "utf-8":
                print(f"FAIL {path}: read as {parser.documentEncoding}, not utf-8")
                return 1
            print(f"ok {path}: no HTML5 parse error, utf-8")
        else:
            print(f"unknown kind {kind}")
            return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
