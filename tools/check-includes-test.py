#!/usr/bin/env python3
"""Runs tools/check-includes.py on small temporary trees, so the include check cannot pass silently.

Each case builds a repository with a three-folder game (low, mid, high), the README that orders them
and lists one exception, plus the files of the case, then checks the exit code and the reported lines.
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-includes.py")

README = """# Test tree

## Architecture

```include-order
# top first
high   the top folder
mid    the middle folder
       (a continuation line names no folder)
low    the bottom folder
```

```include-exceptions
game/low/Listener.cpp -> game/high/Screen.h: listens to an event the screen owns
```

## Afterwards

```include-order
low    a block outside the Architecture section does not count (else "low" would appear twice)
```
"""

# The tree every case starts from: it passes as it is.
BASE = {
    "README.md": README,
    "engine/core/Object.h": "#pragma once\n#include <vector>\n",
    "game/low/Value.h": '#pragma once\n#include "engine/core/Object.h"\n',
    "game/mid/Rules.h": '#pragma once\n#include "game/low/Value.h"\n#include <string>\n',
    "game/high/Screen.h": '#pragma once\n#include "game/mid/Rules.h"\n',
    "game/high/sub/Panel.h": '#pragma once\n#include "game/high/Screen.h"\n',
    "game/low/Listener.cpp": '#include "game/low/Value.h"\n#include "game/high/Screen.h"\n',
    "app/Main.cpp": '#include "game/high/Screen.h"\n',
}

# name, files added or replaced (None removes), exit code, lines the output must contain
CASES = [
    ("the base tree passes", {}, 0, ["1 listed exceptions"]),
    (
        "an upward include fails with its file, line and include",
        {"game/low/Value.h": '#pragma once\n\n#include "game/mid/Rules.h"\n'},
        1,
        ['game/low/Value.h:3: "game/mid/Rules.h": low/ may not include mid/'],
    ),
    (
        "an upward include from a nested folder counts for its top folder",
        {"game/mid/deep/Helper.cpp": '#include "game/high/sub/Panel.h"\n'},
        1,
        ['game/mid/deep/Helper.cpp:1: "game/high/sub/Panel.h": mid/ may not include high/'],
    ),
    (
        "a relative include is resolved before it is checked",
        {"game/low/Other.cpp": '#include "../high/Screen.h"\n'},
        1,
        ['game/low/Other.cpp:1: "../high/Screen.h": low/ may not include high/'],
    ),
    (
        "angle brackets do not hide a game include",
        {"game/mid/Angle.cpp": "#include <game/high/Screen.h>\n"},
        1,
        ["game/mid/Angle.cpp:1: <game/high/Screen.h>: mid/ may not include high/"],
    ),
    (
        "an exception covers only the file and header it names",
        {"game/low/Value.cpp": '#include "game/high/Screen.h"\n'},
        1,
        ['game/low/Value.cpp:1: "game/high/Screen.h": low/ may not include high/'],
    ),
    (
        "an exception that no longer matches fails",
        {"game/low/Listener.cpp": '#include "game/low/Value.h"\n'},
        1,
        ["exception 'game/low/Listener.cpp -> game/high/Screen.h'", "matches no upward include"],
    ),
    (
        "the engine never includes the game",
        {"engine/core/Object.cpp": '#include "engine/core/Object.h"\n#include "game/low/Value.h"\n'},
        1,
        ['engine/core/Object.cpp:2: "game/low/Value.h": engine/ never includes game/'],
    ),
    (
        "the game never includes the app",
        {"game/high/Boot.cpp": '#include "app/Main.h"\n'},
        1,
        ['game/high/Boot.cpp:1: "app/Main.h": game/ includes only engine/, game/ and libraries'],
    ),
    (
        "a folder missing from the order fails",
        {"game/extra/Thing.h": '#pragma once\n#include "game/low/Value.h"\n'},
        1,
        ["game/extra/Thing.h:1: folder 'extra' is not in the README's include order"],
    ),
    (
        "a README without the order block is an error of its own",
        {"README.md": "# Test tree\n\n## Architecture\n\nNo blocks.\n"},
        2,
        ["no ```include-order block"],
    ),
]


class CheckIncludesTest(unittest.TestCase):
    def run_checker(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                if text is None:
                    continue
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as handle:
                    handle.write(text)
            result = subprocess.run(
                [sys.executable, CHECKER, "--root", root], capture_output=True, text=True, check=False
            )
            return result.returncode, result.stdout + result.stderr

    def test_cases(self):
        for name, changes, code, expected in CASES:
            with self.subTest(name):
                returned, output = self.run_checker({**BASE, **changes})
                self.assertEqual(returned, code, output)
                for line in expected:
                    self.assertIn(line, output)

    def test_every_fault_is_reported_not_just_the_first(self):
        returned, output = self.run_checker(
            {
                **BASE,
                "game/low/Value.h": '#pragma once\n#include "game/mid/Rules.h"\n#include "game/high/Screen.h"\n',
                "game/mid/Rules.h": '#pragma once\n#include "game/high/Screen.h"\n',
            }
        )
        self.assertEqual(returned, 1, output)
        self.assertEqual(output.count(" may not include "), 3, output)


if __name__ == "__main__":
    unittest.main()
