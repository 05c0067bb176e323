// Checks that document forms and nomenclature editors run before they accept a value: a sale
// price under the item's minimum, the uniqueness of a supplier document number, the work month
// of a date, the non-exigible VAT accounts of the month; server helpers for the rest to pay of a
// document, the spreading of a parent account's balance and the month's share of a prepaid
// expense; and the pickers of a partner's or a person's accounts of the work month. A refusal
// the user was told about ends the operation with the silent abort.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace qox::db {
class TQormSQLConnection;
}
namespace qox::session {
class TKConst;
}

namespace qox::tools {

// The privileged-person dialog of the people module, installed by it: whether someone may
// approve the change of a field (old and new value, what is changed), and the dialog itself,
// answering the identified person's code (0 when not confirmed). Not installed: nobody may.
struct AprobarePersoana {
    std::function<bool(const QString& tabela, const QString& camp, double vechi, double nou,
                       const QString& denumire)>
        ExistaPrivilegiati;
    std::function<qint64()> Identifica;
};
AprobarePersoana& AprobarePersoanaPrivilegiata();

void VerificaPretMinim(const QString& tabela, qint64 codObiect, double pret,
                       qint64& codPersoanaAprobare, bool faraAprobare,
                       session::TKConst* kconst = nullptr);
bool DataInLunaDeLucru(const QDate& data);
bool ValidNrDocIntrare(qint64 codIntr, const QString& serie, const QString& numar, qint64 codPart,
                       int tipDoc, const QDate& data, session::TKConst* kconst = nullptr);
bool ValidNrDocIntrareNumar(qint64 codIntr, const QString& serie, const QString& numar,
                            qint64 codPart, int tipDoc, session::TKConst* kconst = nullptr);
bool ValidNrDocIntrareData(qint64 codIntr, const QString& serie, const QString& numar,
                           qint64 codPart, int tipDoc, const QDate& data,
                           session::TKConst* kconst = nullptr);
double GetRestPlataDoc(qint64 cheie1, qint64 cheie2, int tip, int flag);
int RepartizareSoldInLuna(qint64 codCont, int an, int luna);
double GetCheltLuna(int tipInterval, const QString& dataStart, const QString& dataStop, int an,
                    int luna, double valoare1, double valoare2, double valoare3, int intreg1,
                    int intreg2, int intreg3, db::TQormSQLConnection* connection = nullptr);
void VerificaConturiTVANeexigibil(const QString& sufix, session::TKConst* kconst = nullptr);

// The account positions a picker offers: 2 to 59 of a partner (C credit, D debit).
bool EstePozitieCredit(int pozitie);
// Partner accounts of the work month: the chosen column and account text; `acelasiCont` when
// positions 3 and 10 hold the same account. False when cancelled or nothing is defined.
bool SelecteazaContPartener(qint64 codPart, int coloanaCurenta, int& coloanaAleasa,
                            QString& textCont, bool& acelasiCont,
                            session::TKConst* kconst = nullptr);
bool SelecteazaContPersoana(qint64 codPers, int coloanaCurenta, int& coloanaAleasa,
                            QString& textCont, session::TKConst* kconst = nullptr);

}  // namespace qox::tools
