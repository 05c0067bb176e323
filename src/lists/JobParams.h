// Recording of a list job's parameters. While a job line is being configured (the job windows
// switch RecordingJobParams on, set the line's code and sub-unit, and open the line's list with
// its dialog), the server calls that set the list's parameters are stored as call texts in
// VARIABILE_SESIUNE under the line's code, the list's dynamic columns are copied into
// JOB_DINAMIC_COLS, and the rows of the list's work tables are stored by the server
// (PKG_ORA_LISTS.GET_VALUES_FROM_TMP) as a clearing call and INSERT rows that refill them. The
// job runner replays the line's rows in the order of ORDINE (INSERT rows as they are, calls
// behind the procedure-call keyword) before it generates the list. A recording that fails is rolled back and raised: a job never runs
// silently with parameters other than the ones the user chose.
#pragma once

#include "lists/ListEnvironment.h"

#include <QString>
#include <atomic>

namespace qox::data {
class Params;
}
namespace qox::db {
class TQormDBStoredProc;
class TQormSQLConnection;
}  // namespace qox::db

namespace qox::lists {

// The recording state. The switch is the engine's job-configuration mode.
inline std::atomic<bool>& RecordingJobParams = JobConfigMode;
inline std::atomic<qint32> RecordingJobCode{0};     // CODJOB1 of the job line
inline std::atomic<qint32> RecordingJobSubunit{0};  // the session's sub-unit at recording

// Stores the call of a procedure that has just run (its parameters still hold the values
// sent) as the only row of the job line: name, "(", the arguments, ")". False when nothing is
// recorded (recording off, job code 0 or less). A failure of the statement is rolled back
// (only the recording's own work) and raised.
bool SaveJobSetParamsCall(db::TQormDBStoredProc& procedure, qint64 codJob);
// Copies TMP_DINAMIC_COLS into JOB_DINAMIC_COLS under "JCL" + the job code; nothing when
// recording is off or the code is 0 or less. Failures as above.
void SaveJobDinamicCols(db::TQormSQLConnection& connection, qint64 codJob);
// Asks the server to store the rows of the list's work tables for the job line; true when it
// answered 1. False without a call when recording is off or the code is 0 or less; an error of
// the call passes on.
bool SaveJobTmpValues(db::TQormSQLConnection& connection, qint64 subunit, qint64 codJob);

// The call text of a procedure with its parameters' values: on PostgreSQL the values by
// position, on Oracle as "NAME => value"; values of text parameters and texts quoted (quotes
// doubled), numbers in their SQL form, dates and times quoted in ISO form, empty or blank
// values NULL. The result slot and output-only parameters are no arguments and are left out.
QString JobCallText(const QString& procName, const data::Params& params, bool postgres);

}  // namespace qox::lists
