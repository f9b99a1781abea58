#!/usr/bin/env python3
"""Fails on an include that the layer table of docs/ARCHITECTURE.md does not allow.

Usage: check_layers.py [REPO]. Prints one line per forbidden edge, naming the file and the edge.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_table(doc):
    text = doc.read_text(encoding="utf-8")
    body = text.split("<!-- layers:begin -->", 1)[1].split("<!-- layers:end -->", 1)[0]
    layers = {}
    for line in body.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or cells[0] in ("subsystem", "") or set(cells[0]) <= set("-"):
            continue
        name, folder, allowed = cells
        layers[name] = (folder, {a.strip() for a in allowed.split(",") if a.strip()})
    return layers


def find_cycle(layers):
    state = {}

    def visit(node, path):
        state[node] = "open"
        for dep in sorted(layers[node][1]):
            if dep not in layers:
                continue
            if state.get(dep) == "open":
                return path + [node, dep]
            if dep not in state:
                found = visit(dep, path + [node])
                if found:
                    return found
        state[node] = "done"
        return None

    for node in layers:
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def owner(path, layers):
    best = None
    for name, (folder, _) in layers.items():
        if path.startswith(folder) and (best is None or len(folder) > len(layers[best][0])):
            best = name
    return best


def main():
    repo = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    layers = read_table(repo / "docs" / "ARCHITECTURE.md")
    faults = []
    for name, (_, allowed) in layers.items():
        for dep in allowed - set(layers):
            faults.append(f"docs/ARCHITECTURE.md: {name} may include '{dep}', which is not a subsystem")
    cycle = find_cycle(layers)
    if cycle:
        faults.append("docs/ARCHITECTURE.md: the layer table has a cycle: " + " -> ".join(cycle))
    # Every top-level folder the table names is checked, so a new one only needs its row.
    roots = sorted({folder.split("/", 1)[0] for folder, _ in layers.values()})
    for root in roots:
        for source in sorted((repo / root).rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            rel = source.relative_to(repo).as_posix()
            src = owner(rel, layers)
            if src is None:
                continue
            for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
                dst = owner(included, layers)
                if dst is None or dst == src:
                    continue
                if dst not in layers[src][1]:
                    faults.append(f"{rel}: includes {included} ({src} -> {dst}), which the layer table does not allow")
    for line in faults:
        print(line)
    if faults:
        return 1
    print(f"layers: {len(layers)} subsystems, no forbidden include")
    return 0


if __name__ == "__main__":
    sys.exit(main())
