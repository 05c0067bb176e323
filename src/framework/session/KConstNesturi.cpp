// Account nests, account predicates, the month-flag check and the short journal of TKConst.
#include "framework/session/KConst.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/LunaRecordsFlags.h"
#include "framework/session/ServerCall.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/SessionTools.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace qox::session {

void TKConst::UpdateGlobalNestColl(int tcjXX, qint64) {
    for (TSearchColl* coll : {&GlobalDestValColl, &GlobalNestColl, &GlobalMifixColl,
                              &GlobalObInvColl, &GlobalStopajColl, &GlobalMatColl,
                              &GlobalProdColl, &GlobalSemifColl})
        coll->Empty();
    QString flag;
    switch (tcjXX) {
        case 2:
        case -2: flag = QStringLiteral("NTVA_FLG"); break;
        case 3: flag = QStringLiteral("IOART_FLG"); break;
        case 4: flag = QStringLiteral("IOPART_FLG"); break;
        case 5: flag = QStringLiteral("IOPERS_FLG"); break;
        case 6: flag = QStringLiteral("IOBANK_FLG"); break;
        case 7: flag = QStringLiteral("IOFILIAL_FLG"); break;
        case 9: flag = QStringLiteral("NTAXE_FLG"); break;
        case 10: flag = QStringLiteral("NGEST1_FLG_CONTA"); break;
        default: break;
    }
    if (!flag.isEmpty()) ResetLunaRecordsFlags(flag, nullptr);
    FlaguriSchimbate();
}

bool TKConst::FlaguriSchimbate() {
    bool* const all[] = {&NPART1_FLG, &NBANK1_FLG, &NPERS1_FLG,  &NSUBU1_FLG,   &NGEST1_FLG,
                         &NART_FLG,   &NARTOBJ_FLG, &IOART_FLG,  &NTVA_FLG,     &NTAXE_FLG,
                         &IOPART_FLG, &IOPERS_FLG, &TARIFE_FLG, &PRETM_FLG,    &IOFILIAL_FLG,
                         &IOBANK_FLG};
    for (bool* flag : all) *flag = false;
    db::TQormSQLConnection& c = ConnectionOrApp(FConnection);
    {
        db::TQormDBSQLTable query(&c);
        query.SetSQL(QStringLiteral(" SELECT * FROM <OWNER>.luna_records_flags where UserID = ") +
                     QString::number(db::GetVS_UserID()));
        query.Open();
        if (!query.IsEmpty()) {
            sCONTA = query.FindField(QStringLiteral("NART_FLG_CONTA")) ? QStringLiteral("_CONTA")
                                                                       : QString();
            auto read = [&](const QString& column) {
                const data::Field* field = query.FindField(column);
                return field && !field->IsNull() && field->AsInteger() == 1;
            };
            NART_FLG = read("NART_FLG" + sCONTA);
            NARTOBJ_FLG = read("NARTOBJ_FLG" + sCONTA);
            IOART_FLG = read("IOART_FLG" + sCONTA);
            NTVA_FLG = read("NTVA_FLG" + sCONTA);
            NTAXE_FLG = read("NTAXE_FLG" + sCONTA);
            IOPART_FLG = read("IOPART_FLG" + sCONTA);
            IOPERS_FLG = read("IOPERS_FLG" + sCONTA);
            IOFILIAL_FLG = read("IOFILIAL_FLG" + sCONTA);
            IOBANK_FLG = read("IOBANK_FLG" + sCONTA);
            TARIFE_FLG = read(QStringLiteral("TARIFE_FLG"));
            PRETM_FLG = read(QStringLiteral("PRETM_FLG"));
            if (!sCONTA.isEmpty()) {
                NPART1_FLG = read(QStringLiteral("NPART1_FLG"));
                NBANK1_FLG = read(QStringLiteral("NBANK1_FLG"));
                NPERS1_FLG = read(QStringLiteral("NPERS1_FLG"));
                NGEST1_FLG = read(QStringLiteral("NGEST1_FLG"));
            }
        }
    }
    if (NPART1_FLG && NBANK1_FLG && NPERS1_FLG && NSUBU1_FLG && NGEST1_FLG && NART_FLG &&
        NARTOBJ_FLG && IOART_FLG && NTVA_FLG && NTAXE_FLG && IOPART_FLG && IOPERS_FLG &&
        IOFILIAL_FLG && IOBANK_FLG)
        return false;
    c.ExecuteDirect(
        QStringLiteral("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;"));
    ResetLunaTables();
    return true;
}

