#include "framework/tools/DocumentChecks.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/KConst.h"
#include "framework/session/Rotunjire.h"
#include "framework/session/SessionTools.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/TextHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace qox::tools {
namespace {

void Eroare(const QString& text, const QString& caption = QString()) {
    ui::MultiLangMsgDlg(text, caption, ui::DialogKind::Error, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
}

// The chart of accounts of the work month, through the accounting module when it is there.
QString SimbolCont(session::TKConst& k, qint64 cod) {
    if (session::SessionTools().GetSimbolContLuna) return session::SessionTools().GetSimbolContLuna(cod);
    db::TQormDBSQLTable& conturi = k.NContLuna();
    conturi.SetIndexName(QStringLiteral("CODCONT"));
    return conturi.FindKey({cod}) ? conturi.FieldByName(QStringLiteral("SIMBOL")).AsString()
                                  : QString();
}

qint64 CodCont(session::TKConst& k, const QString& simbol) {
    if (session::SessionTools().GetCodContFromSimbol)
        return session::SessionTools().GetCodContFromSimbol(simbol);
    db::TQormDBSQLTable& conturi = k.NContLuna();
    conturi.SetIndexName(QStringLiteral("SIMBOL"));
    const qint64 cod =
        conturi.FindKey({simbol}) ? conturi.FieldByName(QStringLiteral("CODCONT")).AsLargeInt() : 0;
    conturi.SetIndexName(QStringLiteral("CODCONT"));
    return cod;
}

QString Numar(const QString& numar) {
    return IsNumericText(numar) ? numar : QStringLiteral("0");
}

}  // namespace

AprobarePersoana& AprobarePersoanaPrivilegiata() {
    static AprobarePersoana aprobare;
    return aprobare;
}

void VerificaPretMinim(const QString& tabela, qint64 codObiect, double pret,
                       qint64& codPersoanaAprobare, bool faraAprobare, session::TKConst* kconst) {
    session::TKConst& k = session::GetKConst(kconst);
    qint64 nivel = k.AsInteger(QStringLiteral("BlocajPretMinim"));
    if (nivel == 2) nivel = k.GetConstObj(QStringLiteral("BlocajPretMinimUtil"), true)->AsInteger();
    if (!k.SetRecordNartObj(codObiect)) return;
    data::MemTable& obiecte = k.NArtObj();
    const double minim = obiecte.FieldByName(QStringLiteral("PretMinim")).AsFloat();
    if (minim == 0) return;
    if (session::Rotunjire(pret, 4) >= session::Rotunjire(minim, 4) || (nivel != 1 && nivel != 3))
        return;
    const QString denumire = obiecte.FieldByName(QStringLiteral("Denumire")).AsString();
    Eroare(QStringLiteral("Pret mai mic decat pretul minim din nomenclator la articolul ##%1")
               .arg(denumire),
           QStringLiteral("Atentie"));
    if (faraAprobare || codPersoanaAprobare != 0) return;
    AprobarePersoana& aprobare = AprobarePersoanaPrivilegiata();
    if (!aprobare.ExistaPrivilegiati || !aprobare.Identifica ||
        !aprobare.ExistaPrivilegiati(tabela, QStringLiteral("PRET"), minim, pret, denumire))
        throw Abort();
    codPersoanaAprobare = aprobare.Identifica();
    if (codPersoanaAprobare == 0) throw Abort();
}

bool DataInLunaDeLucru(const QDate& data) {
    const TAnLuna lucru = LunaDeLucru();
    return data.year() == lucru.An && data.month() == lucru.Luna;
}

bool ValidNrDocIntrare(qint64 codIntr, const QString& serie, const QString& numar, qint64 codPart,
                       int tipDoc, const QDate& data, session::TKConst* kconst) {
    if (session::GetKConst(kconst).GetConstObj(QStringLiteral("ValidNrDocDataDoc"), true)->AsInteger() == 1)
        return ValidNrDocIntrareData(codIntr, serie, numar, codPart, tipDoc, data, kconst);
    return ValidNrDocIntrareNumar(codIntr, serie, numar, codPart, tipDoc, kconst);
}

namespace {

// PKG_INTRARI.DOCUMENTE_CU_NUMARUL[_DATA][_EXT]: 0 when no other document holds the number.
// The extended form has no series; an empty series goes as "?" (on PostgreSQL as empty text
// when there is no date).
bool DocumenteCuNumarul(qint64 codIntr, const QString& serie, const QString& numar,
                        qint64 codPart, int tipDoc, const QDate* dataDoc, session::TKConst* kconst) {
    const bool ext = session::GetKConst(kconst).GetConstObj(QStringLiteral("TipValidNrDoc"), true)
                         ->AsInteger() == 2;
    const data::Bcd nr =
        data::Bcd::FromString(Numar(numar).replace(QLatin1Char(','), QLatin1Char('.')));
    PackageCall call(QStringLiteral("PKG_INTRARI.DOCUMENTE_CU_NUMARUL") +
                     (dataDoc ? QStringLiteral("_DATA") : QString()) +
                     (ext ? QStringLiteral("_EXT") : QString()));
    int p = 1;
    call.Code(p, codIntr);
    ++p;
    if (!ext) {
        const bool intrebare = serie.isEmpty() && (dataDoc || !db::IsPostgreSQL);
        call.Text(p, intrebare ? QStringLiteral("?") : serie);
        ++p;
    }
    call.P(p).SetAsBcd(nr);
    call.Code(p + 1, codPart).Code(p + 2, tipDoc);
    if (dataDoc) call.Text(p + 3, dataDoc->toString(QStringLiteral("dd.MM.yyyy")));
    call.Exec();
    return !call.IsNull() && call.Integer() == 0;
}

}  // namespace

bool ValidNrDocIntrareNumar(qint64 codIntr, const QString& serie, const QString& numar,
                            qint64 codPart, int tipDoc, session::TKConst* kconst) {
    return DocumenteCuNumarul(codIntr, serie, numar, codPart, tipDoc, nullptr, kconst);
}

bool ValidNrDocIntrareData(qint64 codIntr, const QString& serie, const QString& numar,
                           qint64 codPart, int tipDoc, const QDate& data,
                           session::TKConst* kconst) {
    return DocumenteCuNumarul(codIntr, serie, numar, codPart, tipDoc, &data, kconst);
}

double GetRestPlataDoc(qint64 cheie1, qint64 cheie2, int tip, int flag) {
    if (tip != 1 || flag != 0) return 0;
    PackageCall call(QStringLiteral("PKG_GLOBALS.GET_REST_PLATA_DOC"));
    call.Int(1, CheckedInt32(cheie1)).Code(2, cheie2).Exec();
    return call.IsNull() ? 0 : call.Float();
}

int RepartizareSoldInLuna(qint64 codCont, int an, int luna) {
    PackageCall call(QStringLiteral("PKG_PLANCONTURI.REPARTIZARE_SOLD_IN_LUNA"));
    call.Code(1, codCont).Code(2, an).Code(3, luna).Exec();
    return call.IsNull() ? 0 : call.Integer();
}

double GetCheltLuna(int tipInterval, const QString& dataStart, const QString& dataStop, int an,
                    int luna, double valoare1, double valoare2, double valoare3, int intreg1,
                    int intreg2, int intreg3, db::TQormSQLConnection* connection) {
    if (tipInterval == 1) {
        PackageCall call(QStringLiteral("PKG_INCHIDERI.GETCHELTLUNA_PEZILE"), connection);
        call.Code(1, an).Code(2, luna).Number(3, valoare1).Number(4, valoare3)
            .Text(5, dataStart).Text(6, dataStop).Exec();
        return call.IsNull() ? 0 : call.Float();
    }
    PackageCall call(QStringLiteral("PKG_INCHIDERI.GETCHELTLUNA"), connection);
    call.Code(1, an).Code(2, luna).Number(3, valoare1).Number(4, valoare2).Number(5, valoare3)
        .Code(6, intreg1).Code(7, intreg2).Code(8, intreg3).Exec();
    return call.IsNull() ? 0 : call.Float();
}

void VerificaConturiTVANeexigibil(const QString& sufix, session::TKConst* kconst) {
    if (sufix.isEmpty()) return;
    session::TKConst& k = session::GetKConst(kconst);
    const TAnLuna lucru = LunaDeLucru();
    const QString eroare = QStringLiteral("Eroare");
    data::MemTable tva;
    if (!GetCursorTVAuriLuna(lucru.An, lucru.Luna, tva)) {
        Eroare(QStringLiteral("Ai definit analitic pentru TVA neex. insa nu ai descriere de TVA-uri "
                              "pe aceasta luna de lucru !"),
               eroare);
        throw Abort();
    }
    for (tva.First(); !tva.Eof(); tva.Next()) {
        if (tva.FieldByName(QStringLiteral("Procent")).AsFloat() == 0) continue;
        const qint64 contNeex = tva.FieldByName(QStringLiteral("CODCONTNEEX")).AsLargeInt();
        if (contNeex == 0) {
            Eroare(QStringLiteral("La TVA-ul  %1  nu este precizat contul pentru TVA Neexigibil !!")
                       .arg(tva.Fields(0).AsString()),
                   eroare);
            throw Abort();
        }
        const QString simbol = SimbolCont(k, contNeex) + sufix;
        const qint64 cod = CodCont(k, simbol);
        if (cod <= 0) {
            Eroare(QStringLiteral("Nu exista in planul de conturi analiticul  ##%1").arg(simbol), eroare);
            throw Abort();
        }
        qint64 caract = 0;
        if (!GetContCodCaractLuna(cod, lucru.An, lucru.Luna, caract)) {
            Eroare(QStringLiteral("Ai definit analitic pentru TVA neexigibil insa ## %1  nu este "
                                  "valabil in aceasta luna de lucru")
                       .arg(simbol),
                   eroare);
            throw Abort();
        }
    }
}

bool EstePozitieCredit(int pozitie) {
    switch (pozitie) {
    case 2: case 6: case 8: case 9: case 15: case 16: case 17: case 19: case 21: case 22:
    case 25: case 26: case 27: case 28: case 29:
        return true;
    default:
        return pozitie >= 35 && pozitie <= 59;
    }
}

namespace {

// The list dialog of the accounts at positions `from` to `to` of a characteristics record.
bool AlegeCont(data::MemTable& rec, int from, int to, bool cuTip, int coloanaCurenta,
               int& coloanaAleasa, QString& textCont, bool* acelasiCont, session::TKConst& k) {
    ui::ChoiceRequest request;
    QList<int> pozitii;
    QString text3;
    for (int i = from; i <= to && i < rec.FieldCount(); ++i) {
        const qint64 cont = rec.Fields(i).AsLargeInt();
        if (cont <= 0) continue;
        QString text = SimbolCont(k, cont);
        if (cuTip) text += EstePozitieCredit(i) ? QStringLiteral(" (C) ") : QStringLiteral(" (D) ");
        if (i == 3) text3 = text;
        if (i == 10 && acelasiCont && text == text3) *acelasiCont = true;
        if (i == coloanaCurenta) request.offered = int(pozitii.size());
        pozitii << i;
        request.options << text;
    }
    const int ales = ui::CurrentUserInterface()->Choose(request);
    if (ales < 0 || ales >= pozitii.size()) return false;
    coloanaAleasa = pozitii[ales];
    textCont = request.options[ales];
    textCont.remove(QLatin1String("(D)")).remove(QLatin1String("(C)"));
    if (!cuTip) return true;
    if (rec.Fields(coloanaAleasa).AsLargeInt() != 0) return true;
    Eroare(QStringLiteral("Cont nedefinit la aceasta pozitie in descrierea la nivel de luna "
                          "!!!##( %1 )")
               .arg(rec.Fields(coloanaAleasa).FieldName()));
    return false;
}

}  // namespace

bool SelecteazaContPartener(qint64 codPart, int coloanaCurenta, int& coloanaAleasa,
                            QString& textCont, bool& acelasiCont, session::TKConst* kconst) {
    coloanaAleasa = 0;
    acelasiCont = false;
    const TAnLuna lucru = LunaDeLucru();
    data::MemTable rec;
    if (!GetRecordPartCaractLuna(codPart, lucru.An, lucru.Luna, rec)) return false;
    return AlegeCont(rec, 2, 59, true, coloanaCurenta, coloanaAleasa, textCont, &acelasiCont,
                     session::GetKConst(kconst));
}

bool SelecteazaContPersoana(qint64 codPers, int coloanaCurenta, int& coloanaAleasa,
                            QString& textCont, session::TKConst* kconst) {
    coloanaAleasa = 0;
    const TAnLuna lucru = LunaDeLucru();
    data::MemTable rec;
    if (!GetRecordPersCaractLuna(codPers, lucru.An, lucru.Luna, rec)) return false;
    return AlegeCont(rec, 2, 13, false, coloanaCurenta, coloanaAleasa, textCont, nullptr,
                     session::GetKConst(kconst));
}

}  // namespace qox::tools
