"""Fails when a source folder includes a folder of a higher layer, when two folders include
each other (directly or round a longer cycle), or when a folder below the window's layer names a
Qt Widgets or Qt Gui header by its module path (which the libraries' include paths alone would
let through)."""

import os
import re
import sys

LAYERS = {
    "platform": 0,
    "listing": 1, "navigation": 1, "settings": 1, "fileops": 1, "shell": 1,
    "ui": 2, "dialogs": 2, "app": 2,
}
# Both forms: the include path finds a folder's header by either.
INCLUDE = re.compile(r'^\s*#\s*include\s+["<]([^/">]+)/', re.MULTILINE)
TOOLKIT_INCLUDE = re.compile(r'^\s*#\s*include\s+<(QtWidgets|QtGui)/', re.MULTILINE)
WINDOW_LAYER = 2


def folder_includes(root, faults):
    """{folder: {included folder: first file that includes it}}"""
    graph = {}
    for folder in LAYERS:
        edges = graph.setdefault(folder, {})
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(os.path.join(root, path), encoding="utf-8") as source:
                text = source.read()
            for included in INCLUDE.findall(text):
                if included in LAYERS and included != folder:
                    edges.setdefault(included, path)
            if LAYERS[folder] < WINDOW_LAYER:
                for module in TOOLKIT_INCLUDE.findall(text):
                    faults.append("%s includes a %s header below the window's layer"
                                  % (path, module))
    return graph


def cycle_from(graph, start):
    """A path of folders from start back to start, or None."""
    stack = [(start, [start])]
    seen = set()
    while stack:
        folder, path = stack.pop()
        for included in graph[folder]:
            if included == start:
                return path + [start]
            if included not in seen:
                seen.add(included)
                stack.append((included, path + [included]))
    return None


def main(root):
    faults = []
    graph = folder_includes(root, faults)
    for folder, edges in graph.items():
        for included, path in edges.items():
            if LAYERS[included] > LAYERS[folder]:
                faults.append("%s includes %s/, a higher layer" % (path, included))
    for folder in graph:
        cycle = cycle_from(graph, folder)
        if cycle:
            faults.append("folders include each other: " + " -> ".join(cycle))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
