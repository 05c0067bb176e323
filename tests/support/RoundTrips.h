// Counts the round trips to the server that `work` makes on `connection`: the libpq protocol
// trace is taken and its Sync and simple Query messages counted.
// Used by tests and benchmarks alike.
#pragma once

#include <libpq-fe.h>
#include <cstdio>
#include <functional>
#include <string>

namespace qox::test {

inline int CountRoundTrips(PGconn* connection, const std::function<void()>& work) {
    FILE* trace = std::tmpfile();
    PQtrace(connection, trace);
    PQsetTraceFlags(connection, PQTRACE_SUPPRESS_TIMESTAMPS);
    work();
    PQuntrace(connection);
    std::rewind(trace);
    int trips = 0;
    char line[8192];
    while (std::fgets(line, sizeof line, trace)) {
        const std::string s(line);
        if (s.rfind("F\t", 0) == 0 &&
            (s.find("\tSync") != std::string::npos || s.find("\tQuery\t") != std::string::npos))
            ++trips;
    }
    std::fclose(trace);
    return trips;
}

}  // namespace qox::test