QString TKConst::GetJurnalShort() {
    if (fJurnalShort != QLatin1String("?")) return fJurnalShort;
    try {
        db::TQormDBSQLTable query(&ConnectionOrApp(FConnection));
        query.SetSQL(QStringLiteral(" SELECT * FROM <OWNER>.JURNALSHORT"));
        query.Open();
        fJurnalShort = query.IsEmpty() ? QStringLiteral("NULL") : query.Fields(0).AsString();
    } catch (const std::exception&) {
        fJurnalShort = QStringLiteral("?");
    }
    return fJurnalShort;
}

bool TKConst::IsJurnalShort(int tag) {
    try {
        return GetJurnalShort().contains("," + QString::number(tag) + ",");
    } catch (...) {
        return false;
    }
}

}  // namespace qox::session

namespace qox::session {

namespace {

#pragma pack(push, 1)
// The nest key of GlobalNestColl (35 bytes) and its record (43 bytes).
struct NestKey {
    int32_t tipCont;
    int64_t codDescriere;
    int32_t iCont;
    st10 sufix;
    int32_t an;
    int32_t luna;
};
struct NestRecord {
    NestKey key;
    int64_t cont;
};
struct ContRecord {  // GlobalContColl: code, symbol, account type
    int64_t cod;
    stSimbol simbol;
    int32_t tip;
};
struct BoolRecord {  // kind 2: code and one Boolean
    int64_t cod;
    uint8_t value;
};
#pragma pack(pop)
static_assert(sizeof(NestKey) == 35 && sizeof(NestRecord) == 43 && sizeof(ContRecord) == 43 &&
              sizeof(BoolRecord) == 9);

void Mesaj(const QString& text, const QString& caption) {
    ui::MultiLangMsgDlg(text, caption, ui::DialogKind::Error, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
}

}  // namespace

qint64 TKConst::ContForJurnal(int tipCont, qint64 codDescriere, int iCont,
                              const QString& analiticCont) {
    NestRecord rec{};
    rec.key.tipCont = tipCont;
    rec.key.codDescriere = codDescriere;
    rec.key.iCont = iCont;
    rec.key.sufix.Set(analiticCont.left(10));
    rec.key.an = LunaLucruK().An;
    rec.key.luna = LunaLucruK().Luna;
    const int i = GlobalNestColl.ItemIndex(&rec);
    if (i >= 0) {
        int64_t cont;
        std::memcpy(&cont, GlobalNestColl.Item(i) + 35, sizeof cont);
        return cont;
    }
    rec.cont = GetContForJurnal(tipCont, codDescriere, iCont, analiticCont);
    GlobalNestColl.AddRecSearch(&rec);
    return rec.cont;
}

qint64 TKConst::GetContForJurnal(int tipCont, qint64 codDescriere, int iCont,
                                 const QString& analiticCont) {
    const double kind = std::nearbyint(tipCont / 100.0);
    if (kind < std::numeric_limits<int>::min() || kind > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Range check error"));
    NIOPartLuna();
    qint64 cont = 0;
    auto column = [&](db::TQormDBSQLTable& table) -> qint64 {
        if (!PeCod(table, codDescriere) || iCont < 0 || iCont >= table.FieldCount()) return 0;
        return table.Fields(iCont).AsLargeInt();
    };
    switch (int(kind)) {
        case 1:
            if (TConstObj* c = GetConstObjByCode(codDescriere)) cont = c->AsInteger();
            break;
        case 2:
        case -2: cont = column(NTVALuna()); break;
        case 3: cont = column(NIOArtLuna()); break;
        case 4: cont = column(NIOPartLuna()); break;
        case 5: cont = column(NIOPersLuna()); break;
        case 6: cont = column(NIOBankLuna()); break;
        case 7: cont = column(NIOFilialLuna()); break;
        case 8: cont = codDescriere; break;
        case 9: cont = column(NTaxeLuna()); break;
        case 10: cont = column(NGest()); break;
        default:
            Mesaj(QStringLiteral("Tip descriere necunoscut"), QStringLiteral("Traducere descriere"));
            return 0;
    }
    if (!analiticCont.isEmpty() && cont != 0) {
        const QString simbol = SimbolContLuna(cont) + analiticCont;
        cont = CodContDinSimbol(simbol);
    }
    return cont;
}

QString TKConst::SimbolContLuna(qint64 cod) {
    if (SessionTools().GetSimbolContLuna) return SessionTools().GetSimbolContLuna(cod);
    db::TQormDBSQLTable& conturi = NContLuna();
    if (conturi.IndexName() != QLatin1String("CODCONT")) conturi.SetIndexName(QStringLiteral("CODCONT"));
    return conturi.FindKey({cod}) ? conturi.FieldByName(QStringLiteral("SIMBOL")).AsString()
                                  : QString();
}

qint64 TKConst::CodContDinSimbol(const QString& simbol) {
    if (SessionTools().GetCodContFromSimbol) return SessionTools().GetCodContFromSimbol(simbol);
    db::TQormDBSQLTable& conturi = NContLuna();
    conturi.SetIndexName(QStringLiteral("SIMBOL"));
    const qint64 cod = conturi.FindKey({simbol})
                           ? conturi.FieldByName(QStringLiteral("CODCONT")).AsLargeInt()
                           : 0;
    conturi.SetIndexName(QStringLiteral("CODCONT"));
    return cod;
}

void TKConst::CitesteContLuna(qint64 cod, QString& simbol, int& tip) {
    simbol = QStringLiteral("???");
    tip = -1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        db::TQormDBSQLTable& conturi = NContLuna();
        if (conturi.IndexName() != QLatin1String("CODCONT"))
            conturi.SetIndexName(QStringLiteral("CODCONT"));
        if (conturi.FindKey({cod})) {
            simbol = conturi.FieldByName(QStringLiteral("Simbol")).AsString();
            tip = conturi.FieldByName(QStringLiteral("TipCont")).AsInteger();
            return;
        }
        if (attempt == 0) ResetNContLuna();
    }
    Mesaj(QStringLiteral("Nu gasesc contul %1 !").arg(cod), QStringLiteral("*"));
}

QString TKConst::SimbolCont(qint64 cod) {
    ContRecord rec{};
    rec.cod = cod;
    const QString stored = GlobalContColl.SimbolValue(&rec);
    if (stored != QLatin1String("-1")) return stored;
    QString simbol;
    int tip;
    CitesteContLuna(cod, simbol, tip);
    rec.simbol.Set(simbol);
    rec.tip = tip;
    GlobalContColl.AddRecSearch(&rec);
    return simbol;
}

int TKConst::TipCont(qint64 cod) {
    ContRecord rec{};
    rec.cod = cod;
    const int stored = GlobalContColl.TipValue(&rec);
    if (stored != -1) return stored;
    QString simbol;
    int tip;
    CitesteContLuna(cod, simbol, tip);
    if (GlobalContColl.ItemIndex(&rec) < 0) {
        rec.simbol.Set(simbol);
        rec.tip = tip;
        GlobalContColl.AddRecSearch(&rec);
    }
    return tip;
}

bool TKConst::ECevaCont(qint64 tip, qint64 cod) {
    const QString simbol = SimbolContLuna(cod);
    db::TQormDBSQLTable& este = NEste();
    este.SetFilter("TIP=" + QString::number(tip));
    este.SetFiltered(true);
    for (este.First(); !este.Eof(); este.Next()) {
        const QString listed = este.Fields(0).AsString();
        if (!listed.isEmpty() && simbol.startsWith(listed)) return true;
    }
    return false;
}

bool TKConst::ECevaCod(qint64 tip, qint64 cod) {
    db::TQormDBSQLTable& este = NEste();
    este.SetFilter("TIP=" + QString::number(tip));
    este.SetFiltered(true);
    for (este.First(); !este.Eof(); este.Next())
        if (este.FieldByName(QStringLiteral("VALOARE")).AsString() == QString::number(cod))
            return true;
    return false;
}

bool TKConst::PredicatCached(TSearchColl& coll, int tip, qint64 cod) {
    BoolRecord rec{cod, 0};
    const char stored = coll.BoolValue(&rec);
    if (stored != 0) return stored == '1';
    rec.value = ECevaCont(tip, cod) ? 1 : 0;
    coll.AddRecSearch(&rec);
    return rec.value != 0;
}

bool TKConst::EMifix(qint64 cod) { return PredicatCached(GlobalMifixColl, 1, cod); }
bool TKConst::EStopaj(qint64 cod) { return PredicatCached(GlobalStopajColl, 2, cod); }
bool TKConst::EObInv(qint64 cod) { return PredicatCached(GlobalObInvColl, 3, cod); }
bool TKConst::EMat(qint64 cod) { return PredicatCached(GlobalMatColl, 9, cod); }
bool TKConst::ENededChelt(qint64 cod) { return PredicatCached(GlobalNededCheltColl, 19, cod); }

bool TKConst::EOnlySP(int caz, qint64 cod) {
    return PredicatCached(caz == 8 ? GlobalProdColl : GlobalSemifColl, caz, cod);
}

bool TKConst::EArtfaraAuto(qint64 codObiect) {
    if (codObiect < std::numeric_limits<int>::min() || codObiect > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Range check error"));
    if (!SessionTools().GetClasaObiect)
        throw Error(QStringLiteral("GetClasaObiect al instrumentelor nu este instalat"));
    return ECevaCod(17, SessionTools().GetClasaObiect(codObiect));
}

bool TKConst::EVenit(const QString& simbol, qint64 cod) {
    QString s = simbol.isEmpty() ? SimbolCont(cod) : simbol;
    if (s.isEmpty()) s = QStringLiteral("0");
    const QString first = s.left(1);
    return (first == K_ctChelt->AsString() || first == K_ctVenit->AsString()) && TipCont(cod) == 1;
}

bool TKConst::EChelt(const QString& simbol, qint64 cod) {
    QString s = simbol.isEmpty() ? SimbolCont(cod) : simbol;
    if (s.isEmpty()) s = QStringLiteral("0");
    const QString first = s.left(1);
    return (first == K_ctChelt->AsString() || first == K_ctVenit->AsString()) && TipCont(cod) == 0;
}

bool TKConst::EClasa8(const QString& simbol) {
    const QString s = simbol.isEmpty() ? QStringLiteral("0") : simbol;
    return s.left(1) == K_ctClasa8->AsString();
}

qint64 TKConst::GetContIOArt(qint64 codIOArt, const QString& camp) {
    db::TQormDBSQLTable& t = NIOArtLuna();
    if (!PeCod(t, codIOArt)) return 0;
    return t.FieldByName(camp).AsLargeInt();
}

bool TKConst::IsOnlyCeva(int caz, qint64 tipIOArt) {
    db::TQormDBSQLTable& t = NIOArtLuna();
    if (!PeCod(t, tipIOArt)) return false;
    return EOnlySP(caz, t.Fields(2).AsLargeInt());
}

void TKConst::GetRecIOArt(TValoriDest& p) {
    db::TQormDBSQLTable& t = NIOArtLuna();
    if (!PeCod(t, p.TipIOArt)) return;
    auto value = [&](int i) { return t.Fields(i).AsLargeInt(); };
    p.CIOArt = value(2);
    p.InregDiferente = value(14) == 1;
    p.CuDescarcare = value(13) == 1;
    p.CuAdaos = value(16) == 1;
    p.AccizeLaTransfer = value(12) == 1;
    p.PUStandard = value(22) == 1;
    p.ContProduse = EProd(p.CIOArt);
    p.ContObInventar = EObInv(p.CIOArt);
    p.ContImobilizari = EMifix(p.CIOArt) || p.ContObInventar;
    p.ContMaterial = EMat(p.CIOArt);
    p.MG = int32_t(value(19));
    p.TipTVANeex = int32_t(value(17));
    QString simbol = SimbolCont(p.CIOArt);
    if (simbol.startsWith(QLatin1Char('('))) simbol.remove(0, 1);
    if (simbol.isEmpty()) simbol = QStringLiteral("0");
    p.SimbolIO.Set(simbol);
    p.SufixTVANeex.Set(t.Fields(18).AsString());
    p.ContVenit = value(5);
}

bool TKConst::IOCuDescarcare(qint64 tipIOArt) {
    TValoriDest dest{};
    dest.TipIOArt = tipIOArt;
    GetValDest(dest);
    return dest.CuDescarcare;
}

void TKConst::GetValDest(TValoriDest& dest) {
    TValoriDest rec{};
    rec.TipIOArt = dest.TipIOArt;
    int i = GlobalDestValColl.ItemIndex(&rec);
    if (i < 0) {
        GetRecIOArt(rec);
        GlobalDestValColl.AddRecSearch(&rec);
        i = GlobalDestValColl.ItemIndex(&rec);
    }
    std::memcpy(&dest, GlobalDestValColl.Item(i), sizeof dest);
}

// ---- nests ----

TContNestObj::TContNestObj(const QString& nume, TKConst* kconst) : FKConst(kconst) {
    Cell.Cont = 0;
    Cell.Nume.Set(nume.left(50));
}

void TContNestObj::SetCod(qint64 value) {
    Cell.Cod = value;
    if (Cell.Tip == 8) Cell.Cont = value;
}

void TContNestObj::SetCont(qint64 value) {
    Cell.Cont = value;
    if (Cell.Tip == 8) Cell.Cod = value;
}

void TContNestObj::SetNest(int tipBaza, qint64 codBaza, int indexBaza, int tip, qint64 cod,
                           int index, const QString& sufix) {
    Virgin = true;
    Cell.TipBaza = tipBaza;
    Cell.CodBaza = codBaza;
    Cell.IndexBaza = indexBaza;
    Cell.Tip = tip;
    Cell.Cod = cod;
    Cell.Index = index;
    Cell.Sufix = st10();
    Cell.Sufix.Set(sufix);
    if (tip == 8) {
        Cell.Cont = cod;
        Virgin = false;
    } else {
        Cell.Cont = -1;
    }
}

void TContNestObj::SetNestByConst(qint64 codConst) {
    TServerCall call(FKConst ? FKConst->Connection() : nullptr,
                     QStringLiteral("PKG_CATEGCONST.GETVALCONSTBYCODE"), TServerCall::Function);
    const TAnLuna m = FKConst ? FKConst->LunaLucruK() : LuniSesiune().LunaLucru;
    call.Bcd(1, codConst).Bcd(2, m.An).Bcd(3, m.Luna).Exec();
    int value = 0;
    if (!rtl::TryStrToInt(call.P(0).AsString(), value)) value = 0;
    SetNest(1, codConst, 0, 8, value, 0, {});
    InitCont();
}

void TContNestObj::InitCont() {
    if (Cell.Tip == 0) return;
    try {
        Cell.Cont = GetKConst(FKConst).ContForJurnal(Cell.Tip * 100, Cell.Cod, Cell.Index,
                                                     Cell.Sufix.Text());
        Virgin = false;
    } catch (...) {
        Virgin = true;
    }
}

TContNestRec TContNestObj::CellNewIndex(int newIndex) {
    TContNestRec cell = Cell;
    cell.Index = newIndex;
    if (Cell.Tip < -2 || Cell.Tip > 10) throw Error(QStringLiteral("Range check error"));
    cell.Cont = GetKConst(FKConst).ContForJurnal(Cell.Tip * 100, Cell.Cod, newIndex,
                                                 Cell.Sufix.Text());
    return cell;
}

void TContNestObj::Assign(const TContNestRec& nest) {
    Cell = nest;
    Virgin = false;
}

QString TContNestObj::AsSimbolCont() {
    const QString simbol = GetKConst(FKConst).SimbolCont(Cell.Cont);
    return simbol.isEmpty() ? QStringLiteral("0") : simbol;
}

TTaxaObj::TTaxaObj(const QString& titlu, int indexTaxa, TKConst* kconst)
    : IndexTaxa(indexTaxa), FKConst(kconst) {
    Titlu.Set(titlu.left(30));
    Init(0, 0);
}

void TTaxaObj::Init(qint64 art, qint64 cod) {
    Art = art;
    Cod = cod;
    Proc = 0;
    Valoare = 0;
    Calcul = 0;
    ContEx = 0;
    ExclAccize = false;
}

TContNestRec TTaxaObj::Nest(int index) {
    TContNestRec nest;
    nest.TipBaza = 2;
    nest.CodBaza = Art;
    nest.IndexBaza = IndexTaxa;
    nest.Tip = 9;
    nest.Cod = Cod;
    nest.Index = index;
    nest.Cont = GetKConst(FKConst).ContForJurnal(900, Cod, index, {});
    return nest;
}

}  // namespace qox::session
