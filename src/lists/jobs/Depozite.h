// The stored results ("depozite") of list jobs: at the end of a job run the list engine keeps
// the result as a table of the company schema and records it as a row of JOBLISTEFIN. The
// lookups find the newest stored result of a job line or of a list version among the rows of
// the sub-units the session may see, and give its period by the period rule; the clean-ups drop
// stored results through the database package PKG_ORA_LISTS. Without a connection the
// application connection is used.
#pragma once

#include <QDateTime>
#include <QString>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::lists {

struct TDepozit {
    QString Tabla = QStringLiteral("?");  // "?" when there is none
    QDateTime DataIni, DataFin;  // after the period rule; invalid when there is none
    QString FaraTotal;
    QString CeAmSelectat;
    qint64 CodJobListeFin = 0;
    QString JCL;  // "JCL" + the row's CODJOB1; empty when there is none
};

// The period rule: an empty start or end is the generation day; a start after the end is the
// end.
void RegulaPerioada(const QDateTime& dataIni, const QDateTime& dataFin, const QDateTime& dataGen,
                    QDateTime& start, QDateTime& end);

// The newest stored result of a job line: for a sub-unit below 2 among the rows of sub-units
// below 2 and of the session's dedicated sub-units (TMP_SUBUNITDEDICATE), else of exactly that
// sub-unit.
TDepozit GetUltimulDepozitJob(qint64 subunitate, qint64 codJob1,
                              db::TQormSQLConnection* connection = nullptr);
// The newest stored result of a list version, among the rows of sub-units below 2 and of the
// dedicated ones.
TDepozit GetUltimulDepozitLista(qint64 listId, qint64 listVer,
                                db::TQormSQLConnection* connection = nullptr);

// The SQL text of the job line's lookup (the data layer fills "<OWNER>").
QString UltimulDepozitJobSQL(qint64 subunitate, qint64 codJob1);

// Drops one stored result with its table (PKG_ORA_LISTS.DropCompleteJobListeFin).
void DropDepozit(qint64 codJobListeFin, db::TQormSQLConnection* connection = nullptr);
// Forgets the rows whose stored table no longer exists.
void StergeDepoziteIncoerente(db::TQormSQLConnection* connection = nullptr);
// Keeps only the newest stored result of each job line.
void PastreazaUltimulDepozit(db::TQormSQLConnection* connection = nullptr);

// The text after the last "_" of a stored table's name (its unique number); empty when none.
QString GetSufixUnic(const QString& tabla);

}  // namespace qox::lists
