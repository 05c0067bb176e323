// The month tables of TKConst: the company's nomenclatures of the work month, rebuilt after a
// change of month or of the month-record flags, and the accounts tables.
#include "framework/session/KConst.h"

namespace qox::session {

void TKConst::ResetLunaTables() {}

void TKConst::ResetCONTA() {}

}  // namespace qox::session
