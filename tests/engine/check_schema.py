#!/usr/bin/env python3
"""Checks saved games against their JSON Schema: every file named good-* must meet it and
every file named bad-* must not. Prints each file that goes the other way; exits 1 if any."""
import json
import pathlib
import sys

from jsonschema import Draft202012Validator

schema = json.loads(pathlib.Path(sys.argv[1]).read_text(encoding="utf-8"))
Draft202012Validator.check_schema(schema)
validator = Draft202012Validator(schema)
failed = False
for name in sys.argv[2:]:
    path = pathlib.Path(name)
    errors = list(validator.iter_errors(json.loads(path.read_text(encoding="utf-8"))))
    if path.name.startswith("good") and errors:
        print(f"{path.name}: {errors[0].json_path}: {errors[0].message}")
        failed = True
    elif path.name.startswith("bad") and not errors:
        print(f"{path.name}: the schema takes it")
        failed = True
sys.exit(1 if failed else 0)
