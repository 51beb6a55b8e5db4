#!/usr/bin/env python3
"""Checks that every #include follows the layer order written in README.md ("Architecture").

The README holds the one copy of the rules, in two fenced blocks of its Architecture section:
  ```include-order         the folders of game/, top first, one per line (first word = folder name;
                           an indented line continues the one above)
  ```include-exceptions    `file -> header: reason`, one per line: the only upward includes allowed

A file's folder is the first folder under game/ (game/Scene/MainScene/UI/X.h is in Scene). A file in
folder F may include engine/, library headers and files of F or of folders below F; an include of a
folder above F must be listed as an exception. engine/ never includes game/ or app/, and game/ never
includes app/. Every listed exception must still be an upward include, so the list cannot go stale.

Prints each offending `file:line: include` with the reason and exits 1; exits 2 when the README's
blocks are missing or malformed. `--edges` prints the folder-to-folder include counts instead.
"""

import argparse
import os
import re
import sys
from collections import Counter

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
EXCEPTION = re.compile(r"^(\S+)\s+->\s+(\S+?):\s+(\S.*)$")
# Top-level folders of the repository that a quoted include may name from the root.
ROOT_FOLDERS = ("engine/", "game/", "app/", "tests/", "bench/", "tools/")


class RulesError(Exception):
    pass


def read_rules(readme_path):
    """Returns (order bottom first, {(file, header): reason}) from the README's Architecture section."""
    try:
        with open(readme_path, encoding="utf-8") as handle:
            lines = handle.read().splitlines()
    except OSError as error:
        raise RulesError(f"cannot read {readme_path}: {error.strerror}")
    section, inside = [], False
    for line in lines:
        if line.startswith("## "):
            inside = line.strip() == "## Architecture"
        elif inside:
            section.append(line)
    if not section:
        raise RulesError(f"{readme_path}: no '## Architecture' section")

    blocks, current = {}, None
    for line in section:
        fence = re.match(r"^```\s*(\S*)\s*$", line)
        if fence:
            if current is None:
                current = fence.group(1)
                blocks.setdefault(current, [])
            else:
                current = None
        elif current is not None:
            # Comments, blank lines and indented continuation lines carry no entry.
            if line.strip() and not line.lstrip().startswith("#") and not line[0].isspace():
                blocks[current].append(line.strip())
    for name in ("include-order", "include-exceptions"):
        if name not in blocks:
            raise RulesError(f"{readme_path}: the Architecture section has no ```{name} block")

    top_first = [line.split()[0].rstrip("/") for line in blocks["include-order"]]
    if not top_first:
        raise RulesError(f"{readme_path}: the include-order block names no folder")
    if len(set(top_first)) != len(top_first):
        raise RulesError(f"{readme_path}: a folder appears twice in the include-order block")

    exceptions = {}
    for line in blocks["include-exceptions"]:
        match = EXCEPTION.match(line)
        if not match:
            raise RulesError(f"{readme_path}: exception not in the form 'file -> header: reason': {line}")
        exceptions[(match.group(1), match.group(2))] = match.group(3)
    return list(reversed(top_first)), exceptions


def source_files(root, top):
    base = os.path.join(root, top)
    for directory, folders, files in os.walk(base):
        folders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def includes(root, path):
    """Yields (line number, text as written, repository path or None for a library header)."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
        for number, line in enumerate(handle, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            delimiter, name = match.groups()
            written = delimiter + name + (">" if delimiter == "<" else '"')
            if name.startswith(ROOT_FOLDERS):
                yield number, written, os.path.normpath(name).replace(os.sep, "/")
                continue
            # A quoted include found next to the file counts as that file, so "../X/Y.h" is checked too.
            local = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
            if delimiter == '"' and os.path.isfile(os.path.join(root, local)):
                yield number, written, local
            else:
                yield number, written, None


def game_folder(path):
    """The folder of a game/ file (first folder under game/), or None for a file directly in game/."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else None


def check(root, order, exceptions):
    rank = {folder: index for index, folder in enumerate(order)}
    problems, used = [], set()

    for path in source_files(root, "engine"):
        for number, written, target in includes(root, path):
            if target and target.split("/")[0] in ("game", "app"):
                problems.append(f"{path}:{number}: {written}: engine/ never includes {target.split('/')[0]}/")

    for path in source_files(root, "game"):
        folder = game_folder(path)
        if folder not in rank:
            where = f"folder '{folder}'" if folder else "game/ itself"
            problems.append(f"{path}:1: {where} is not in the README's include order")
            continue
        below = ", ".join(order[: rank[folder]]) or "none"
        for number, written, target in includes(root, path):
            if target is None or target.startswith("engine/"):
                continue
            top = target.split("/")[0]
            if top != "game":
                problems.append(f"{path}:{number}: {written}: game/ includes only engine/, game/ and libraries")
                continue
            other = game_folder(target)
            if other == folder:
                continue
            if other not in rank:
                problems.append(f"{path}:{number}: {written}: '{other}' is not in the README's include order")
            elif rank[other] > rank[folder]:
                if (path, target) in exceptions:
                    used.add((path, target))
                else:
                    problems.append(
                        f"{path}:{number}: {written}: {folder}/ may not include {other}/, which is above it "
                        f"(below {folder}/: {below}); fix it or list it as an exception in README.md"
                    )

    for (path, target), reason in sorted(exceptions.items()):
        if (path, target) not in used:
            problems.append(
                f"README.md: exception '{path} -> {target}' ({reason}) matches no upward include; remove it"
            )
    return problems


def edges(root, order):
    counts = Counter()
    for path in source_files(root, "game"):
        folder = game_folder(path)
        for _, _, target in includes(root, path):
            if target and target.startswith("game/") and game_folder(target) != folder:
                counts[(folder, game_folder(target))] += 1
    rank = {folder: index for index, folder in enumerate(order)}
    for (source, target), count in sorted(counts.items()):
        upward = rank.get(target, len(order)) > rank.get(source, len(order))
        print(f"{source:>16} -> {target:<16} {count:3}{'  upward' if upward else ''}")
    print(f"{len(counts)} folder pairs, {sum(counts.values())} includes across folders")
    # Folders that reach each other through includes, largest group first.
    reach = {folder: {folder} for folder in {name for pair in counts for name in pair}}
    changed = True
    while changed:
        changed = False
        for source, target in counts:
            if not reach[target] <= reach[source]:
                reach[source] |= reach[target]
                changed = True
    cycles = {frozenset(b for b in reach if b in reach[a] and a in reach[b]) for a in reach}
    for cycle in sorted((c for c in cycles if len(c) > 1), key=len, reverse=True):
        inside = [count for (source, target), count in counts.items() if source in cycle and target in cycle]
        print(f"cycle of {len(cycle)} folders ({len(inside)} folder pairs, {sum(inside)} includes inside it): "
              f"{', '.join(sorted(cycle))}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="repository root (default: this checkout)")
    parser.add_argument("--edges", action="store_true", help="print folder-to-folder include counts")
    arguments = parser.parse_args()

    try:
        order, exceptions = read_rules(os.path.join(arguments.root, "README.md"))
    except RulesError as error:
        print(f"check-includes: {error}", file=sys.stderr)
        return 2
    if arguments.edges:
        edges(arguments.root, order)
        return 0
    problems = check(arguments.root, order, exceptions)
    for problem in problems:
        print(problem)
    sys.stdout.flush()
    if problems:
        print(f"check-includes: {len(problems)} include(s) break the layer order in README.md", file=sys.stderr)
        return 1
    print(f"check-includes: game/ follows the layer order ({len(exceptions)} listed exceptions)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
