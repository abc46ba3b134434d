#!/usr/bin/env python3
"""The folder graph of the #include lines: which folder's files include which
folder's headers. Prints it, from the top layer down; with --check, fails on
an include that does not point down the layers below, or on a cycle.

Usage: folder_graph.py [--check] [source folder]   (default: this tree)
"""
import os
import re
import sys

# The layers from the top down; a folder may include only folders of lower
# layers (HACKING.md has the map). The tests and benchmarks sit above all of
# it and may include each other's helpers.
LAYERS = [
    ["tests/*", "bench/*"],
    ["tools/*"],
    ["app"],
    ["game"],
    ["replay"],
    ["input"],
    ["display"],
    ["solver", "graphics", "services", "platform/script", "platform/sdl", "platform/speech", "platform/web"],
    ["board", "platform"],
    ["state"],
]
SPLIT = ("platform", "tests", "tools", "bench")  # folders whose subfolders are layers of their own
SOURCES = (".cpp", ".h", ".c", ".h.in", ".inc")
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder(path):
    parts = path.split("/")
    if parts[0] in SPLIT and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def layer(name):
    for i, names in enumerate(LAYERS):
        for n in names:
            if n == name or (n.endswith("/*") and name.startswith(n[:-1])):
                return i
    return None


def graph(root):
    edges = {}
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root)
        dirs[:] = [d for d in dirs if not d.startswith((".", "build")) and d != "node_modules"]
        for f in files:
            if not f.endswith(SOURCES):
                continue
            path = os.path.normpath(os.path.join(rel_top, f))
            if "/" not in path:
                continue
            with open(os.path.join(root, path), errors="replace") as text:
                for line in text:
                    m = INCLUDE.match(line)
                    # A bare name is a header beside the file, in its own folder.
                    if m and "/" in m.group(1):
                        a, b = folder(path), folder(m.group(1))
                        if a != b:
                            edges.setdefault(a, {}).setdefault(b, path)
    return edges


def cycle(edges):
    state = {}

    def visit(n, path):
        state[n] = 1
        for m in sorted(edges.get(n, {})):
            if state.get(m) == 1:
                return path + [m]
            if m not in state:
                found = visit(m, path + [m])
                if found:
                    return found
        state[n] = 2
        return None

    for n in sorted(edges):
        if n not in state:
            found = visit(n, [n])
            if found:
                return found
    return None


def main(args):
    check = "--check" in args
    rest = [a for a in args if a != "--check"]
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    edges = graph(root)
    order = sorted(edges, key=lambda n: (layer(n) if layer(n) is not None else -1, n))
    for n in order:
        print(f"{n} -> {' '.join(sorted(edges[n]))}")
    if not check:
        return 0
    wrong = []
    for a in order:
        for b, where in sorted(edges[a].items()):
            la, lb = layer(a), layer(b)
            if la is None or lb is None:
                wrong.append(f"{where}: folder {a if la is None else b} is in no layer")
            elif lb <= la and not (la == lb == 0):
                wrong.append(f"{where}: {a} includes {b}, which is not below it")
    found = cycle(edges)
    if found:
        wrong.append("cycle: " + " -> ".join(found))
    for w in wrong:
        print(w, file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
