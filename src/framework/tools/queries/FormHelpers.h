// Small routines that forms call around their parameters: a check box read as a parameter
// value (also when a list job restores a dialog without a user), Booleans and one-bit flags as
// the numbers the server packages take, the refusal of documents generated outside the
// calendar month, the approval right of a document kind, the payroll right of a session.
#pragma once

#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

// A check box as the parameter dialogs read it.
class CheckBoxLink {
public:
    virtual ~CheckBoxLink() = default;
    virtual bool Checked() const = 0;
    virtual bool Visible() const = 0;
};

// Ticked; with `doarVizibil` a hidden box counts as not ticked (its state is not read).
bool RunListFormCheck(const CheckBoxLink& box, bool doarVizibil);
int BoolToInt(bool value);
// 0 and 1 give 1, 2 gives 2, 4 gives 3, 8 gives 4, 16 gives 5, anything else 0.
int FlagToIndex(int flag);
// Whether documents may be generated in the work month: with `doarDacaInterzis` only where the
// constant ALTELUNICALEND is 2 the work month must be the calendar month; a refusal is shown.
bool VerificaLunaCalendaristica(bool doarDacaInterzis);
// The approval right of a document kind, empty for kinds without one.
QString GetDreptAprobare(int tipDoc);
// PKG_GLOBALS.SET_DREPT_SALARIZARE on the connection.
void SetDreptSalarizare(bool value, db::TQormSQLConnection& connection);

}  // namespace qox::tools
