// Where a delivery address lies decides a line's operation kind and VAT regime: Romania, another
// member state of the European Union, or outside it; and which of a partner's fiscal codes
// applies to an address.
#pragma once

#include <QString>

namespace qox::data {
class DataSet;
}
namespace qox::db {
class TQormDBSQLTable;
class TQormSQLConnection;
}  // namespace qox::db
namespace qox::session {
class TKConst;
}

namespace qox::tools {

// 0 Romania (also for no address), 1 another member state, 2 outside the Union.
int GetTipTaraAdresa(data::DataSet* adresa);
// Sets the two codes by document kind and the address's country; changes nothing for address
// 0, an unknown address or a kind without a rule. A given query is the address already open.
void SolveTipOperatieDupaTara(int tipDoc, qint64 codAgenda, int& tipOperatie, int& regimTva,
                              db::TQormDBSQLTable* adresa = nullptr,
                              session::TKConst* kconst = nullptr);
// The fiscal-code row (NPARTCODFISC.CODCODFISC) that applies to an address of the partner.
qint64 GetSediuSiCodFiscalPart(qint64 codPart, qint64 codAgenda,
                               db::TQormSQLConnection* connection = nullptr);

}  // namespace qox::tools
