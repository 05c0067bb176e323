// The list object: creation and destruction, rights, the stored job result, and the small
// services every part of the engine uses (messages, configuration SQL, captions, sequences).
#include "lists/QormLista.h"

#include "framework/db/ConnectionList.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/Drepturi.h"
#include "framework/session/KConst.h"
#include "lists/ListaForm.h"
#include "lists/PaintLines.h"
#include "lists/QormEtaje.h"
#include "lists/QormLGrid.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/TextFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

namespace qox::lists {

// ---------------------------------------------------------------- small containers and texts

int TListFields::IndexOf(const QString& name) const {
    const QString key = name.toUpper();
    for (int i = 0; i < Count(); ++i)
        if (items_[i].first == key) return i;
    return -1;
}

TQormListField* TListFields::Find(const QString& name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : items_[i].second.get();
}

void TListFields::Append(std::unique_ptr<TQormListField> field) {
    QString key = field->Name.toUpper();
    items_.emplace_back(key, std::move(field));
}

int IndexOfName(const TNamedTexts& list, const QString& name) {
    for (int i = 0; i < int(list.size()); ++i)
        if (list[i].Name == name) return i;
    return -1;
}

qint64 FoldRightsId(qint64 id) {
    struct Range {
        qint64 from, to;
    };
    static const Range ranges[] = {{20000, 24999}, {25000, 29999}, {30000, 34999},
                                   {45000, 49999}, {50000, 54999}, {55000, 59999},
                                   {60000, 64999}};
    for (const auto& r : ranges)
        if (id >= r.from && id <= r.to) return r.from;
    return id;
}

void ClearCommas(QString& s) {
    if (s.startsWith(',')) s.remove(0, 1);
    if (!s.isEmpty()) s.chop(1);
}

QString AddIfMissing(const QString& list, const QString& item, const QString& separator) {
    const QString upper = item.toUpper();
    if (list.contains(separator + upper + separator)) return list;
    return list + upper + separator;
}

void CurataCamp(const QString& name, QString& list) {
    if (name.isEmpty()) return;
    if (list.startsWith(name + ",")) {
        list.remove(0, name.size() + 1);
        return;
    }
    int p = list.indexOf("," + name + ",");
    if (p >= 0) {
        list.remove(p, name.size() + 1);
        return;
    }
    if (list.endsWith("," + name)) {
        list.chop(name.size() + 1);
        return;
    }
    if (list == name) list.clear();
}

bool IsGroupFunction(const QString& s) {
    QString t = QString(s).remove(' ');
    return t.contains("SUM(") || t.contains("MIN(") || t.contains("MAX(");
}

QString WorkTableName(const QString& baseIn, const QString& userIn, const QString& instIn) {
    QString base = baseIn, user = userIn, inst = instIn;
    qsizetype excess = base.size() + user.size() + inst.size() - 23;
    if (excess > 0) {
        qsizetype keep = qMax<qsizetype>(7, base.size() - excess);
        qsizetype old = base.size();
        if (keep < old) base.truncate(keep);
        excess = excess - old + base.size();
    }
    if (excess > 0) {
        qsizetype keep = qMax<qsizetype>(7, inst.size() - excess);
        qsizetype old = inst.size();
        if (keep < old) inst = inst.right(keep);
        excess = excess - old + inst.size();
    }
    if (excess > 0) user.remove(0, excess);
    return base + "_" + user + "_" + inst;
}

QString ColumnSpecType(data::FieldType type) {
    using data::FieldType;
    switch (type) {
        case FieldType::Bcd:
        case FieldType::FMTBcd:
            return QStringLiteral("N(27,7)");
        case FieldType::Date:
        case FieldType::TimeStamp:
            return QStringLiteral("DATE");
        case FieldType::DateTime:
            return db::IsPostgreSQL ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("DATE");
        case FieldType::Blob:
            return db::IsPostgreSQL ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
        case FieldType::WideMemo:
            return db::IsPostgreSQL ? QStringLiteral("TEXT") : QStringLiteral("NCLOB");
        default:
            return QString();
    }
}

namespace {

// A text as an SQL literal, single quotes doubled.
QString Quoted(const QString& s) {
    return "'" + QString(s).replace('\'', "''") + "'";
}

db::TQormSQLConnection* OrDefault(db::TQormSQLConnection* c) {
    return c ? c : db::AppConnection.load();
}

}  // namespace

qint64 GetSeqNextVal(db::TQormSQLConnection* connection, const QString& sequence,
                     const QString& schema) {
    try {
        db::TQormDBStoredProc sp;
        sp.SetSqlConnection(OrDefault(connection));
        sp.SetProcName("QORMADMIN.PKG_LIST_UTILS.GET_SEQ_NEXTVAL");
        sp.GetParams()[1].SetAsString(schema);
        sp.GetParams()[2].SetAsString(sequence);
        sp.ExecProc();
        return sp.GetParams()[0].AsLargeInt();
    } catch (const std::exception&) {
        return 0;
    }
}

int CountTableRows(db::TQormSQLConnection* connection, const QString& table) {
    db::TQormDBSQLTable q(OrDefault(connection));
    q.SetSQL("SELECT Count(*) FROM <OWNER>." + table);
    q.Open();
    return q.Fields(0).AsInteger();
}

void SaveUserColumnSize(db::TQormSQLConnection* connection, qint64 listId,
                        const QString& column, int size) {
    // The column name reaches the text as a quoted literal (it may come from a server message).
    const QString id = QString::number(listId), sz = QString::number(size), col = Quoted(column);
    const QString text =
        "declare  N " + db::SqlNumericType() + "; begin\r" +
        "Select Count(*) into n from QORMADMIN.Listusercols where ListVer = -1 and ListID = " +
        id + " and Upper(Columnname) = " + col + ";\r" +
        "if N = 0 then Insert into QORMADMIN.Listusercols "
        "(CODLISTUSERCOLS,LISTID,LISTVER,COLUMNNAME,FIELDSIZE) values (" +
        db::SqlNextVal("SEQ_LISTUSERCOLS_COD", "QORMADMIN") + ", " + id + ",-1, " + col + ", " +
        sz + ");\r" + "\t       else update QORMADMIN.Listusercols set FIELDSIZE = " + sz +
        " where ListID = " + id + " and Upper(Columnname) = " + col + " and FieldSize < " + sz +
        ";\tend if;\r" + "Commit; end;";
    try {
        OrDefault(connection)->ExecuteDirect(text);
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------- creation and destruction

TQormLista::TQormLista(qint64 id, qint64 tag, bool hasSender, bool temporarDepozitatFinal,
                       bool temporarDepozitatBrut, db::TQormSQLConnection* connection,
                       bool listareQuiet, bool afisareQuiet, session::TKConst* kconst)
    : FConnection(connection), FKConst(kconst), ListareQuiet(listareQuiet),
      AfisareQuiet(afisareQuiet) {
    TListEnvironment& env = ListEnvironment();
    LocalEnglishVer = env.SessionEnglishTexts;
    SubunitateCurentaLista = db::GetVS_Subunitate(OrDefault(connection));
    DenSubunitateCurentaLista = db::GetVS_DenSubunitate(OrDefault(connection));
    if (env.CurrentListSet == 0) env.CurrentListSet = 1;
    CodSetListe = env.CurrentListSet;
    QuietMode = ListareQuiet;
    NotBlind = !db::IsInteractive || session::AreDreptAcces("BLIND", "@", 1);
    FDisplayName = rtl::Format("Lista noua ID=%s", QString::number(id));
    BCanChangeGroups = true;
    if (hasSender) {
        qint64 t = id != 0 ? tag : 0;
        if (id > 0 && id != (t & 0xFFFF))
            ListMultiLangMsgDlg(rtl::Format("ID lista aiurit!##%s#", FDisplayName), QString(),
                                ui::DialogKind::Error);
        FID = id;
        FVer = t >= 1 ? t >> 16 : 0;
        FOldVer = FVer;
    }
    ForceAcces = FID < 0 || FID == 504;
    CreateLists();

    db::TQormSQLConnection* c = Connection();
    const QString schema = c ? c->Admin() : QString();
    if (c) {
        QVariant codset = c->ExecSQLScalar(
            "select codset from qormadmin.lists where listID = " + QString::number(FID) +
            " and listver = " + QString::number(FVer));
        FSetId = codset.isNull() ? 0 : codset.toLongLong();
    }
    SyncUserColumnSizes();
    Unic = GetSeqNextVal(c, "seq_JobUnic", schema);
    NumeDepozitOracle = "J" + QString::number(FID) + "_" + QString::number(FVer) + "_" +
                        QString::number(Unic);
    if (!JobConfigMode && !temporarDepozitatBrut && c) {
        CodModificari = GetSeqNextVal(c, "SEQ_MODIFICARI_CODMODIFICARE", schema);
        c->ExecuteDirect(
            "BEGIN Insert into Modificari (CODMODIFICARE, CODMASTER, TABLENAME, DATAMODIF, "
            "USERMODIF, TIPMODIF)\rValues (" +
            QString::number(CodModificari) + "," + QString::number(FID) + ", 'START', " +
            db::SqlCurrentTimestamp() + ", " + QString::number(db::GetVS_UserID(c)) +
            ", 9);COMMIT;END;");
    }
    InitDB2Var.IndexAlter = 0;
    InitDB2Var.idDrepturi = FID;
    Rights();
    bool brut = temporarDepozitatBrut, final = temporarDepozitatFinal;
    StoredJobResult(brut, final);
    TemporarDepozitatBrut = brut;
    TemporarDepozitatFinal =
        final || (!QuietMode && (AfisareQuiet || PrintareQuiet || ExportQuiet));
    FInvisibleMode = ListareQuiet || ListareJob || AfisareQuiet || TemporarDepozitatFinal;

    if (c) {
        NewFSP("PKG_LIST_STRUCT.list_counter").ExecProc();
        Instanceid = FSP->GetParams()[0].AsString();
        c->Qo_Params.clear();
    }
}

TQormLista::TQormLista(Offline, qint64 id, qint64 ver, db::TQormSQLConnection* connection)
    : FConnection(connection) {
    FID = id;
    FVer = ver;
    FOldVer = ver;
    LocalEnglishVer = ListEnvironment().SessionEnglishTexts;
    FDisplayName = rtl::Format("Lista noua ID=%s", QString::number(id));
    ForceAcces = true;
    lstExport = lstAdauga = lstModific = lstPrint = lstSave = true;
    InitDB2Var.idDrepturi = id;
    CreateLists();
}

void TQormLista::CreateLists() {
    for (int i = 0; i < HFCount; ++i) {
        HFParsed[i] = std::make_unique<TPaintLines>();
        HFParsed[i]->SourceLista = this;
    }
    FLargeTableMode = true;
    InUpdate = true;
}

TQormLista::~TQormLista() {
    if (FForm) {
        if (!IsLoadedFromDisk && !ForExportPDF) NumeDepozitQuiet = NumeDepozitOracle;
        FForm.reset();
        FGrid = nullptr;
    }
    Bloc.reset();
    if (auto* pooled = dynamic_cast<db::TConnectionInstance*>(FConnection)) {
        if (!pooled->MultiDocument) {
            if (ConstInteger("CloseListConnection") == 1)
                db::ConnectionPool().ReleaseConection(pooled);
            else
                pooled->Busy = false;
        }
    }
    FSP.reset();
    FSPx.reset();
    FSqlDataset.reset();
    FDataSet.reset();
}

data::DataSet* TQormLista::ResultDataSet() const {
    return FDataSet.get();
}

db::TQormSQLConnection* TQormLista::Connection() const {
    return OrDefault(FConnection);
}

// ---------------------------------------------------------------- rights and stored results

void TQormLista::Rights() {
    if (ForceAcces) {
        lstExport = lstAdauga = lstModific = lstPrint = lstSave = true;
        lstDWH = false;
        return;
    }
    InitDB2Var.idDrepturi = FoldRightsId(InitDB2Var.idDrepturi);
    if (InitDB2Var.idDrepturi == 0 || !db::IsInteractive)
        InitDB2Var.Drepturi = 63;
    else
        InitDB2Var.Drepturi = session::GetDreptFunctie(
            "LISTE_" + QString::number(InitDB2Var.idDrepturi), Modul != "@", "?");
    if (FSetId == 0 && !NotBlind) InitDB2Var.Drepturi = 0;
    int d = InitDB2Var.Drepturi;
    if (d & 1) {
        lstExport = d & 2;
        lstAdauga = d & 4;
        lstModific = d & 8;
        lstPrint = d & 16;
        lstSave = d & 32;
        lstDWH = d & 64;
    }
}

void TQormLista::StoredJobResult(bool& brut, bool& final) {
    if (JobConfigMode || ListareQuiet || AfisareQuiet || brut ||
        !ListEnvironment().Switches.DataWarehouse || (FID >= 40000 && FID <= 43999))
        return;
    db::TQormSQLConnection* c = Connection();
    if (!c) return;
    // The newest stored result of this list version for the user's sub-units.
    db::TQormDBSQLTable q(c);
    q.SetSQL(
        "SELECT TABLA, DATAGEN, FARATOTAL, CEAMSELECTAT, CODJOB1 FROM JOBLISTEFIN "
        "WHERE LISTID = :ID AND LISTVER = :VER AND TABLA IS NOT NULL AND "
        "(SUBUNITATEA < 2 OR SUBUNITATEA IN (SELECT CODSUBUNIT FROM TMP_SUBUNITDEDICATE)) "
        "ORDER BY DATAGEN DESC, CODJOBLISTEFIN DESC");
    q.ParamByName("ID").SetAsLargeInt(FID);
    q.ParamByName("VER").SetAsLargeInt(FVer);
    try {
        q.Open();
    } catch (const std::exception&) {
        return;
    }
    if (q.IsEmpty()) return;
    NumeDepozitOracle = q.FieldByName("TABLA").AsString();
    JOB_DataIni = JOB_DataFin = q.FieldByName("DATAGEN").AsDateTime();
    Job_FaraTotal = q.FieldByName("FARATOTAL").AsString();
    Job_CeAmSelectat = q.FieldByName("CEAMSELECTAT").AsString();
    JCL_CodJob1 = "JCL" + q.FieldByName("CODJOB1").AsString();
    if (lstDWH || AskStoredJobResult()) {
        brut = true;
        final = false;
        FortareUltimulDepozit = true;
    }
}

bool TQormLista::AskStoredJobResult() {
    BreakDown = false;
    NewFSP("PKG_LIST_STRUCT.GetTimeStamp");
    FSP->GetParams()[1].SetAsString(NumeDepozitOracle);
    FSP->ExecProc();
    QString stamp = FSP->GetParams()[0].AsString();
    if (stamp.compare("X", Qt::CaseInsensitive) == 0) return false;
    int blank = stamp.indexOf(' ');
    if (blank >= 0) {
        QString date = stamp.left(blank), time = stamp.mid(blank + 1).replace('.', ':');
        stamp = " " + Job_CeAmSelectat + " - " + date + " ora " + time;
    }
    ui::ChoiceRequest choice;
    choice.caption = QStringLiteral("Alege!");
    choice.options = {stamp + "   ", QStringLiteral(" Lista proaspata ?   ")};
    int chosen = ui::CurrentUserInterface()->Choose(choice);
    if (chosen < 0) BreakDown = true;
    return chosen != 1;
}

// ---------------------------------------------------------------- services

int TQormLista::ListMultiLangMsgDlg(const QString& msg, const QString& capt, ui::DialogKind kind,
                                    ui::TextAlignment alignment, ui::DialogButtons buttons,
                                    ui::DialogButton defButton) {
    if (db::IsInteractive)
        return ui::MultiLangMsgDlg(msg, capt, kind, alignment, buttons, defButton);
    ErrMessages += msg + "\r";
    return 0;
}

void TQormLista::ExecSQLConfig(const QString& sql) {
    if (!FConnection) FConnection = db::AppConnection.load();
    if (JobConfigMode) {
        ++InitDB2Var.IndexExecSQL;
        try {
            db::TQormDBStoredProc sp;
            sp.SetSqlConnection(FConnection);
            sp.SetProcName("QORMADMIN.PKG_LIST_UTILS.EXEC4LISTCONFIG");
            sp.GetParams()[1].SetAsInteger(InitDB2Var.IndexExecSQL);
            sp.GetParams()[2].SetAsLargeInt(FID);
            sp.GetParams()[3].SetAsLargeInt(FVer);
            sp.GetParams()[4].SetAsString(sql);
            sp.ExecProc();
        } catch (const std::exception&) {
        }
        return;
    }
    FConnection->ExecuteDirect(sql);
}

void TQormLista::BagaLWorkCaption(const QString& s) {
    if (!db::IsInteractive) return;
    if (FForm) FForm->SetInfo(s);
    BagaBWaitHint(s);
    CheckIsFieldSizeErr(s);
}

void TQormLista::AddToHintLista(const QString& s) {
    if (s.isEmpty() || !FForm) return;
    if (!FForm->HintLista.isEmpty()) FForm->HintLista += "#";
    FForm->HintLista += s;
}

void TQormLista::BagaBWaitHint(const QString& s) {
    if (!FForm) return;
    FForm->WaitHint = FForm->HintLista + (s.isEmpty() ? QString() : "#" + s);
}

db::TQormDBStoredProc& TQormLista::NewFSP(const QString& procName) {
    db::TQormSQLConnection* old = FSP ? FSP->SqlConnection() : Connection();
    FSP = std::make_unique<db::TQormDBStoredProc>();
    FSP->SetSqlConnection(old);
    FSP->SetProcName(procName);
    return *FSP;
}

QString TQormLista::ConstString(const QString& name) const {
    session::TKConst* k = FKConst ? FKConst : session::GlobalKConst();
    return k ? k->AsString(name, true) : QString();
}

qint64 TQormLista::ConstInteger(const QString& name) const {
    session::TKConst* k = FKConst ? FKConst : session::GlobalKConst();
    return k ? k->GetConstObj(name, true)->AsInteger() : 0;
}

void TQormLista::BCloseClick() {
    ForceCloseLista = true;
    if (FForm) {
        FForm->Closed = true;
        FForm->Visible = false;
        if (FForm->OnCloseLista) FForm->OnCloseLista(*this);
    }
}

}  // namespace qox::lists
