#pragma once

// How the tools of the tests between processes talk to the script that runs them.

#include <QString>

#include <cstdio>

namespace Quorvane::EndToEnd {

// Writes one line to standard output and flushes it, so that a script reading the output as a file
// sees it at once. Every line starts with a word the script looks for.
inline void PrintLine(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace Quorvane::EndToEnd
