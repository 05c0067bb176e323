#include "framework/tools/records/MonthReaders.h"

#include "framework/db/QormDBDataView.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/TextHelpers.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/MemTable.h"

namespace qox::tools {
namespace {

const QString FaraDescriere =
    QStringLiteral("Acest tip contabil nu are nici o descriere ##valabila la nivelul lunii de lucru !!");

session::TAnLuna Lucru() { return session::LuniSesiune().LunaLucru; }

db::TQormDBDataViewProps* Hook(data::DataSet* view,
                               std::function<void(QChar&, data::DataSet&, bool&)> choose) {
    db::TQormDBDataViewProps* props = db::GetViewProps(view);
    if (props) props->OnChoose = std::move(choose);
    return props;
}

void Unhook(db::TQormDBDataViewProps* props) {
    if (props) props->OnChoose = nullptr;
}

}  // namespace

// ---- TIoArtLuna ----

TIoArtLuna::TIoArtLuna(data::DataSet* ioArtView) : dataSetLuna_(std::make_unique<data::MemTable>()) {
    props_ = Hook(ioArtView, [this](QChar& k, data::DataSet& d, bool& c) { Choose(k, d, c); });
}

TIoArtLuna::~TIoArtLuna() { Unhook(props_); }

bool TIoArtLuna::GetRecordIoArt(qint64 codIoArt, int an, int luna) {
    if (codIoArt == 0) return true;
    return GetRecordIoArtLuna(codIoArt, *dataSetLuna_, an, luna);
}

bool TIoArtLuna::CheckMachetaIsValida(qint64& codIoArt) {
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT  CODIOARTLINK, CODIOARTECHIV FROM IOARTLINK WHERE CODIOART = " +
             QString::number(codIoArt) + " AND CODMACHETA = " + QString::number(TipDoc));
    q.Open();
    if (q.IsEmpty() || q.Fields(0).AsLargeInt() == 0) return false;
    const qint64 echiv = q.FieldByName("CODIOARTECHIV").AsLargeInt();
    if (echiv > 0) codIoArt = echiv;
    return true;
}

void TIoArtLuna::Choose(QChar&, data::DataSet& dataSet, bool& canChoose) {
    const qint64 cod = dataSet.Fields(0).AsLargeInt();
    const session::TAnLuna lucru = Lucru();
    canChoose = GetRecordIoArt(cod, lucru.An, lucru.Luna);
    if (!canChoose) {
        MesajEroare(FaraDescriere);
        return;
    }
    if (ValidareSuplimentara) ValidareSuplimentara(*this, canChoose);
    if (!canChoose) return;
    if (TipDoc != 0) {
        data::Field* linkuri = dataSet.FindField(QStringLiteral("NrLinkuri"));
        if (linkuri && linkuri->AsInteger() >= 1 &&
            ConstInt(QStringLiteral("TipIOArtEchiv")) != 2) {
            qint64 copie = cod;
            canChoose = CheckMachetaIsValida(copie);
        }
        if (!canChoose) {
            MesajAvertizare(
                QStringLiteral("Acest tip contabil nu poate fi folosit pe acest tip de document"));
            return;
        }
    }
    if (AfterChooseIoArt) AfterChooseIoArt(*this);
    codAles_ = cod;
}

// ---- bank, partner and person records ----

TIoLunaReader::TIoLunaReader(Familie familie, data::DataSet* view) : familie_(familie) {
    props_ = Hook(view, [this](QChar& k, data::DataSet& d, bool& c) { Choose(k, d, c); });
}

TIoLunaReader::~TIoLunaReader() { Unhook(props_); }

QString TIoLunaReader::SqlRecordLuna(Familie familie, qint64 cod, int anLuna) {
    const QString c = QString::number(cod), m = QString::number(anLuna);
    switch (familie) {
        case Familie::Bank:
            return "SELECT B1.* FROM IOBANK1 B1 WHERE B1.CODIOBANK1 = (SELECT DISTINCT "
                   "LAST_VALUE(X.CODIOBANK1) OVER ANLUNA FROM IOBANK1 X WHERE X.CODIOBANK = " +
                   c + " AND X.ANSTART * 12 + X.LUNASTART <= " + m +
                   " WINDOW ANLUNA AS (PARTITION BY X.CODIOBANK ORDER BY X.ANSTART * 12 + "
                   "X.LUNASTART ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING))";
        case Familie::Part:
            return "SELECT DISTINCT ON (CODIOPART) IOPART1.* FROM IOPART1 WHERE CODIOPART = " + c +
                   " AND ANSTART * 12 + LUNASTART <= " + m +
                   " ORDER BY CODIOPART, ANSTART * 12 + LUNASTART DESC";
        case Familie::Pers:
            return "SELECT i1.* FROM IoPers1 i1 WHERE i1.CodIoPers = " + c +
                   " AND i1.ANSTART * 12 + i1.LUNASTART = (SELECT MAX(x.ANSTART * 12 + "
                   "x.LUNASTART) FROM IoPers1 x WHERE x.CodIoPers = " + c +
                   " AND x.ANSTART * 12 + x.LUNASTART <= " + m + ")";
    }
    return {};
}

