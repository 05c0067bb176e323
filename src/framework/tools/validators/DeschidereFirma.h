// Steps of the opening of a company: the document templates into TMP_MACHETE, the names of the
// payment kinds of the cash-register kinds, the check of the company database's structure
// version, and the rebuild of the stored fields of the lists of list jobs.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qox::db {
class TQormSQLConnection;
}

namespace qox::tools {

void FillTmpMachete(db::TQormSQLConnection* connection = nullptr);
// The statement written for one template.
QString TextMacheta(int cod, const QString& prefix, const QString& numePresc, const QString& numeExt);

// The payment-kind names of a cash-register kind (index = payment kind), starting as the
// session's defaults.
QStringList& TipuriPlatiCasa(int tipCasa);
void RefreshTipuriPlati(int tipCasa);
void RefreshTipuriPlatiCase();

double GetFirmaVersion();
// A warning label of the form: shown and blinking when the check failed.
struct TEticheta {
    bool Visible = false, Blinking = false;
};
// True when the database's structures were last checked by this version of the program.
bool VerificaVersiuneFirma(TEticheta* eticheta1, TEticheta* eticheta2,
                           const QString& buildProgram = {});
double VersiuneFirmaSesiune();

// The list layer saves the job fields of one list (id, version) for one job line; not
// installed, every list counts as failed.
using SalvareCampuriJob = std::function<bool(int listaId, int listaVer, qint64 codJob1)>;
void SetSalvareCampuriJob(SalvareCampuriJob salvare);
void ResetJobFields(qint64 codJob1);
// The flags the list engine reads while the rebuild runs.
bool ReconstruireCampuriJob();

// The company-opening hooks of the session (templates, version check, version).
void InstalleazaDeschidereFirma();

}  // namespace qox::tools
