"""Checks the library layers: configures the tree into a scratch folder, reads the
target graph CMake writes, and fails on a cycle or a link that crosses a layer the
wrong way."""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# Targets that a group of libraries must never reach, directly or through others.
FORBIDDEN = {
    # The simulated server speaks the protocol; it has no screens, toolkit or services.
    "trvserver": {"trvservices", "trvtoolkit", "trvapp", "trvlobby", "tarvelo"},
    # The records need nothing but the message buffer.
    "trvlobbymsg": {"trvservices", "trvtoolkit", "trvapp"},
    "trvtablemsg": {"trvservices", "trvtoolkit", "trvapp"},
    # Shared services sit below the screens and the application.
    "trvservices": {"trvapp", "trvlobby", "tarveloabi"},
    # The table's objects and screen reach the application only through the services.
    "trvtable": {"trvapp", "trvlobby", "tarveloabi"},
    "trvtoolkit": {"trvservices", "trvapp", "trvlobby"},
    # The platform never links the module's subsystems (other than the foundation) or tools.
    "tovcore": {"trvtoolkit", "trvservices", "trvapp", "trvserver", "tovrunner"},
    "qevstdui": {"trvtoolkit", "trvservices", "trvapp", "trvserver", "tovrunner"},
    "tovhost": {"trvtoolkit", "trvservices", "trvapp", "trvserver", "tovrunner"},
}
# The module's libraries never see the platform's internals.
MODULE = ["tovfoundation", "trvtoolkit", "trvmsgbuffer", "trvservices", "trvlobbymsg",
          "trvtablemsg", "trvlobby", "trvtable", "trvapp", "tarveloabi"]


def read_graph(dot):
    names, edges = {}, {}
    for line in dot.read_text().splitlines():
        m = re.match(r'\s*"(node\d+)" \[ label = "([^"]+)"', line)
        if m:
            names[m.group(1)] = m.group(2).replace("\\n", "")
        m = re.match(r'\s*"(node\d+)" -> "(node\d+)"(.*)', line)
        if m and "style = dotted" not in m.group(3):
            edges.setdefault(m.group(1), set()).add(m.group(2))
    return {names[a]: {names[b] for b in bs if names[b] != names[a]} for a, bs in edges.items()}


def reach(graph, start):
    seen, todo = set(), [start]
    while todo:
        for n in graph.get(todo.pop(), ()):
            if n not in seen:
                seen.add(n)
                todo.append(n)
    return seen


def main(source):
    with tempfile.TemporaryDirectory() as tmp:
        dot = Path(tmp) / "deps.dot"
        subprocess.run(["cmake", "-S", source, "-B", str(Path(tmp) / "b"), f"--graphviz={dot}"],
                       check=True, stdout=subprocess.DEVNULL)
        graph = read_graph(dot)
    faults = []
    for node in graph:
        if node in reach(graph, node):
            faults.append(f"cycle through {node}")
    for lib, banned in FORBIDDEN.items():
        if lib not in graph:
            faults.append(f"no target {lib}")
            continue
        for bad in sorted(reach(graph, lib) & banned):
            faults.append(f"{lib} reaches {bad}")
    for lib in MODULE:
        if "tovinternal" in graph.get(lib, set()):
            faults.append(f"{lib} links the platform's internals")
    for f in faults:
        print(f)
    print(f"{len(graph)} targets checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
