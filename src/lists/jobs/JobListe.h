// The list job tables of the company schema as the job runner and the job windows read them.
// JOBLISTE (jobs) and JOBLISTE1 (their lines, one list each) are read by column position as
// well as by name, so the positions below are part of their format, for the permanent tables
// and their work copies alike. VARIABILE_SESIUNE holds the statements that give a line's list
// its parameters; the runner replays them (never those that touch PKG_GLOBALS) before it
// generates the list.
#pragma once

#include <QString>
#include <atomic>

namespace qox::lists {

// Positions of the columns of JOBLISTE (counted from 0).
namespace JobListeCol {
constexpr int TIPJOB = 4;
constexpr int SUBUNITATEA = 5;
constexpr int BLOCAT = 6;  // 1: the job does not run; 0 for a new job
constexpr int ACTIV = 7;   // 1 for a new job
}  // namespace JobListeCol

// Positions of the columns of JOBLISTE1.
namespace JobListe1Col {
constexpr int CODJOB1 = 0;
constexpr int LISTAID = 2;
constexpr int LISTAVER = 3;
constexpr int DATALINIE = 5;
constexpr int PRINTARE = 8;
constexpr int CODACTIUNE = 9;
constexpr int FISIER_EXPORT = 10;
constexpr int EXPORT = 11;
constexpr int OBS = 12;
constexpr int ACTIV = 13;
constexpr int ARECONFIG = 14;
constexpr int OPTIUNE = 15;
constexpr int TABLA = 16;
constexpr int EMAIL = 17;
constexpr int ORALINIE = 19;
constexpr int DEN_LISTA = 20;
}  // namespace JobListe1Col

// An unattended list run is in progress (a job line); set by the job runner around the line.
inline std::atomic<bool> ListareAutomata{false};

// The line of a job (parameter :COD) with every column of JOBLISTE1 in its order, then the job's
// USERID, SUBUNITATEA and DENUMIRE, the user's USERNAME and the sub-unit's DEN_SUBUNIT (sub-unit
// 1 when the job names none). The company tables are qualified with `skema`.
QString JobLineSQL(const QString& skema);
// The statements stored for a job line (parameter :COD) that do not mention PKG_GLOBALS in any
// letter case, in the order of ORDINE.
QString StatementsSQL(const QString& skema);

}  // namespace qox::lists
