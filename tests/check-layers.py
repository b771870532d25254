"""Fails when a source folder includes a folder of a higher layer, when two folders include
each other (directly or round a longer cycle), or when a folder includes a Qt Widgets or Qt Gui
header its layer may not use, in either form (<QWidget> or <QtWidgets/QWidget>).

The libraries' include paths refuse most of this already, but not all: Qt's include root comes
with Qt Core, so <QtWidgets/QWidget> compiles in every layer, and a Qt Gui header in a platform
header compiles in platform/ (which links Qt Gui privately) and fails only in the logic file that
includes it.

    check-layers.py SOURCE_ROOT QT_INCLUDE_ROOT"""

import os
import re
import sys

LAYERS = {
    "platform": 0,
    "listing": 1, "navigation": 1, "settings": 1, "fileops": 1, "shell": 1,
    "ui": 2, "dialogs": 2, "app": 2,
}
WINDOW_LAYER = 2
# Both forms: the include path finds a folder's header by either.
INCLUDE = re.compile(r'^\s*#\s*include\s+["<]([^">]+)[">]', re.MULTILINE)
TOOLKIT_MODULES = ("QtWidgets", "QtGui")


def toolkit_headers(qt_include):
    """{header name: module} for every header of the toolkit modules under Qt's include root."""
    headers = {}
    for module in TOOLKIT_MODULES:
        folder = os.path.join(qt_include, module)
        names = os.listdir(folder) if os.path.isdir(folder) else []
        if not names:
            # An empty list would pass every file: a check that cannot fail.
            raise SystemExit("no %s headers in %s" % (module, folder))
        for name in names:
            headers[name] = module
    return headers


def toolkit_module(included, headers):
    """The toolkit module an include names, by its module path or by the header alone."""
    first = included.split("/", 1)[0]
    if "/" in included:
        return first if first in TOOLKIT_MODULES else None
    return headers.get(included)


def may_use(folder, file_name, module):
    if LAYERS[folder] >= WINDOW_LAYER:
        return True
    # The platform links Qt Gui privately, for its window-system stand-ins: its sources may use
    # it, but its headers are also the logic's, which has no Qt Gui.
    return module == "QtGui" and folder == "platform" and file_name.endswith(".cpp")


def folder_includes(root, headers, faults):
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
                included = included.strip()
                first = included.split("/", 1)[0]
                if "/" in included and first in LAYERS and first != folder:
                    edges.setdefault(first, path)
                module = toolkit_module(included, headers)
                if module and not may_use(folder, name, module):
                    faults.append("%s includes <%s>, a %s header its layer may not use"
                                  % (path, included, module))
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


def main(root, qt_include):
    faults = []
    graph = folder_includes(root, toolkit_headers(qt_include), faults)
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
    if len(sys.argv) != 3:
        sys.exit("usage: " + __doc__.rsplit("\n\n", 1)[1].strip())
    sys.exit(main(sys.argv[1], sys.argv[2]))
