#!/usr/bin/env python3
"""Checks that the engine modules' CMake links match their #includes.

Reads every strike_module(name dir deps...) call in CMakeLists.txt and the #include lines of the
.h/.cpp files directly in each module's folder (strike_module does not recurse), then fails when
  - a module includes a header of another module it does not link directly (relying on a module
    that happens to come in through a third one breaks as soon as that one drops it);
  - a module links another module it never includes;
  - a module links a module declared after it or not at all (modules link only the modules
    above them in CMakeLists.txt, so there are no cycles);
  - code outside the GL backend's own users includes the backend (platform/render or epoxy): the
    kit, the game and the headless run link no GL.
Only engine modules (platform_*) are compared; outside libraries are CMake's business. A module
declared before its folder holds any source is skipped until it does.

Usage: tools/check-module-links.py [repository root]   (default: the folder above this script)
"""

import os
import re
import sys

MODULE_CALL = re.compile(r"^\s*strike_module\s*\(([^)]*)\)", re.MULTILINE)
MODULE_INCLUDE = re.compile(r'^\s*#\s*include\s*"platform/([A-Za-z0-9_]+)/', re.MULTILINE)
BACKEND_INCLUDE = re.compile(r'^\s*#\s*include\s*["<](platform/render/|epoxy/)', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")

# The GL backend and the only code that may draw through it: the backend itself, its tests, the
# executable's desktop window and the frame benchmark.
BACKEND_USERS = ("platform/render/", "tests/platform/render/", "app/window/", "bench/render_bench.cpp")
# Folders that are not the project's own sources (and build*/ at the top, as .gitignore has it).
SKIPPED_DIRS = {".git", ".cache"}


def read_modules(cmake_file):
    """[(name, dir, [platform deps in order], line)] in declaration order."""
    text = open(cmake_file, encoding="utf-8").read()
    modules = []
    for match in MODULE_CALL.finditer(strip_comments_keep_lines(text)):
        words = match.group(1).split()
        if len(words) < 2:
            continue
        line = text.count("\n", 0, match.start()) + 1
        deps = [w for w in words[2:] if w.startswith("platform_")]
        modules.append((words[0], words[1].rstrip("/"), deps, line))
    return modules


def strip_comments_keep_lines(text):
    # CMake comments run from '#' to the end of the line; keep the newlines for line numbers.
    return "\n".join(line.split("#", 1)[0] for line in text.split("\n"))


def module_includes(root, folder):
    """{included module folder name: first file that includes it} for files directly in folder."""
    found = {}
    path = os.path.join(root, folder)
    for entry in sorted(os.listdir(path)) if os.path.isdir(path) else []:
        if not entry.endswith(SOURCE_SUFFIXES):
            continue
        text = open(os.path.join(path, entry), encoding="utf-8", errors="replace").read()
        for included in MODULE_INCLUDE.findall(text):
            found.setdefault(included, f"{folder}/{entry}")
    return found


def has_sources(root, folder):
    path = os.path.join(root, folder)
    return os.path.isdir(path) and any(e.endswith(SOURCE_SUFFIXES) for e in os.listdir(path))


def backend_violations(root):
    problems = []
    for dirpath, dirnames, filenames in os.walk(root):
        top = os.path.samefile(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames
                             if d not in SKIPPED_DIRS and not (top and d.startswith("build")))
        for name in sorted(filenames):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
            if rel.startswith(BACKEND_USERS):
                continue
            text = open(os.path.join(dirpath, name), encoding="utf-8", errors="replace").read()
            match = BACKEND_INCLUDE.search(text)
            if match:
                line = text.count("\n", 0, match.start()) + 1
                problems.append(f"{rel}:{line}: includes the GL backend ({match.group(1)}); only "
                                f"{', '.join(BACKEND_USERS)} may (use platform/graphics for the scene side)")
    return problems


def check(root):
    cmake_file = os.path.join(root, "CMakeLists.txt")
    modules = read_modules(cmake_file)
    if not modules:
        return [f"{cmake_file}: no strike_module(...) lines found"]
    problems = []
    declared = {}  # module name -> position in CMakeLists.txt
    by_folder = {}  # "core" -> "platform_core"
    for index, (name, folder, _, _) in enumerate(modules):
        declared[name] = index
        if folder.startswith("platform/"):
            by_folder[folder[len("platform/"):]] = name

    for index, (name, folder, deps, line) in enumerate(modules):
        where = f"CMakeLists.txt:{line}: {name}"
        for dep in deps:
            if dep not in declared:
                problems.append(f"{where} links {dep}, which is no strike_module")
            elif declared[dep] >= index:
                problems.append(f"{where} links {dep}, declared at or after it; a module links only "
                                f"the modules above it")
        if not has_sources(root, folder):
            continue  # declared ahead of its code: nothing to compare yet
        includes = module_includes(root, folder)
        own = folder[len("platform/"):] if folder.startswith("platform/") else None
        included_modules = {}
        for included, source in includes.items():
            if included == own:
                continue
            target = by_folder.get(included)
            if target is None:
                problems.append(f"{source}: includes platform/{included}/, which is no strike_module")
                continue
            included_modules[target] = source
        for target, source in sorted(included_modules.items()):
            if target not in deps:
                problems.append(f"{where} does not link {target}, but {source} includes "
                                f"{modules[declared[target]][1]}/")
        for dep in deps:
            if dep in declared and dep not in included_modules:
                problems.append(f"{where} links {dep}, but no file in {folder}/ includes "
                                f"{modules[declared[dep]][1]}/")

    problems.extend(backend_violations(root))
    return problems


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = check(root)
    for p in problems:
        print(f"check-module-links: {p}", file=sys.stderr)
    if problems:
        print(f"check-module-links: {len(problems)} problem(s); make each strike_module's links in "
              f"CMakeLists.txt match its folder's #includes", file=sys.stderr)
        return 1
    print("check-module-links: module links match the includes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
