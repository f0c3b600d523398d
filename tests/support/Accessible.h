#pragma once

// What assistive technology sees of the widgets, for the tests that read it.

#include <QAccessible>

#include <vector>

namespace Quorvane::Testing {

// The accessible interfaces below the one given, each before those below it.
inline std::vector<QAccessibleInterface*> AccessibleBelow(QAccessibleInterface& top)
{
    std::vector<QAccessibleInterface*> found;
    for (int index = 0; index < top.childCount(); ++index)
        if (QAccessibleInterface* child = top.child(index)) {
            found.push_back(child);
            for (QAccessibleInterface* below : AccessibleBelow(*child))
                found.push_back(below);
        }
    return found;
}

} // namespace Quorvane::Testing
