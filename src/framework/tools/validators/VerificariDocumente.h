// Settlement, payment and document-state checks of the document forms: special
// line kinds, regularised documents, documents in MT103 payments or in the drawer of cheques and
// promissory notes, settled obligations, the sums to settle against the obligations, and the
// position of a service account in a partner's accounting record.
#pragma once

#include <QString>

namespace qox::data {
class DataSet;
}
namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

bool IsTipLinieSpeciala(const QString& tipLinie);
bool GetDataInregGeneral(int tipDoc, qint64 codDoc, const QString& info);
bool DocInPlatiMT103(int tipDoc, qint64 codDoc, db::TQormSQLConnection* connection = nullptr);
bool DocInSertarCecBo(int tipDoc, qint64 codDoc, db::TQormSQLConnection* connection = nullptr);
double SumaSertarObligatie(qint64 codObligPif);
bool CheckDocInPlatiMT103(int tipDoc, qint64 codDoc, const QString& mesaj,
                          db::TQormSQLConnection* connection = nullptr, bool quiet = false);
// Rows: column 0 the obligation, 3 its value, 25 its VAT part.
bool VerificaSumeStingeri(data::DataSet& obligatii, bool& dinCareTvaDepasit);
bool GetPozContServiciu(data::DataSet& ioPart, qint64 codCont, int& pozitie, int& tip);
bool GetPozContServiciuExt(data::DataSet& ioPart, qint64 codCont, int& pozitie, int& tip);

}  // namespace qox::tools
