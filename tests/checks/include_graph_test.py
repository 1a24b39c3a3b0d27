#!/usr/bin/env python3
"""The include check itself: each forbidden include, added to a small tree of
the same layout, fails the check and is named; allowed ones pass."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "include-graph")

# Headers of the small tree, one in each folder that the rules speak of.
HEADERS = [
    "platform/include/platform/window.h",
    "platform/host_include/platform/host.h",
    "platform/src/core/clock.h",
    "platform/src/host/host_loop.h",
    "platform/src/window/queue_feed.h",
    "engine/include/quillom/quillom.h",
    "engine/decode_pass_decoder.h",
    "saver/settings.h",
]

# (file that includes, what it includes, does the check fail)
CASES = [
    ("platform/src/gdi/screen.cpp", "decode_pass_decoder.h", True),
    ("platform/src/kernel/profile.cpp", "quillom/quillom.h", True),
    ("platform/src/window/paint.cpp", "settings.h", True),
    ("engine/paint.cpp", "settings.h", True),
    ("engine/paint.cpp", "platform/host.h", True),
    ("engine/paint.cpp", "core/clock.h", True),
    ("engine/include/quillom/other.h", "../../../saver/settings.h", True),
    ("saver/rotation.cpp", "platform/host.h", True),
    ("saver/rotation.cpp", "host/host_loop.h", True),
    ("platform/src/window/timers.cpp", "host/host_loop.h", True),
    ("platform/src/window/timers.cpp", "../host/host_loop.h", True),
    ("engine/paint.cpp", "platform/window.h", False),
    ("saver/rotation.cpp", "quillom/quillom.h", False),
    ("saver/rotation.cpp", "decode_pass_decoder.h", False),  # no rule keeps the saver from the engine's folder
    ("platform/src/host/host_loop.cpp", "window/queue_feed.h", False),
    ("platform/src/window/timers.cpp", "core/clock.h", False),
    ("tests/engine/paint_test.cpp", "platform/host.h", False),
    ("bench/gdi_fill.cpp", "host/host_loop.h", False),
    ("engine/paint.cpp", "vector", False),
]


def run_check(root):
    return subprocess.run([sys.executable, SCRIPT, "--check", "--root", root], capture_output=True, text=True)


class IncludeCheck(unittest.TestCase):
    def make_tree(self, root, including, included):
        for header in HEADERS:
            os.makedirs(os.path.dirname(os.path.join(root, header)), exist_ok=True)
            open(os.path.join(root, header), "w").close()
        path = os.path.join(root, including)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as source:
            source.write(f'// a file\n#include <cstdint>\n#include "{included}"\n')

    def test_each_forbidden_include_fails_and_is_named(self):
        for including, included, fails in CASES:
            with self.subTest(including=including, included=included), tempfile.TemporaryDirectory() as root:
                self.make_tree(root, including, included)
                result = run_check(root)
                self.assertEqual(result.returncode, 1 if fails else 0, result.stdout + result.stderr)
                self.assertEqual(f"{including}:3: includes" in result.stdout, fails, result.stdout)

    def test_the_tree_of_headers_alone_passes(self):
        with tempfile.TemporaryDirectory() as root:
            self.make_tree(root, "saver/winmain.cpp", "platform/window.h")
            self.assertEqual(run_check(root).returncode, 0)


if __name__ == "__main__":
    unittest.main()
