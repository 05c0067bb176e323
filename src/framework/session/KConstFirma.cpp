// What TKConst keeps about the company beside its constants and month tables: cost centres and
// their default rules, the company's bank accounts, and company facts (service and rental
// orders, declaration folders, the virtual-office token, the working days of the month, the
// dedicated warehouses and classes, master warehouses, the pro-rata coefficient).
#include "framework/session/KConst.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/MarkerFiles.h"
#include "framework/session/QoUtils.h"
#include "framework/session/SPVToken.h"
#include "framework/session/ServerCall.h"
#include "framework/session/SessionTools.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cstring>
#include <limits>
#include <map>

namespace qox::session {

namespace {

QString N(qint64 value) { return QString::number(value); }

double VersiuneBD() {
    return SessionTools().VersiuneBDFirma ? SessionTools().VersiuneBDFirma() : 26.112;
}

#pragma pack(push, 1)
// An advance line of the posting tools (CodeLineColl).
struct LinieAvans {
    int64_t codDetaliuDoc;
    int64_t tip;
    int64_t codCC;
    double v;
};
#pragma pack(pop)

}  // namespace

void TKConst::Redeschide(db::TQormDBSQLTable& query, const QString& sql, const QString& key,
                         bool current) {
    if (query.Active()) query.Close();
    query.SetSQLConnection(&ConnectionOrApp(FConnection));
    query.SetSQL(sql);
    query.SetIndexName({});
    query.ClearIndexDefs();
    query.Open();
    if (key.isEmpty()) return;
    query.AddIndex(key, key);
    if (current) query.SetIndexName(key);
}

// ---- cost centres ----

void TKConst::ResetNCENTRE() {
    Redeschide(*ncentre_,
               QStringLiteral("SELECT CODCENTRU, TIPChelt, TipAloc FROM <Owner>.CENTRECOST"),
               QStringLiteral("CODCENTRU"));
}

void TKConst::ResetCentreDef() {
    const QString formatie = VersiuneBD() <= 7.05
                                 ? QStringLiteral("0 CodFormatie")
                                 : QStringLiteral("COALESCE(s1.CodFormatie, 0) CodFormatie");
    Redeschide(*centreDef_,
               "SELECT COALESCE(s.CodCont, 0) CodCont, COALESCE(s1.CodGest, 0) CodGest, " +
                   formatie +
                   ", COALESCE(ROUND(s1.Procent), 0) Tip, s1.CODCENTRU FROM <Owner>.SplitChelt s "
                   "JOIN <Owner>.SplitChelt1 s1 ON s1.CODSPLITCHELT = s.CODSPLITCHELT WHERE "
                   "s.TipDoc = 2",
               {});
    centreDef_->AddIndex(QStringLiteral("CCG"), QStringLiteral("CODCONT;CODGEST;CODFORMATIE;TIP"));
    centreDef_->SetIndexName(QStringLiteral("CCG"));
}

qint64 TKConst::GetCodCentru(qint64 codCont, qint64 codGest, qint64 codFormatie, int tip) {
    db::TQormDBSQLTable& rules = CentreDef();
    if (!rules.Active()) ResetCentreDef();
    auto rule = [&](qint64 cont, qint64 gest, qint64 formatie) -> qint64 {
        if (!rules.FindKey({cont, gest, formatie, tip})) return 0;
        return rules.FieldByName(QStringLiteral("CODCENTRU")).AsLargeInt();
    };
    qint64 centru = 0;
    if (codFormatie > 0) centru = rule(codCont, 0, codFormatie);
    if (centru == 0) centru = rule(codCont, codGest, 0);
    if (centru == 0 && codFormatie > 0) centru = rule(0, 0, codFormatie);
    if (centru == 0) centru = rule(0, codGest, 0);
    if (centru == 0) {
        db::TQormDBSQLTable& conturi = NContLuna();
        if (conturi.IndexName() != QLatin1String("CODCONT"))
            conturi.SetIndexName(QStringLiteral("CODCONT"));
        if (conturi.FindKey({codCont}))
            centru = conturi.FieldByName(QStringLiteral("CODCENTRU")).AsLargeInt();
    }
    return centru;
}

void TKConst::BagaCodCentru(data::DataSet& tbl, qint64 codObiect, qint64 codCont, qint64 codGest,
                            int tip, qint64& codCentru, qint64 codFormatie) {
    if (codObiect > 0 && SessionTools().GetCodArticolObiect &&
        SetRecordNart(SessionTools().GetCodArticolObiect(codObiect)))
        codCentru = NArt().FieldByName(QStringLiteral("CODCENTRU")).AsLargeInt();
    if (codCentru == 0) codCentru = GetCodCentru(codCont, codGest, codFormatie, tip);
    if (codCentru == 0) return;
    if (codCentru < std::numeric_limits<int>::min() || codCentru > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Range check error"));
    const bool wasEditing = tbl.IsEditing();
    if (!wasEditing) tbl.Edit();
    tbl.FieldByName(QStringLiteral("CodCentru")).SetAsInteger(codCentru);
    if (tbl.State() == data::DataSetState::Edit) tbl.Post();
}

void TKConst::CompleteazaCCLinii(data::DataSet& linii, data::DataSet* nirStoc, data::DataSet* nir,
                                 const QString& tipCont) {
    const qint64 mod = GetConstObj(QStringLiteral("TipButonCC"), true)->AsInteger();
    if (mod != 2 && mod != 4 && mod != 6) return;
    auto lot = [&](qint64& centru) {
        if (!nirStoc || !nir) return;
        if (!nirStoc->Locate(QStringLiteral("CODINTR1"), linii.FieldByName("CodIntr1").Value()))
            return;
        if (!nir->Locate(QStringLiteral("CODNIR"), nirStoc->FieldByName("CodNir").Value())) return;
        const qint64 cont = GetContIOArt(nirStoc->FieldByName("CodIOArt").AsLargeInt(), tipCont);
        BagaCodCentru(linii, linii.FieldByName("CodObiect").AsLargeInt(), cont,
                      nir->FieldByName("Gest").AsLargeInt(), 1, centru, 0);
    };
    for (linii.First(); !linii.Eof(); linii.Next()) {
        if (linii.FieldByName(QStringLiteral("CodCentru")).AsLargeInt() != 0) continue;
        qint64 centru = 0;
        const QString kind = linii.FieldByName(QStringLiteral("TipLinie")).AsString();
        const qint64 obiect = linii.FieldByName(QStringLiteral("CodObiect")).AsLargeInt();
        if (mod == 2) {
            if (kind == QLatin1String("=") || kind == QLatin1String("S"))
                BagaCodCentru(linii, obiect, 0, 0, 1, centru, 0);
        } else if (kind == QLatin1String("=")) {
            lot(centru);
        } else if (mod == 6) {
            BagaCodCentru(linii, obiect, linii.FieldByName("ContServ").AsLargeInt(),
                          linii.FieldByName("GestAct").AsLargeInt(), 1, centru, 0);
        }
    }
}

void TKConst::CC_UpdateTable(const QString& name, const QString& campKeie, qint64 codDoc,
                             qint64 centruCost) {
    if (!ServiceCC || centruCost == 0) return;
    ConnectionOrApp(FConnection)
        .ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r  UPDATE " + name +
                       "\r  SET CodCentru = " + N(centruCost) + "\r  WHERE " + campKeie + " = " +
                       N(codDoc) + ";\r  COMMIT;\rEND;");
}

qint64 TKConst::GetCodInLine(qint64 codLinie, qint64 tip) {
    if (!CodeLineColl) return 0;
    for (int i = 0; i < CodeLineColl->Count(); ++i) {
        LinieAvans linie;
        std::memcpy(&linie, CodeLineColl->Item(i), sizeof linie);
        if (linie.codDetaliuDoc == codLinie && linie.tip == tip) return linie.codCC;
    }
    return 0;
}

double TKConst::GetValInLine(qint64 codLinie, qint64 tip) {
    if (!CodeLineColl) return 0;
    for (int i = 0; i < CodeLineColl->Count(); ++i) {
        LinieAvans linie;
        std::memcpy(&linie, CodeLineColl->Item(i), sizeof linie);
        if (linie.codDetaliuDoc == codLinie && linie.tip == tip) return linie.v;
    }
    return 0;
}

// ---- bank accounts ----

void TKConst::ResetBanci() {
    const bool marcate = VersiuneBD() > 24.07;
    const QString coloane =
        marcate ? QStringLiteral("COALESCE(BC.ImplicitEF, 0) Comerciale, COALESCE(BC.InstitPublice, "
                                 "0) Trezor, COALESCE(BC.Ordine, 1000) Ordine")
                : QStringLiteral("0 Comerciale, 0 Trezor, 0 Ordine");
    const QString filtru =
        marcate ? QStringLiteral(" AND (COALESCE(BC.ImplicitEF, 0) > 0 OR "
                                 "COALESCE(BC.InstitPublice, 0) > 0)")
                : QString();
    const QString ordine = marcate ? QStringLiteral(" ORDER BY BC.CODMONEDA, COALESCE(BC.Ordine, "
                                                    "1000), BC.CodBankCont")
                                   : QStringLiteral(" ORDER BY BC.CODMONEDA, BC.CodBankCont");
    db::TQormDBSQLTable& q = *banci_;
    if (q.Active()) q.Close();
    q.SetSQLConnection(&ConnectionOrApp(FConnection));
    q.SetSQL("SELECT BC.CODMONEDA, BC.SUBUNITATEA, BC.NRCONT, B.Denumire, B.CodSwift, " +
             coloane +
             " FROM <OWNER>.NBANKCONT BC LEFT JOIN <OWNER>.NBANK B ON B.CODBank = BC.CODBank "
             "WHERE BC.CODBANK > 1 AND (BC.datainkis IS NULL OR BC.datainkis > " +
             db::SqlCurrentDate() + ")" + filtru + ordine);
    q.SetIndexName({});
    q.ClearIndexDefs();
    q.Open();
    q.AddIndex(QStringLiteral("PMS"), QStringLiteral("TREZOR;CODMONEDA;SUBUNITATEA;ORDINE"));
    q.AddIndex(QStringLiteral("CMS"), QStringLiteral("COMERCIALE;CODMONEDA;SUBUNITATEA;ORDINE"));
}

void TKConst::GetInfoBanci(bool uno, TBanciArray& infoBanca, bool institPublica, int codMoneda,
                           qint64 subunit) {
    db::TQormDBSQLTable& banci = Banci();
    if (!banci.Active()) ResetBanci();
    if (!banci.Active()) return;
    banci.SetIndexName(institPublica ? QStringLiteral("PMS") : QStringLiteral("CMS"));
    const QString marca = institPublica ? QStringLiteral("Trezor") : QStringLiteral("Comerciale");
    infoBanca = TBanciArray{};
    TBanciArray lucru{};
    std::map<QString, bool> ordini;  // sorted, duplicates ignored
    int luate = 0;
    for (int valoare : {1, 2}) {
        banci.SetRange({valoare, codMoneda}, {valoare, codMoneda});
        for (banci.First(); !banci.Eof() && luate < 20; banci.Next()) {
            const bool ia = banci.FieldByName(marca).AsInteger() == 1 ||
                            banci.FieldByName(QStringLiteral("SUBUNITATEA")).AsLargeInt() == subunit;
            if (ia) {
                TInfoBanca& b = lucru[size_t(++luate)];
                b.IBAN.Set(banci.FieldByName(QStringLiteral("NrCont")).AsString().left(100));
                b.DenBanca.Set(banci.FieldByName(QStringLiteral("DENUMIRE")).AsString().left(100));
                b.CodSwift.Set(banci.FieldByName(QStringLiteral("CodSwift")).AsString().left(100));
                b.Ordine = banci.FieldByName(QStringLiteral("Ordine")).AsInteger();
                ordini.emplace(QStringLiteral("%1").arg(b.Ordine, 10, 10, QLatin1Char('0')), true);
            }
            if (uno) break;
        }
    }
    int i = 0;
    for (const auto& entry : ordini) {
        ++i;
        const int ordine = entry.first.toInt();
        for (int j = 1; j <= luate; ++j)
            if (lucru[size_t(j)].Ordine == ordine) {
                infoBanca[size_t(i)].IBAN = lucru[size_t(j)].IBAN;
                infoBanca[size_t(i)].DenBanca = lucru[size_t(j)].DenBanca;
                infoBanca[size_t(i)].CodSwift = lucru[size_t(j)].CodSwift;
                break;
            }
    }
}

namespace {

// The four session fields of one default bank: account, bank name, bank symbol, SWIFT.
void CitesteBanca(TKConst& k, TConstObj* constant, QString& cont, QString& denBanca,
                  QString& banca, QString& swift, bool semnIntrebare) {
    const QString gol = semnIntrebare ? QStringLiteral("?") : QString();
    cont = denBanca = banca = swift = gol;
    if (!SessionTools().GetDateContBancar) return;
    QString c, d, b, s;
    if (SessionTools().GetDateContBancar(constant->AsInteger(), c, d, b, s, k.Connection())) {
        cont = c;
        denBanca = d;
        banca = b;
        swift = s;
    }
}

}  // namespace

void TKConst::GetSysBanca() {
    db::TVariabileSesiune& vs = ConnectionOrApp(FConnection).VS;
    CitesteBanca(*this, K_ctBancaImplicita, vs.SysContBanca, vs.SysDenBanca, vs.SysBanca,
                 vs.SysCodSwift, true);
}

void TKConst::GetSysBanca2() {
    db::TVariabileSesiune& vs = ConnectionOrApp(FConnection).VS;
    CitesteBanca(*this, K_ctBancaImplicita2, vs.SysContBanca2, vs.SysDenBanca2, vs.SysBanca2,
                 vs.SysCodSwift2, false);
}

void TKConst::GetSysBanca3() {
    db::TVariabileSesiune& vs = ConnectionOrApp(FConnection).VS;
    CitesteBanca(*this, K_ctBancaImplicita3, vs.SysContBanca3, vs.SysDenBanca3, vs.SysBanca3,
                 vs.SysCodSwift3, false);
}

void TKConst::GetSysBancaTrez() {
    db::TVariabileSesiune& vs = ConnectionOrApp(FConnection).VS;
    CitesteBanca(*this, K_ctBancaImplicitaTrez, vs.SysContBancaTrez, vs.SysDenBancaTrez,
                 vs.SysBancaTrez, vs.SysCodSwiftTrez, false);
}

// ---- company facts ----

int TKConst::GetIsServiceAuto() {
    if (FIsServiceAuto != -1) return FIsServiceAuto;
    FIsServiceAuto = 0;
    FIsRAC = 0;
    db::TQormDBSQLTable q(&ConnectionOrApp(FConnection));
    q.SetSQL(QStringLiteral(
        "SELECT Count(*) IsSA, 0 IsRAC FROM <OWNER>.Comanda WHERE TipDoc = 92\runion all \r"
        "SELECT 0 IsSA, Count(*)  IsRAC FROM <OWNER>.Comanda WHERE TipDoc = 94"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.Fields(0).AsLargeInt() > 0) FIsServiceAuto = 1;
        if (q.Fields(1).AsLargeInt() > 0) FIsRAC = 1;
    }
    return FIsServiceAuto;
}

int TKConst::GetIsRAC() {
    if (FIsRAC == -1) GetIsServiceAuto();
    return FIsRAC;
}

void TKConst::TestDirectorDeclaratii(qint64 cod, const QString& val, bool& canPost) {
    struct Folder {
        qint64 cod;
        bool* validat;
        const char* simbol1;
        const char* mesaj1;
        const char* simbol2;
        const char* mesaj2;
    };
    const Folder folders[] = {
        {5904, &Validat5904, "ETranspDirector",
         "``Directorul eFactura trebuie sa fie diferit de director eTransport...", "SAFTDirector",
         "``Directorul eFactura trebuie sa fie diferit de director SAF-T..."},
        {6018, &Validat6018, "EFactDirector",
         "``Directorul eTransport trebuie sa fie diferit de director eFactura...", "SAFTDirector",
         "``Directorul eTransport trebuie sa fie diferit de director SAF-T..."},
        {5905, &Validat5905, "EFactDirector",
         "``Directorul SAF-T trebuie sa fie diferit de director eFactura...", "ETranspDirector",
         "``Directorul SAF-T trebuie sa fie diferit de director ETransport..."},
    };
    canPost = true;
    auto withDelimiter = [](QString path) {
        if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
            path += QDir::separator();
        return path;
    };
    for (const Folder& f : folders) {
        if (f.cod != cod) continue;
        if (*f.validat) return;
        const QString folder = withDelimiter(val);
        for (auto [simbol, mesaj] : {std::pair{f.simbol1, f.mesaj1}, {f.simbol2, f.mesaj2}}) {
            if (folder == withDelimiter(GetConstObj(QLatin1String(simbol), true)->AsString())) {
                canPost = false;
                ui::MultiLangMsgDlg(QLatin1String(mesaj), QStringLiteral("Eroare"),
                                    ui::DialogKind::Error, ui::TextAlignment::Center,
                                    ui::DialogButton::Ok, ui::DialogButton::Ok);
                return;
            }
        }
        *f.validat = true;
        return;
    }
}

bool TKConst::ExistaHeaderDecl(int tip, const QString& dirTmp) {
    QString path = dirTmp;
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QDir::separator();
    path += QStringLiteral("STATUS.FDS");
    if (!QFile::exists(path)) return false;
    data::MemTable status;
    status.LoadFromFile(path);
    if (status.IsEmpty()) return false;
    if (tip != 19) return false;
    status.First();
    const data::Field* mediu = status.FindField(QStringLiteral("TipMediu"));
    if (!MarkerFileExists(QStringLiteral("TestMediuProductie.dat"), false) &&
        !(mediu && mediu->AsInteger() == 2))
        return false;
    const QString stare = status.FieldByName(QStringLiteral("Stare")).AsString();
    if (stare != QLatin1String("ok") && stare != QLatin1String("downloaded") &&
        stare != QLatin1String("in prelucrare"))
        return false;
    ui::MultiLangMsgDlg("Starea eFactura s-a schimbat intre timp si a devenit \"" + stare +
                            "\".#Nu ai voie sa generezi XML nou!",
                        QStringLiteral("Eroare"), ui::DialogKind::Error, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
    return true;
}

QString TKConst::SPV_Token() {
    if (fSPV_Token == QLatin1String("?")) return {};
    if (fSPV_Token.isEmpty()) {
        const QString serie = GetConstObj(QStringLiteral("EFACT_SERIALNUMBER"), true)->AsString();
        const QString token = GetSPVToken(ConnectionOrApp(FConnection), serie);
        if (token.isEmpty()) {
            fSPV_Token = QStringLiteral("?");
            return {};
        }
        fSPV_Token = token + "/";
    }
    return fSPV_Token;
}

void TKConst::GetOreLuna() {
    const TAnLuna m = LunaLucruK();
    ZileLuna = 0;
    OreLuna = 0;
    if (m.An == 0 && m.Luna == 0) return;  // no work month yet
    if (m.Luna < 1 || m.Luna > 12) throw Error(QStringLiteral("Range check error"));
    const int zile = QDate(m.An, m.Luna, 1).daysInMonth();
    for (int i = 1; i <= 31; ++i) LaServici[size_t(i)] = i <= zile;
    ZileLuna = 0;
    OreLuna = 0;
    try {
        db::TQormDBSQLTable q(&ConnectionOrApp(FConnection));
        q.SetSQL("SELECT DISTINCT Z1.ZI FROM ZINELUC Z JOIN ZINELUC1 Z1 ON Z1.CODZINELUC = "
                 "Z.CODZINELUC  WHERE Z.AN = " +
                 N(m.An) + " AND Z.LUNA = " + N(m.Luna));
        q.Open();
        int libere = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            const qint64 zi = q.Fields(0).AsLargeInt();
            if (zi >= 1 && zi <= zile && LaServici[size_t(zi)]) {
                LaServici[size_t(zi)] = false;
                ++libere;
            }
        }
        qint64 ore = GetConstObj(QStringLiteral("NormaLucru"), true)->AsInteger();
        if (ore == 0) ore = 8;
        if (libere < zile) {
            ZileLuna = zile - libere;
            OreLuna = int(ZileLuna * ore);
        }
    } catch (const std::exception&) {
    }
}

void TKConst::ResetGestiuniDedicate() {
    Redeschide(*gestiuniDedicate_, QStringLiteral("SELECT * FROM <OWNER>.TMP_GESTDEDICATE"),
               QStringLiteral("CodGest"));
}

void TKConst::ResetClaseDedicate() {
    Redeschide(*claseADedicate_, QStringLiteral("SELECT * FROM <OWNER>.TMP_CLASEADEDICATE"),
               QStringLiteral("CodClaseA"));
    Redeschide(*clasePDedicate_, QStringLiteral("SELECT * FROM <OWNER>.TMP_ClasePDEDICATE"),
               QStringLiteral("CodClaseP"));
}

void TKConst::ResetNGESTMaster() {
    Redeschide(*nGestMaster_,
               QStringLiteral("SELECT CODGEST, CODSUBUNIT FROM <OWNER>.NGEST where GMaster = 1"),
               QStringLiteral("CODSUBUNIT"));
}

qint64 TKConst::GestMasterSubunit(qint64 codSubunit) {
    db::TQormDBSQLTable& master = NGestMaster();
    if (!master.Active()) ResetNGESTMaster();
    if (master.FindKey({codSubunit}))
        return master.FieldByName(QStringLiteral("CodGest")).AsLargeInt();
    if (!NotMusaiGMaster) return 0;
    db::TQormDBSQLTable& gest = NGest();
    for (gest.First(); !gest.Eof(); gest.Next())
        if (gest.FieldByName(QStringLiteral("CodGest")).AsLargeInt() != 0 &&
            gest.FieldByName(QStringLiteral("CodSubunit")).AsLargeInt() == codSubunit)
            return gest.FieldByName(QStringLiteral("CodGest")).AsLargeInt();
    return 0;
}

double TKConst::CoefProRata() {
    qint64 p = GetConstObj(QStringLiteral("ProRata"), true)->AsInteger();
    if (p > 100) p = 100;
    return p <= 0 ? 0 : 1 - double(p) / 100;
}

}  // namespace qox::session
