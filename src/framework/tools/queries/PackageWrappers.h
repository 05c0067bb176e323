// One-call wrappers of the server packages: session filters the packages and views read later,
// yes-or-no questions, journal turnovers, financial-statement expressions, the next free codes
// of items and partners, the weighted average price of an item, and document marks. Each runs
// on the application connection unless a connection is given; database errors reach the
// caller after the call object is freed.
#pragma once

#include <QString>
#include <array>
#include <functional>

namespace qox::db {
class TQormSQLConnection;
}
namespace qox::session {
class TKConst;
}

namespace qox::tools {

// Session setters.
void SetFiltrareStocVal(int comutator);
void SetValoriFiltruStocVal(qint64 gest, qint64 codIoArt, double tva, const QString& data);
void SetClasaPart(qint64 clasa);
void SetClasaOp(qint64 clasa);
// The partner and operation data modules keep the current class too: their hooks.
void SetClasaPartHook(std::function<void(qint64)> hook);
void SetClasaOpHook(std::function<void(qint64)> hook);
void SetInterfaceFilter(const QString& filtru);
void SetMachetaCurenta(qint64 macheta);
void SetCodArtSelectie(qint64 codArticol);
void ClearManGenNP();
// Eight numbers, a text and two numbers, bound to the procedure's parameters 0 to 9 and 11.
void ActualizeazaCmd1GenNP(double v0, double v1, double v2, double v3, double v4, double v5,
                           double v6, double v7, const QString& text, double v9, double v11);

// Checks (the function's result above 0).
bool ClasaObiectValidaPeLocatie(qint64 codLocatie, qint64 clasa, qint64 codObiect);
bool ObiectImplicatInTranzactii(qint64 codObiect);
bool AutoImplicatInTranzactii(qint64 codAuto);

// Journal turnovers and financial-statement expressions.
void MakeRulajeSelectiv(db::TQormSQLConnection* connection, bool extins, int an, int luna,
                        qint64 subunitate, double al4lea);
void MakeRulajePanaLaData(db::TQormSQLConnection* connection, const QString& data, double numar);
// "--" is sent as "+"; the value is -1 when the expression is refused.
bool EvaluareExpresieSitFin(const QString& expresie, double& valoare);

// Next free codes of partners, addresses and items, as text.
QString GetNextCodInternPart(db::TQormSQLConnection* connection = nullptr);
QString GetNextCodExternPart(db::TQormSQLConnection* connection = nullptr);
QString GetNextIdSediu();
QString GetNextCodExternArt();
QString GetNextCodInternArt();
// The query that asks a next code (SqlPkgFunction over the current user).
QString SqlNextCod(const QString& functie);

// The weighted average price of an item object in lei, with the price in currency: mode 0 the
// current one, any other mode the one at the document named by the three codes (reception,
// output, transfer). The sub-unit goes only when the constant K_TipPMP is 2, else 1.
double GetPMPObiect(int mod, const std::array<qint64, 3>& coduri, qint64 codObiect,
                    qint64 subunitate, double& pmpValuta,
                    db::TQormSQLConnection* connection = nullptr,
                    session::TKConst* kconst = nullptr);

// Marks a document as locked (on its work copy and the saved document).
void BlocheazaDocument(int tipDoc, qint64 codDoc);
// The block that BlocheazaDocument runs; empty for kinds it does not handle.
QString BlocheazaDocumentText(int tipDoc, qint64 codDoc);
// Deletes a generated order and its tasks; a failure leaves it and rolls back, silently.
void StergeComandaGenerata(qint64 codComanda);

}  // namespace qox::tools
