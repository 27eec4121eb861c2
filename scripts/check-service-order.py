#!/usr/bin/env python3
"""Fails when the folders under src/services stop forming an order.

Reads the `#include "services/<folder>/..."` lines of every file under src/services and
reports each pair of folders that include each other, each longer loop of folders, and any
include of another service folder from services/base. With --order it prints the folders
from the lowest up, each beside the folders it includes.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"services/([^/"]+)/[^"]+"', re.MULTILINE)
BASE = "base"


def folder_includes(services):
    """{(folder, included folder): [file, ...]} for every include across two folders."""
    edges = {}
    for path in sorted(services.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        parts = path.relative_to(services).parts
        if len(parts) < 2:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            if match.group(1) != parts[0]:
                name = path.relative_to(services.parent).as_posix()
                edges.setdefault((parts[0], match.group(1)), []).append(name)
    return edges


def loops(graph):
    """The strongly connected groups of two folders or more (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(graph.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(found)


def loop_path(graph, group):
    """One way round a loop: from the group's first folder back to it inside the group."""
    members = set(group)
    start = group[0]
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for target in sorted(graph.get(node, ())):
            if target == start:
                path = []
                while node is not None:
                    path.insert(0, node)
                    node = previous[node]
                return path + [start]
            if target in members and target not in previous:
                previous[target] = node
                queue.append(target)
    return group + [start]


def order(graph, folders):
    """Folders from the lowest up: each after every folder it includes."""
    placed, result = set(), []
    while len(result) < len(folders):
        ready = sorted(f for f in folders if f not in placed and graph.get(f, set()) <= placed)
        if not ready:
            break
        result.extend(ready)
        placed.update(ready)
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--order", action="store_true", help="print the folders, lowest first")
    args = parser.parse_args()
    services = pathlib.Path(args.root) / "src" / "services"
    edges = folder_includes(services)
    graph = {}
    for source, target in edges:
        graph.setdefault(source, set()).add(target)
    folders = sorted(p.name for p in services.iterdir() if p.is_dir())

    if args.order:
        for folder in order(graph, folders):
            print(f"{folder}: {' '.join(sorted(graph.get(folder, ()))) or '-'}")

    faults = 0
    for source, target in sorted(edges):
        if source == BASE:
            print(f"{BASE}/ includes {target}/: {edges[(source, target)][0]}")
            faults += 1
    pairs = sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)
    for a, b in pairs:
        print(f"{a} <-> {b}: {edges[(a, b)][0]} includes {b}/, "
              f"{edges[(b, a)][0]} includes {a}/")
    for group in loops(graph):
        if len(group) > 2:
            path = loop_path(graph, group)
            steps = ", ".join(f"{edges[(a, b)][0]} includes {b}/" for a, b in zip(path, path[1:]))
            print(f"loop of {', '.join(group)}: {' -> '.join(path)}: {steps}")
            faults += 1
    faults += len(pairs)
    print(f"pairs of service folders that include each other: {len(pairs)}; faults: {faults}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
