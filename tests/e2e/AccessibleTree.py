"""Reads a program's accessible tree through AT-SPI, as a screen reader reads it.

    AccessibleTree.py            waits until the accessibility bus and its registry answer
    AccessibleTree.py PID        prints the tree of the program of that process id

The tree is printed one object a line, each as five fields separated by tabs: its depth below the
program (the program's windows are at 1), its role as AT-SPI's list of roles calls it ("label",
"push-button"), its name, its description, and the text it offers
through the Text interface ("-" when it offers none). Line ends and tabs inside a field are written
as \\n and \\t. Fails, printing nothing, while no program of that process id is on the bus.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def field(text):
    return (text or "").replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def offered_text(accessible):
    if "Text" not in accessible.get_interfaces():
        return "-"
    return field(Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible)))


def lines(accessible, depth):
    yield "\t".join(
        [
            str(depth),
            accessible.get_role().value_nick,
            field(accessible.get_name()),
            field(accessible.get_description()),
            offered_text(accessible),
        ]
    )
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            yield from lines(child, depth + 1)


def main(arguments):
    desktop = Atspi.get_desktop(0)
    if not arguments:
        return 0
    wanted = int(arguments[0])
    for index in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(index)
        if program is not None and program.get_process_id() == wanted:
            print("\n".join(lines(program, 0)))
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
