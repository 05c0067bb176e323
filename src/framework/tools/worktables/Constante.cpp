#include "framework/tools/worktables/Constante.h"

#include "platform/rtl/Exceptions.h"

namespace qox::tools {

session::TKConst& KConstOrGlobal(session::TKConst* kconst) {
    if (kconst) return *kconst;
    if (session::TKConst* global = session::GlobalKConst()) return *global;
    throw Error(QStringLiteral("Obiectul de constante nu este creat"));
}

qint64 ConstInt(const QString& simbol, bool quiet, session::TKConst* kconst) {
    return KConstOrGlobal(kconst).GetConstObj(simbol, quiet)->AsInteger();
}

QString ConstText(const QString& simbol, bool quiet, session::TKConst* kconst) {
    return KConstOrGlobal(kconst).GetConstObj(simbol, quiet)->AsString();
}

double ConstFloat(const QString& simbol, bool quiet, session::TKConst* kconst) {
    return KConstOrGlobal(kconst).GetConstObj(simbol, quiet)->AsFloat();
}

bool ConstBool(const QString& simbol, bool quiet, session::TKConst* kconst) {
    return KConstOrGlobal(kconst).GetConstObj(simbol, quiet)->AsBoolean();
}

}  // namespace qox::tools
