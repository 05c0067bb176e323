// The menus under which the lists (reports) of the running program are offered, with the
// dashboards' menus appended as pseudo-lists. The list administration builds its
// tree of menus and lists from them.
#pragma once

namespace qox::data {
class MemTable;
}

namespace qox::tools {

// The list id of a dashboard menu is -(this + its code).
inline constexpr int BazaListIdDashboard = 100000;

// Fills `target` with the menus of lists of the program `codProgram` (the running program's
// identifier, forms::CodProgram: 1 the main program, 13 the server; menus of program 0 belong
// to the main program), then, when the application connection has its company schema, the
// dashboards' menus of that program. True when a row with a first column of 0 or more is there.
bool GetMeniuListe(data::MemTable& target, int codProgram);

}  // namespace qox::tools
