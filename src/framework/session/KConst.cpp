#include "framework/session/KConst.h"

#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/QoUtils.h"
#include "framework/session/ServerCall.h"
#include "framework/session/SessionKinds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

#include <QFile>
#include <QVarLengthArray>
#include <cstring>
#include <QTimer>
#include <limits>

namespace qox::session {

namespace {

TKConst* globalKConst = nullptr;
EditorConstante editorConstante;
std::function<void(int)> aplicaInterfata;

bool EditorGaseste(qint64 cod) {
    return editorConstante.Gaseste && editorConstante.Editeaza && editorConstante.Gaseste(cod);
}

// The separator of texts on the server, sent before the editor opens.
void SetSeparatorServer(const QString& separator) {
    TServerCall call(nullptr, QStringLiteral("PKG_GLOBALS.SETSEPARATOR"), TServerCall::Procedure);
    call.Text(0, separator).Exec();
}

const QString Caption = QStringLiteral("*Constante generale DRAVIN");

void ConstMessage(const QString& text, ui::DialogKind kind) {
    ui::MultiLangMsgDlg(text, Caption, kind, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

QString MessageA(const QString& simbol) {
    return "Nu exista constanta \"" + simbol + "\"!\r\rActualizeaza constantele";
}

QString MessageB(const QString& simbol) {
    return "Nu exista constanta \"" + simbol + "\" !\r\rActualizeaza constantele";
}

QString MessageC(const QString& denumire) {
    return "\"" + denumire + "\" \r\rConstanta nu a fost initializata";
}

QString MessageD(const QString& denumire) {
    return MessageC(denumire) + "\r\rLansez macheta editare.";
}

// The 32-bit readers refuse a value outside the 32-bit range ("Range check error").
int Int32(qint64 value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Range check error"));
    return int(value);
}

QString ValConstanta(db::TQormSQLConnection* connection, const QString& simbol,
                     const TAnLuna& luna) {
    TServerCall call(connection, QStringLiteral("PKG_CATEGCONST.GETVALCONSTANTA"),
                     TServerCall::Function);
    call.Text(1, simbol).Bcd(2, luna.An).Bcd(3, luna.Luna).Exec();
    return call.P(0).AsString();
}

}  // namespace

SetariDinConstante& SetariConstante() {
    static SetariDinConstante settings;
    return settings;
}

void SetEditorConstante(EditorConstante editor) { editorConstante = std::move(editor); }
void SetAplicaInterfata(std::function<void(int)> aplica) { aplicaInterfata = std::move(aplica); }

TKConst* GlobalKConst() { return globalKConst; }
void SetGlobalKConst(TKConst* kconst) { globalKConst = kconst; }

TKConst& GetKConst(TKConst* kconst) {
    if (kconst) return *kconst;
    if (globalKConst) return *globalKConst;
    throw Error(QStringLiteral("Obiectul de constante nu este creat"));
}

// ---- TConstObj ----

TConstObj::TConstObj(const QString& simbol, TKConst* owner)
    : Simbol(CutSimbol(simbol)), FKConst(owner) {}

qint64 TConstObj::AsCode() {
    if (Cod != -1) return Cod;
    TServerCall call(FKConst ? FKConst->FConnection : nullptr,
                     QStringLiteral("PKG_CATEGCONST.GETCODCONSTBYSIMBOL"), TServerCall::Function);
    call.Text(1, Simbol).Exec();
    Cod = call.P(0).IsNull() ? 0 : call.P(0).AsLargeInt();
    if (Cod == 0 && !FaraMesaje && !MessageDone) {
        ConstMessage(MessageA(Simbol), ui::DialogKind::Error);
        MessageDone = true;
    }
    return Cod;
}

const QString& TConstObj::Citeste() {
    if (Cod == -1) AsCode();
    if (Virgina) {
        if (FKConst)
            Valoare = ValConstanta(FKConst->FConnection, Simbol,
                                   GetAnLunaLucruConexiune(FKConst->FConnection));
        else
            Valoare = ValConstanta(nullptr, Simbol, LuniSesiune().LunaLucru);
        Virgina = Cod <= 0;
        if (!FaraMesaje) {
            if (Cod == 0 && !MessageDone) {
                ConstMessage(MessageB(Simbol), ui::DialogKind::Error);
                MessageDone = true;
            }
            if (Cod > 0 && Valoare.isEmpty()) EditConst();
            if (Cod > 0 && Valoare.isEmpty()) {
                TServerCall den(FKConst ? FKConst->FConnection : nullptr,
                                QStringLiteral("PKG_CATEGCONST.GETDENCONSTANTA"),
                                TServerCall::Function);
                den.Text(1, Simbol).Exec();
                const QString text = den.P(0).AsString();
                ConstMessage(MessageC(text.isEmpty() ? Simbol : text), ui::DialogKind::Error);
            }
        }
    }
    if (ui::TraceLog::Instance().WritesTrace()) ui::TraceMsg(Simbol + " =" + Valoare);
    return Valoare;
}

qint64 TConstObj::AsInteger() {
    const QString& text = Citeste();
    if (!parsed_ || text != parsedText_) {
        int value = 0;
        parsedValue_ = rtl::TryStrToInt(text, value) ? value : 0;
        parsedText_ = text;
        parsed_ = true;
    }
    return parsedValue_;
}

bool TConstObj::AsBoolean() { return AsInteger() == 1; }

bool TConstObj::AsIntegerLikeBool() { return TestViewsActiv || AsInteger() == 1; }

qint64 TConstObj::AsCont() {
    qint64 value = AsInteger();
    if (value == 0 && Cod > 0) {
        EditConst();
        value = AsInteger();
    }
    return value;
}

double TConstObj::AsFloat() {
    const QString text = AsString();
    if (text.isEmpty()) return 0;
    double value = 0;
    return rtl::TryStrToFloat(text, value) ? value : 0;
}

void TConstObj::EditConst() {
    TKConst* owner = FKConst ? FKConst : GlobalKConst();
    if (!ModInteractiv || (owner && owner->QuietMode) || FaraMesaje) return;
    TServerCall den(FKConst ? FKConst->FConnection : nullptr,
                    QStringLiteral("PKG_CATEGCONST.GETDENCONSTANTA"), TServerCall::Function);
    den.Text(1, Simbol).Exec();
    const QString denumire = den.P(0).AsString();
    const QString messageD = MessageD(denumire.isEmpty() ? Simbol : denumire);
    SetSeparatorServer(QStringLiteral(";"));
    if (!EditorGaseste(Cod)) {
        ConstMessage(MessageB(Simbol), ui::DialogKind::Error);
        MessageDone = true;
        return;
    }
    ConstMessage(messageD, ui::DialogKind::Warning);
    editorConstante.Editeaza(Cod);
    Valoare = ValConstanta(FKConst ? FKConst->FConnection : nullptr, Simbol,
                           LuniSesiune().LunaLucru);
}

// ---- TKConst ----

namespace {

// Hash of UTF-16 text in which every character is first brought to one case form: letters of
// ASCII lose bit 0x20 (so do a few other characters, which only merges some hashes), other
// characters are case-folded first. Four characters are mixed at a time. With `asciiOnly` the
// answer is false when a character beyond ASCII is met (the caller folds the text first).
bool HashFolded(const char16_t* p, qsizetype n, bool asciiOnly, size_t& hash) {
    constexpr uint64_t High = 0xFF80FF80FF80FF80ull;
    uint64_t h = 0x9E3779B97F4A7C15ull ^ uint64_t(n);
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        if (asciiOnly && (w & High)) return false;
        h = (h ^ (w & ~0x0020002000200020ull)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < n; ++i) {
        if (asciiOnly && p[i] >= 128) return false;
        h = (h ^ (p[i] & ~char16_t(0x20))) * 0xC4CEB9FE1A85EC53ull;
    }
    hash = size_t(h ^ (h >> 29));
    return true;
}

size_t HashNoCase(QStringView s) {
    const char16_t* p = s.utf16();
    const qsizetype n = s.size();
    size_t hash = 0;
    if (HashFolded(p, n, true, hash)) return hash;
    QVarLengthArray<char16_t, 64> folded(n);
    for (qsizetype j = 0; j < n; ++j)
        folded[j] = p[j] < 128 ? p[j] : QChar(p[j]).toCaseFolded().unicode();
    HashFolded(folded.data(), n, false, hash);
    return hash;
}

bool EqualNoCase(QStringView a, QStringView b) {
    if (a.size() != b.size()) return a.compare(b, Qt::CaseInsensitive) == 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        if (x >= 128 || y >= 128) return a.compare(b, Qt::CaseInsensitive) == 0;
        if ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z') return false;
    }
    return true;
}

}  // namespace

TConstObj* TKConst::Lista::Find(QStringView simbol) const {
    if (slots_.empty()) return nullptr;
    // A caller that asks with the very text a constant keeps as its symbol (a literal, a kept
    // string: shared, so it cannot have changed) is answered by the text's address.
    TConstObj*& recent =
        recent_[(reinterpret_cast<uintptr_t>(simbol.utf16()) >> 4) & (recent_.size() - 1)];
    if (recent && QStringView(recent->Simbol).utf16() == simbol.utf16() &&
        recent->Simbol.size() == simbol.size())
        return recent;
    const size_t hash = HashNoCase(simbol);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (!slot.constant) return nullptr;
        if (slot.hash == hash && EqualNoCase(slot.constant->Simbol, simbol)) {
            recent = slot.constant;
            return slot.constant;
        }
    }
}

void TKConst::Lista::Place(size_t hash, TConstObj* constant) {
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].constant) i = (i + 1) & mask;
    slots_[i] = {hash, constant};
}

