// Ready-filled pick lists of the administration windows: the user groups of the
// administration schema and the users allowed in a company. The caller owns the dialog.
#pragma once

#include "framework/tools/worktables/ListDlg.h"

#include <memory>

namespace qox::tools {

std::unique_ptr<TQormListDlg> GetDlgGrupuriUtilizatori();
std::unique_ptr<TQormListDlg> GetDlgUtilizatoriFirma(qint64 codFirma);

}  // namespace qox::tools
