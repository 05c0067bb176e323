// The typed constants as the tools of subsystems 5 and 6 read them: through the constants
// object given, else the global one. Reading a constant needs one; its absence is an error.
#pragma once

#include "framework/session/KConst.h"

#include <QString>

namespace qox::tools {

// The given constants object, else the global one; an error when there is neither.
session::TKConst& KConstOrGlobal(session::TKConst* kconst = nullptr);

// The constant's value as an integer (0 when missing or not a number), text, real or Boolean.
// `quiet`: no message when the constant does not exist.
qint64 ConstInt(const QString& simbol, bool quiet = true, session::TKConst* kconst = nullptr);
QString ConstText(const QString& simbol, bool quiet = true, session::TKConst* kconst = nullptr);
double ConstFloat(const QString& simbol, bool quiet = true, session::TKConst* kconst = nullptr);
bool ConstBool(const QString& simbol, bool quiet = true, session::TKConst* kconst = nullptr);

}  // namespace qox::tools
