#!/usr/bin/python3
"""The installed JSON Schema of profiles validates every document kqm2710ctl export --json writes (factory
images, the built-in defaults, profiles with random bytes where no setting is) and refuses broken ones.
Uses Debian's python3-jsonschema; exits 77 (skipped) without it.

Usage: ProfileSchemaTest.py KQM2710CTL SCHEMA SCRATCH"""
import json
import os
import random
import shutil
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed: skipped")
    sys.exit(77)

tool, schema_path, scratch = sys.argv[1:4]
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(scratch)
env = dict(os.environ, XDG_STATE_HOME=os.path.join(scratch, "state"), XDG_DATA_HOME=os.path.join(scratch, "data"))
state = os.path.join(scratch, "mouse")


def ctl(*args):
    done = subprocess.run([tool, "--virtual", "--virtual-state", state, *args], env=env, capture_output=True)
    if done.returncode != 0:
        sys.exit(f"kqm2710ctl {' '.join(args)} failed: {done.stderr.decode()}")
    return done.stdout


with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

documents = {}
for source in ["factory1", "factory2", "factory3", "defaults"]:
    ctl("restore", "--no-backup", source)
    documents[source] = json.loads(ctl("export", "--json"))

# Profiles whose carried bytes (and the bits beside them) are random, their sections damaged or not.
profile = os.path.join(scratch, "random.bin")
ctl("restore", "--no-backup", "factory1")
ctl("read", "-o", profile)
offsets = [int(key, 16) + i for key, hex_text in documents["factory1"]["bytes"].items() for i in range(len(hex_text) // 2)]
rng = random.Random(24)
for round_number in range(5):
    with open(profile, "rb") as f:
        image = bytearray(f.read())
    for offset in offsets:
        image[offset] = rng.randrange(256)
    image[0x7F] = 0x98  # the profile mark
    with open(profile, "wb") as f:
        f.write(image)
    documents[f"random {round_number}"] = json.loads(ctl("export", "--json", profile))

failed = False
for name, document in documents.items():
    for error in validator.iter_errors(document):
        print(f"{name}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
        failed = True

# Broken documents are refused: the schema says something.
broken = {
    "another format": lambda d: d.update(format=2),
    "an unknown setting": lambda d: d["settings"].update({"cpi.speed": "1"}),
    "a missing setting": lambda d: d["settings"].pop("keymode.kept"),
    "a number for a word": lambda d: d["settings"].update({"keymode": 1}),
    "a wrong colour": lambda d: d["settings"].update({"cpi.rgb.1": "#12345"}),
    "hex that is not hex": lambda d: d["bytes"].update({"0x001": "XY"}),
    "three macro slots": lambda d: d["macros"].pop(),
}
for name, change in broken.items():
    document = json.loads(json.dumps(documents["factory1"]))
    change(document)
    if validator.is_valid(document):
        print(f"the schema takes a document with {name}")
        failed = True

sys.exit(1 if failed else 0)
