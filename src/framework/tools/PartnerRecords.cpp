#include "framework/tools/PartnerRecords.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/SqlPackageCalls.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"

namespace qox::tools {
namespace {

void Open(db::TQormDBSQLTable& query, const QString& sql) {
    query.Close();
    query.SetSQLConnection(GetConnectionOrDefault(nullptr));
    query.SetSQL(sql);
    query.Open();
}

}  // namespace

void OpenNAgenda1Luna(qint64 codAgenda, int an, int luna, db::TQormDBSQLTable& query) {
    Open(query, SqlRecordLuna("NAGENDA1", "CODAGENDA", codAgenda, an * 12 + luna));
}

void OpenNPart1Luna(qint64 codPart, int an, int luna, db::TQormDBSQLTable& query) {
    Open(query, SqlRecordLuna("NPART1", "CODPART", codPart, an * 12 + luna));
}

bool OpenSediuCuAdresa(qint64 codAgenda, db::TQormDBSQLTable& query) {
    Open(query,
         "SELECT A.*, " +
             db::SqlGetAdresa("A.SECTOR" + db::SqlVarchar() + ", A.STRADA, A.NR1" +
                                  db::SqlVarchar() + ", A.NR2, A.BLOC, A.SCARA, A.ETAJ, A.APART, "
                                  "A.CODPOSTAL",
                              "QORMADMIN") +
             " AS Adresa, L.DEN_LOCALIT, J.SIMBAUTO, J.DENUMIRE AS Den_Judet, "
             "T.DENUMIRE AS Den_Tara, T.STATCOMUNITAR, T.SIMBAUTO AS SIMBAUTOTARA, T.CODTARA\r"
             "  FROM NAGENDA A\r"
             "  LEFT JOIN NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT\r"
             "  LEFT JOIN NJUDET J ON J.CODJUDET = L.CODJUDET\r"
             "  LEFT JOIN NTARI T ON T.CODTARA = L.CODTARA\r"
             " WHERE A.CODAGENDA = " + QString::number(codAgenda));
    return query.RecordCount() > 0;
}

}  // namespace qox::tools