bool TIoLunaReader::GetRecord(qint64 cod, int an, int luna) {
    if (cod <= 0) return true;
    try {
        db::TQormSQLConnection* app = GetConnectionOrDefault(nullptr);
        if (!db::IsPostgreSQL) {
            static const char* const names[] = {"PKG_CONFIGBANK.GETRECORDIOBANK",
                                                "PKG_CONFIGPART.GETRECORDIOPART",
                                                "PKG_CONFIGPERS.GETRECORDIOPERS"};
            if (!dataSetLuna_) {
                dataSetLuna_ = std::make_unique<db::TQormDBStoredProc>();
                dataSetLuna_->SetSqlConnection(app);
                dataSetLuna_->SetProcName(QLatin1String(names[int(familie_)]));
            }
            dataSetLuna_->Close();
            dataSetLuna_->Argument(0).SetValue(cod);
            dataSetLuna_->Argument(1).SetValue(an);
            dataSetLuna_->Argument(2).SetValue(luna);
            dataSetLuna_->Open();
            return dataSetLuna_->Active() && !dataSetLuna_->IsEmpty() &&
                   dataSetLuna_->Fields(0).AsLargeInt() >= 0;
        }
        db::TQormDBSQLTable q(app);
        q.SetSQL(SqlRecordLuna(familie_, cod, an * 12 + luna));
        q.Open();
        if (q.IsEmpty()) return false;
        const qint64 first = q.Fields(0).AsLargeInt();
        return familie_ == Familie::Bank ? first > 0 : first >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

void TIoLunaReader::Choose(QChar&, data::DataSet& dataSet, bool& canChoose) {
    const session::TAnLuna lucru = Lucru();
    canChoose = GetRecord(dataSet.Fields(0).AsLargeInt(), lucru.An, lucru.Luna);
    if (!canChoose) MesajEroare(FaraDescriere);
}

void TIoPersLuna::Choose(QChar&, data::DataSet& dataSet, bool& canChoose) {
    int an = AnReferinta, luna = LunaReferinta;
    if (an + luna == 0) {
        an = Lucru().An;
        luna = Lucru().Luna;
    }
    canChoose = GetRecord(dataSet.Fields(0).AsLargeInt(), an, luna);
    if (!canChoose)
        MesajEroare(QStringLiteral("Acest tip contabil nu are nici o descriere ## valabila la "
                                   "nivelul lunii %1_%2")
                        .arg(PadIntStr(an, 2, QLatin1Char('0')),
                             PadIntStr(luna, 2, QLatin1Char('0'))));
}

// ---- TTVaLuna ----

TTVaLuna::TTVaLuna() = default;
TTVaLuna::~TTVaLuna() = default;

bool TTVaLuna::GetProcTVA_Articol(qint64 codArticol, int an, int luna, double& proc) {
    PackageCall call(QStringLiteral("PKG_SELECTARTICOLE.GETPROCENTTVA"));
    call.Code(1, codArticol).Code(2, an).Code(3, luna).Exec();
    proc = call.Float(0);
    return proc >= 0;
}

QString TTVaLuna::SqlRecordTVA(qint64 codArticol, int anLuna) {
    const QString m = QString::number(anLuna);
    return "SELECT T1.* FROM NTVA1 T1 WHERE T1.CODTVA = (SELECT A1.CODTVA FROM NART1 A1 WHERE "
           "A1.CODARTICOL = " + QString::number(codArticol) +
           " AND A1.ANSTART * 12 + A1.LUNASTART <= " + m +
           " ORDER BY A1.ANSTART * 12 + A1.LUNASTART DESC LIMIT 1) AND T1.ANSTART * 12 + "
           "T1.LUNASTART <= " + m + " ORDER BY T1.ANSTART * 12 + T1.LUNASTART DESC LIMIT 1";
}

bool TTVaLuna::GetRecordTVA_Articol(qint64 codArticol, int an, int luna) {
    db::TQormSQLConnection* app = GetConnectionOrDefault(nullptr);
    if (!db::IsPostgreSQL) {
        db::TQormDBStoredProc proc;
        proc.SetSqlConnection(app);
        proc.SetProcName(QStringLiteral("PKG_SELECTARTICOLE.GETRECORDTVA"));
        proc.Argument(0).SetValue(codArticol);
        proc.Argument(1).SetValue(an);
        proc.Argument(2).SetValue(luna);
        proc.Open();
        return proc.Active() && !proc.IsEmpty() && proc.Fields(0).AsLargeInt() >= 0;
    }
    db::TQormDBSQLTable q(app);
    q.SetSQL(SqlRecordTVA(codArticol, an * 12 + luna));
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsLargeInt() >= 0;
}

// ---- TIoArt1LunaView ----

TIoArt1LunaView::TIoArt1LunaView()
    : view_(std::make_unique<db::TQormDBSQLTable>(GetConnectionOrDefault(nullptr))) {
    view_->SetSQL(QStringLiteral("select * from v_ioart1_lunalucru"));
    view_->Open();
    view_->AddIndex(QStringLiteral("CodIoArt"), QStringLiteral("CodIoArt"));
    view_->SetIndexName(QStringLiteral("CodIoArt"));
}

TIoArt1LunaView::~TIoArt1LunaView() = default;

}  // namespace qox::tools