TConstObj* TKConst::Lista::Add(std::unique_ptr<TConstObj> constant) {
    if ((items_.size() + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        for (const Slot& slot : old)
            if (slot.constant) Place(slot.hash, slot.constant);
    }
    Place(HashNoCase(constant->Simbol), constant.get());
    items_.push_back(std::move(constant));
    return items_.back().get();
}

TKConst::TKConst(QTimer* keepAliveTimer, db::TQormSQLConnection* connection) {
    QuietMode = ModTestView;
    FConnection = connection;
    MultiThreading_MODE = !QFile::exists(rtl::ProgramFilePath(QStringLiteral("NoThread.dat")));
    const QString debugIni = rtl::ProgramFilePath(QStringLiteral("QoxDebug.ini"));
    if (QFile::exists(debugIni)) {
        const rtl::IniFile ini(debugIni);
        Debug_CodDoc = ini.ReadInteger(QStringLiteral("DOC"), QStringLiteral("COD"), 0);
        Debug_TipDoc = ini.ReadInteger(QStringLiteral("DOC"), QStringLiteral("TIP"), 0);
        Debug_FSalvez = ini.ReadString(QStringLiteral("FILE"), QStringLiteral("SALVEZ"));
        Debug_FRefac = ini.ReadString(QStringLiteral("FILE"), QStringLiteral("REFAC"));
        DEBUG_MODE = Debug_CodDoc > 0 && Debug_TipDoc > 0 && !Debug_FSalvez.isEmpty() &&
                     !Debug_FRefac.isEmpty();
    }
    KeepAliveTimer = keepAliveTimer;
    num1_ = std::make_unique<db::TQormDBSQLTable>();
    for (auto* query : {&ncentre_, &centreDef_, &banci_, &gestiuniDedicate_, &claseADedicate_,
                        &clasePDedicate_, &nGestMaster_})
        *query = std::make_unique<db::TQormDBSQLTable>();
    K_TipUMSpeciale = GetConstObj(QStringLiteral("VanzUMAltUMSec"), true);
    K_ViewPopulat = GetConstObj(QStringLiteral("ViewPopulat"), true);
    K_AutoInfo = GetConstObj(QStringLiteral("AutoInfo"), true);
    K_MesajAdaosIn = GetConstObj(QStringLiteral("MesajAdaosNIR"), true);
    K_MesajAdaosOut = GetConstObj(QStringLiteral("MesajAdaos"), true);
    K_BlocajIesiri = GetConstObj(QStringLiteral("BlocajIesiri"), true);
    K_BlocajIntrari = GetConstObj(QStringLiteral("BlocajIntrari"), true);
    K_BlocajTransf = GetConstObj(QStringLiteral("BlocajTransf"), true);
    K_BlocajTrezor = GetConstObj(QStringLiteral("BlocajTrezor"), true);
    K_ListCertif = GetConstObj(QStringLiteral("ListCertif"), true);
    K_ListDL = GetConstObj(QStringLiteral("ListDL"), true);
    K_CereDataExp = GetConstObj(QStringLiteral("CereDataExp"), true);
    K_CereCantitate = GetConstObj(QStringLiteral("CereCantitate"), true);
    K_CerePret = GetConstObj(QStringLiteral("CerePret"), true);
    K_CereUM = GetConstObj(QStringLiteral("CereUM"), true);
    K_CereSerie = GetConstObj(QStringLiteral("CereSerii"), true);
    K_PachetDateListe = GetConstObj(QStringLiteral("PachetDateListe"), true);
    K_RedGreenCopies = GetConstObj(QStringLiteral("RedGreenCopies"), true);
    K_TipPMP = GetConstObj(QStringLiteral("TipPMP"), false);
    K_SplitJurnal = GetConstObj(QStringLiteral("SplitJurnal"), true);
    K_SplitJurnalBC = GetConstObj(QStringLiteral("SplitJurnalBC"), true);
    K_Holding = GetConstObj(QStringLiteral("HOLDING"), true);
    K_ContabPeCoteTVA = GetConstObj(QStringLiteral("ContabPeCoteTVA"), true);
    K_LogareDateFirma = GetConstObj(QStringLiteral("LogareDateFirma"), true);
    K_ctVenit = GetConstObj(QStringLiteral("ClasaVenit"), false);
    K_ctChelt = GetConstObj(QStringLiteral("ClasaChelt"), false);
    K_ctClasa8 = GetConstObj(QStringLiteral("ClasaAfaraBil"), false);
    K_ctBancaImplicita = GetConstObj(QStringLiteral("BancaImplicita"), false);
    K_ctBancaImplicita2 = GetConstObj(QStringLiteral("BancaImplicita2"), true);
    K_ctBancaImplicita3 = GetConstObj(QStringLiteral("BancaImplicita3"), true);
    K_ctBancaImplicitaTrez = GetConstObj(QStringLiteral("BancaB2G"), true);
    K_ctEfactBanci = GetConstObj(QStringLiteral("EfactBanci"), true);
    K_EFactExpBanci = GetConstObj(QStringLiteral("EfactExpBanci"), true);
    K_ctTipListare = GetConstObj(QStringLiteral("TipListare"), false);
    K_ctCaleListeLocale = GetConstObj(QStringLiteral("CaleListeLocale"), false);
    K_ctCaleListeComune = GetConstObj(QStringLiteral("CaleListeComune"), false);
    K_ctDravinAlias = GetConstObj(QStringLiteral("DravinAlias"), true);
    K_ctSitV = GetConstObj(QStringLiteral("SitValuta"), false);
    K_ctBancaSitV = GetConstObj(QStringLiteral("BancaSitV"), false);
    K_ctMonedaSitV = GetConstObj(QStringLiteral("MonedaSitV"), false);
}

TKConst::~TKConst() {
    if (globalKConst == this) globalKConst = nullptr;
}

TAnLuna TKConst::LunaLucruK() const { return GetAnLunaLucruConexiune(FConnection); }

void TKConst::StopKeepAlive() {
    if (KeepAliveTimer) KeepAliveTimer->stop();
}

bool TKConst::KeepAliveActiv() const { return KeepAliveTimer && KeepAliveTimer->isActive(); }

void TKConst::PornesteKeepAlive() {
    if (KeepAliveTimer) KeepAliveTimer->start();
}

TConstObj* TKConst::GetConstObj(const QString& simbol, bool faraMes) {
    const QStringView key = QStringView(simbol).left(SimbolLength);
    TConstObj* constant = Constante.Find(key);
    if (!constant)  // the symbol shares the caller's text when it needs no cut
        constant = Constante.Add(std::make_unique<TConstObj>(
            key.size() == simbol.size() ? simbol : key.toString(), this));
    constant->FaraMesaje = QuietMode || ModTestare || faraMes;
    return constant;
}

TConstObj* TKConst::GetConstObjByCode(qint64 cod) {
    TConstObj* found = nullptr;
    for (const auto& constant : Constante)
        if (constant->Cod == cod &&
            (!found || QString::compare(constant->Simbol, found->Simbol, Qt::CaseInsensitive) < 0))
            found = constant.get();
    return found;
}

int TKConst::GetValIntConstObjX(const QString& simbol, bool faraMes) {
    const QString s = CutSimbol(simbol);
    static const QStringList autoTaxare = {
        QStringLiteral("AutoTaxareCmdSA"), QStringLiteral("AutoTaxareCmdF"),
        QStringLiteral("AutoTaxareOf"),    QStringLiteral("AutoTaxareCmd"),
        QStringLiteral("AutoTaxare"),      QStringLiteral("AutoTaxareIntr")};
    const qint64 subunit = db::GetVS_Subunitate();
    if (autoTaxare.contains(s)) {
        const int v = Filiala_Camp(subunit, QStringLiteral("AUTOTAXARE"));
        if (v == 1 || v == 2) return v;
    } else if (s == QLatin1String("InversCantBCAR")) {
        const int v = Filiala_PrelCantBCAR(subunit);
        if (v == 1 || v == 2) return 0;
        if (v == 3) return 1;
    } else if (s == QLatin1String("PrelCantUtilBCAR")) {
        const int v = Filiala_PrelCantBCAR(subunit);
        if (v == 1 || v == 2) return v;
    }
    return Int32(GetConstObj(s, faraMes)->AsInteger());
}

QString TKConst::AsString(const QString& simbol, bool faraMes) {
    return GetConstObj(simbol, faraMes)->AsString();
}
qint64 TKConst::AsInteger(const QString& simbol) { return GetConstObj(simbol)->AsInteger(); }
qint64 TKConst::AsCont(const QString& simbol) { return GetConstObj(simbol)->AsInteger(); }
double TKConst::AsFloat(const QString& simbol) { return GetConstObj(simbol)->AsFloat(); }
bool TKConst::AsBoolean(const QString& simbol) { return GetConstObj(simbol)->AsBoolean(); }
bool TKConst::AsIntegerLikeBool(const QString& simbol) {
    return GetConstObj(simbol)->AsInteger() == 1;
}
qint64 TKConst::AsCode(const QString& simbol) { return GetConstObj(simbol)->AsCode(); }

void TKConst::ResetMessages() {
    for (const auto& constant : Constante) constant->MessageDone = false;
}

QString TKConst::SkemaTaskuri(bool tmp) {
    if (tmp && db::IsPostgreSQL)
        fSkemaTaskuri.clear();
    else if (db::IsPostgreSQL || GetConstObj(QStringLiteral("TaskFirma"), true)->AsInteger() == 2)
        fSkemaTaskuri = (FConnection ? FConnection->Admin() : QString()) + ".";
    else
        fSkemaTaskuri = QStringLiteral("QORMADMIN.");
    return fSkemaTaskuri;
}

void TKConst::EditconstFromMsgHolder(const QString& mesaj) {
    const int eq = mesaj.indexOf(QLatin1Char('='));
    if (eq < 0) return;
    if (mesaj.contains(QLatin1String("FLAG:"))) return;
    EditConstBySimbol(mesaj.left(eq).trimmed());
}

void TKConst::ResetValues() {
    Obs_EF_Ext = -1;
    Validat5904 = Validat5905 = Validat6018 = false;
    fSkemaTaskuri.clear();
    for (const auto& constant : Constante) {
        constant->Cod = -1;
        constant->Virgina = true;
        constant->Valoare = QStringLiteral("NULL");
    }
    for (TSearchColl* coll : {&GlobalNestColl, &GlobalStopajColl, &GlobalOrdColl, &GlobalRepColl,
                              &GlobalMifixColl, &GlobalObInvColl, &GlobalMatColl,
                              &GlobalProdColl, &GlobalSemifColl})
        coll->Empty();
    ResetNUM1();
    ResetNCENTRE();
    ResetCentreDef();
    ResetBanci();
    SetNPartArray({});
    ResetCONTA();
    ResetGestiuniDedicate();
    ResetClaseDedicate();
    ResetNGESTMaster();

    SetariDinConstante& settings = SetariConstante();
    settings.AutoInfo = K_AutoInfo->AsBoolean();
    settings.ZecimaleCalc = Int32(GetConstObj(QStringLiteral("ZecimaleCalc"), true)->AsInteger());
    settings.ProcTVAMax = Int32(GetConstObj(QStringLiteral("ProcTVAMax"), true)->AsInteger());
    settings.ProcTVAMed = Int32(GetConstObj(QStringLiteral("ProcTVAMed"), true)->AsInteger());
    settings.ProcTVAMin = Int32(GetConstObj(QStringLiteral("ProcTVAMin"), true)->AsInteger());
    settings.AutoScreensaver = GetConstObj(QStringLiteral("AutoScreensaver"), true)->AsInteger() == 1;
    settings.ScreensaverValoare = settings.AutoScreensaver ? 10 : 0;
    const qint64 delimiter = GetConstObj(QStringLiteral("CondDelimiter"), true)->AsInteger();
    settings.CondDelimiter = delimiter == 2   ? QLatin1Char('\\')
                             : delimiter == 3 ? QLatin1Char('|')
                                              : QLatin1Char('/');
    settings.JurnSafeMode = GetConstObj(QStringLiteral("JurnSafeMode"), true)->AsInteger() == 1;

    GetOreLuna();
    ClearFlagRefacereJurnal(1, FConnection);
    if (KeepAliveTimer) {
        KeepAliveTimer->stop();
        qint64 minutes = GetConstObj(QStringLiteral("KeepAlive"), true)->AsInteger();
        if (minutes < 1 || minutes > 3) minutes = 3;
        KeepAliveTimer->setInterval(int(minutes * 60000));
        KeepAliveTimer->start();
    }
    if (aplicaInterfata)
        aplicaInterfata(Int32(GetConstObj(QStringLiteral("InterfataQox"), true)->AsInteger()));
    ResetArticole();
    ResetJurnalShort();
}

void TKConst::ResetOne(const QString& simbol, qint64) {
    TConstObj* constant = GetConstObj(simbol, false);
    constant->Virgina = true;
    constant->Valoare = QStringLiteral("NULL");
    ResetCONTA();
    const QString upper = CutSimbol(simbol).toUpper();
    TSearchColl* coll = nullptr;
    if (upper == QLatin1String("CMIFIX"))
        coll = &GlobalMifixColl;
    else if (upper == QLatin1String("COBINVENTAR"))
        coll = &GlobalObInvColl;
    else if (upper == QLatin1String("CSTOPAJSURSA"))
        coll = &GlobalStopajColl;
    else if (QStringLiteral("CMATERIALECMATAMBALAJCMATPRIME").contains(upper))
        coll = &GlobalMatColl;
    else if (QStringLiteral("CPRODREZIDCPRODUSEANIMALE").contains(upper))
        coll = &GlobalProdColl;
    else if (QStringLiteral("CSEMIFAB").contains(upper))
        coll = &GlobalSemifColl;
    if (!coll) return;
    UpdateGlobalNestColl(3, 0);
    coll->Empty();
}

// ---- free routines ----

bool IsTipUMSpecialeNone(TKConst* kconst) {
    return GetKConst(kconst).K_TipUMSpeciale->AsInteger() < 2;
}
bool IsTipUMSpeciale2(TKConst* kconst) {
    return GetKConst(kconst).K_TipUMSpeciale->AsInteger() == 2;
}
bool IsTipUMSpeciale3(TKConst* kconst) {
    return GetKConst(kconst).K_TipUMSpeciale->AsInteger() == 3;
}

int PrelComInchiseLuni() {
    TKConst& k = GetKConst();
    if (k.GetConstObj(QStringLiteral("PrelComInchise"), true)->AsInteger() != 3) return 1;
    const qint64 luni = k.GetConstObj(QStringLiteral("PrelComInchiseLuni"), true)->AsInteger();
    return luni > 0 ? Int32(luni) : 1;
}

void EditConstBySimbol(const QString& simbol) {
    const qint64 cod = GetKConst().GetConstObj(simbol, false)->AsCode();
    SetSeparatorServer(QStringLiteral(";"));
    if (EditorGaseste(cod)) {
        editorConstante.Editeaza(cod);
        return;
    }
    ConstMessage(MessageB(CutSimbol(simbol)), ui::DialogKind::Error);
}

int AlegeTipMarfa(int tipCurent) {
    if (tipCurent == 0) tipCurent = 1;
    ui::ChoiceRequest request;
    request.caption = QStringLiteral("Tip marfa");
    request.options = {QStringLiteral("1.Ridicata  "), QStringLiteral("2.Custodie"),
                       QStringLiteral("3.Nesosita   "), QStringLiteral("4.De ridicat "),
                       QStringLiteral("5.Custodie curier/terti")};
    request.offered = tipCurent >= 1 && tipCurent <= 5 ? tipCurent - 1 : -1;
    const int chosen = ui::CurrentUserInterface()->Choose(request);
    return chosen >= 0 && chosen < 5 ? chosen + 1 : tipCurent;
}

}  // namespace qox::session
