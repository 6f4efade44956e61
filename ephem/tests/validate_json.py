#!/usr/bin/env python3
"""Validates JSON files against a JSON Schema (draft 2020-12) with python3-jsonschema.

    validate_json.py SCHEMA FILE...

Checks the schema itself first. Prints one line per invalid file (FILE: the first error) and
exits 1 when any file is invalid, 2 when the schema is not a valid schema, 0 otherwise.
"""
import json
import sys

import jsonschema


def main(argv):
    with open(argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    try:
        jsonschema.Draft202012Validator.check_schema(schema)
    except jsonschema.SchemaError as e:
        print(f"{argv[1]}: not a valid schema: {e.message}")
        return 2
    validator = jsonschema.Draft202012Validator(schema)
    invalid = 0
    for path in argv[2:]:
        with open(path, encoding="utf-8") as f:
            instance = json.load(f)
        errors = sorted(validator.iter_errors(instance), key=lambda e: list(e.path))
        if errors:
            invalid += 1
            where = "/".join(str(p) for p in errors[0].path)
            print(f"{path}: {where}: {errors[0].message}")
    return 1 if invalid else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
