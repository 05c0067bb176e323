// The single entry into the list catalogue: from a list's id to its definition
// (DefineListStructure), to its module code (SetListModule), and, for a list job, to the
// dynamic-columns choice that its stored SetParams call holds (JobCuColDinamice). The list
// engine reaches them through TListCatalogue; InstallListCatalogue puts this catalogue in
// place at start-up.
#pragma once

#include "lists/ListEnvironment.h"

#include <QString>

namespace qox::lists::catalogue {

// Empties TMP_DINAMIC_COLS, plays the definition of the list's id and, when it goes on and the
// list is neither saved for a job nor rebuilt from a stored raw result, lets the server add the
// list's dynamic columns (LIST_BAGA_DINAMIC_COLS). An id without a definition answers false
// with "Lista cu ID=%s nu exista.": shown when windows may be shown, else a line of the list's
// errors (the job reports it) and of the log.
bool DefineListStructure(TQormLista& list);
// The module code of a list id ("COM", "VAZODO", ... "@" for none).
QString ListModule(qint64 id);
void SetListModule(TQormLista& list);
// The list's CuColDinamice for a job run: the switch argument of the job's stored SetParams
// call for the lists whose dialogs offer dynamic columns, else the current value.
bool JobCuColDinamice(TQormLista& list);
// Whether argument skip + 1 (counted from 1) of the job's stored SetParams call is "1". The
// argument is found by position; the name is for the reader only.
bool GetJobSetParamsCall(TQormLista& list, const QString& argumentName, int skip);
// The argument at a position (from 1) of a stored call, trimmed; on Oracle the value behind
// "=>". Empty beyond the last argument. Commas inside quoted texts count as separators.
QString StoredCallArgument(const QString& call, int position, bool postgres);

class TQoListeCatalogue : public TListCatalogue {
public:
    void SetListModule(TQormLista& list) override;
    bool DefineListStructure(TQormLista& list) override;
    bool JobCuColDinamice(TQormLista& list) override;
    QString FormatMonthText(int year, int month) override;
    QString FormatPeriodText(QDate from, QDate to) override;
};

// Makes this catalogue the list engine's.
void InstallListCatalogue();

}  // namespace qox::lists::catalogue
