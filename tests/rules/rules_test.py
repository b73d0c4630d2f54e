#!/usr/bin/env python3
"""scripts/rules on small trees: each rule names the breach planted for it, by file and line, and a
tree that keeps every rule passes. Run by CTest (Rules.*)."""
import os
import subprocess
import sys
import tempfile
import unittest

RULES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "rules")

CLEAN = {
    "src/shell/SceneNames.h": 'struct SceneNames { static constexpr const char* house = "house"; };\n',
    "src/platform/include/platform/Describe.h": "#pragma once\n",
    "src/platform/include/platform/TypeRegistry.h": "#pragma once\n",
    "src/platform/include/platform/TypeBuilder.h": '#pragma once\n#include "platform/Describe.h"\n',
    "src/platform/include/platform/sdl/Desktop.h": "#pragma once\nint RunDesktop();\n",
    "src/platform/DamageTracker.h": "#pragma once\n",
    "src/platform/sdl/Window.h": '#pragma once\n#include "platform/Describe.h"\n#include "platform/DamageTracker.h"\n',
    "src/app/main.cpp": '#include "platform/sdl/Desktop.h"\n#include "npc/Walker.h"\n',
    "src/npc/PathNode.h": '#pragma once\n#include "platform/Describe.h"\nclass PathNode { int x; };\n',
    "src/npc/Walker.h": ('#pragma once\n#include "npc/PathNode.h"\n#include "platform/Describe.h"\n'
                         'namespace dw {\nclass Walker {\n  PathNode node;\n'
                         '  static void Describe(TypeBuilder<Walker>& t);\n  DW_NESTED_ENUM(STATES, int, A, B);\n};\n}\n'),
    "src/npc/Walker.cpp": '#include "npc/Walker.h"\n#include "platform/TypeBuilder.h"\n// "house" in a comment\n',
    "src/platform/PhysicsSystem.cpp": "#include <box2d/box2d.h>\n",
    "src/platform/sdl/Window.cpp": "#include <SDL.h>\n",
    "tests/npc/WalkerTest.cpp": 'auto dir = TestTempDir("walker");\nauto scene = "house";\n',
}

# (rule, file, text, line): the text written to the file breaks the rule on that line.
BREACHES = [
    ("layers", "src/platform/World.cpp", '#include "platform/Log.h"\n#include "npc/Walker.h"\n', 2),
    ("layers", "src/platform/Audio.cpp", '#include "platform/sdl/SdlAudio.h"\n', 1),
    ("layers", "src/dog/PlayerDog.cpp", "#include <SDL.h>\n", 1),
    ("layers", "src/dog/Door.cpp", "\n#include <box2d/box2d.h>\n", 2),
    ("layers", "src/platform/headless/Run.cpp", '#include "shell/HudGroupObj.h"\n', 1),
    ("light-headers", "src/time/Clock.h", '#pragma once\n#include "platform/TypeRegistry.h"\n', 2),
    ("light-headers", "src/time/Moon.h", "#pragma once\n#include <nlohmann/json.hpp>\n", 2),
    ("light-headers", "src/time/Sun.h", "#pragma once\nclass Sun {\n  static void Describe(TypeBuilder<Sun>& t);\n};\n", 3),
    ("scene-names", "src/menus/Menu.cpp", 'void Go() {\n  Load("creditsScene");\n}\n', 2),
    ("enum-names", "src/tricks/Game.h", "class Game {\n  enum class STATES { A, B };\n};\n", 2),
    ("enum-names", "src/platform/Kinds.h",
     'enum class K { A };\ntemplate <>\nstruct EnumNames<K> {\n  static constexpr entries[] = {{K::A, "A"}};\n};\n', 3),
    ("forward-declare", "src/npc/Holder.h",
     '#pragma once\n#include "npc/PathNode.h"\nclass Holder {\n  Ref<PathNode> a;\n  PathNode* b;\n};\n', 2),
    ("public-headers", "src/npc/Route.cpp", '#include "platform/Describe.h"\n#include "platform/DamageTracker.h"\n', 2),
    ("public-headers", "src/app/Probe.cpp", '#include "platform/SceneLoader.h"\n', 1),
    ("public-headers", "src/platform/include/platform/World.h", '#pragma once\n#include "platform/Systems.h"\n', 2),
    ("test-temp", "tests/npc/TempTest.cpp", "auto d = std::filesystem::temp_directory_path() / \"x\";\n", 1),
]


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def run_rules(root):
    return subprocess.run([sys.executable, RULES, "--root", root], capture_output=True, text=True)


class RulesTest(unittest.TestCase):
    def test_a_tree_that_keeps_every_rule_passes(self):
        with tempfile.TemporaryDirectory(prefix="dogweek-rules-") as root:
            write_tree(root, CLEAN)
            result = run_rules(root)
            self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_breach_is_named_with_its_file_line_and_rule(self):
        for rule, rel, text, line in BREACHES:
            with self.subTest(rule=rule, file=rel), tempfile.TemporaryDirectory(prefix="dogweek-rules-") as root:
                write_tree(root, dict(CLEAN, **{rel: text}))
                result = run_rules(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{rel}:{line}: {rule}:", result.stdout)
                # The planted breach is the only one: no rule fires on the clean rest of the tree.
                self.assertEqual(len([l for l in result.stdout.splitlines() if ": " + rule + ":" in l or
                                      l.startswith("src/") or l.startswith("tests/")]), 1, result.stdout)


if __name__ == "__main__":
    unittest.main()
