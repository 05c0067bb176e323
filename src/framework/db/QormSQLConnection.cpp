#include "framework/db/QormSQLConnection.h"

#include "framework/db/DbNames.h"
#include "framework/db/DbTrace.h"
#include "framework/db/DirectText.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SessionSetupTexts.h"
#include "framework/db/SqlDialect.h"
#include "platform/data/OracleConnection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/MainThread.h"
#include "platform/ui/Trace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace qox::db {
namespace {

namespace T = SessionSetupTexts;

rtl::Guarded<QString> characterSet{QStringLiteral("utf8")};
rtl::Guarded<QString> sessionValueKey;

thread_local int RequestDepth = 0;

quint64 CurrentThreadId() {
    return quint64(quintptr(QThread::currentThreadId()));
}

bool OnPostgres(const data::PgConnection& connection) {
    return IsPostgreSQL && connection.Param(QStringLiteral("DriverID"))
                                   .compare(QLatin1String("Ora"), Qt::CaseInsensitive) != 0;
}

}  // namespace

QString CharacterSetSetting() {
    return characterSet.Get();
}

void SetCharacterSetSetting(const QString& value) {
    characterSet.Set(value);
}

QString SessionValueKey() {
    return sessionValueKey.Get();
}

void SetSessionValueKey(const QString& key) {
    sessionValueKey.Set(key);
}

TQormSQLConnection::TQormSQLConnection() {
    // Every connection has a name of its own: module variables are kept per connection name.
    static std::atomic<int> counter{0};
    Name = "QormSQLConnection_" + QString::number(++counter);
    SetParam(QStringLiteral("CharacterSet"), CharacterSetSetting());
    SetParam(QStringLiteral("ApplicationName"),
             QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    AfterConnect = [this](data::PgConnection&) {
        Qo_Params.clear();
        if (!admin_.isEmpty()) InitVariabileSesiune();
    };
}

TQormSQLConnection::~TQormSQLConnection() {
    NuNumaraCaCerere();
    TQormSQLConnection* self = this;
    AppConnection.compare_exchange_strong(self, nullptr);
}

void TQormSQLConnection::SetAdmin(const QString& admin) {
    admin_ = admin.isEmpty() ? admin : CheckedSkema(admin);
}

void TQormSQLConnection::SetConnected(bool value) {
    if (!value) {
        autonomous_.reset();
        data::PgConnection::Close();
        return;
    }
    if (!OnPostgres(*this)) {
        data::OracleConnection oracle;  // refuses to open: no Oracle client here
        for (auto it = ParamMap().begin(); it != ParamMap().end(); ++it)
            oracle.SetParam(it.key(), it.value());
        oracle.Open();
    }
    if (!Connected())
        data::PgConnection::Open();
    else if (!admin_.isEmpty())
        InitVariabileSesiune();
}

void TQormSQLConnection::RunOnPlatform(const QString& text) {
    if (!Connected()) Open();
    data::PgConnection::ExecuteDirect(text);
}

void TQormSQLConnection::RunAutonomous(const QString& text) {
    if (InTransaction()) {
        // A transaction of our own on this session would only be a savepoint of the caller's:
        // the text runs in a second session, which commits whatever the caller does later.
        if (!autonomous_) {
            autonomous_ = std::make_unique<TQormSQLConnection>();
            for (auto it = ParamMap().begin(); it != ParamMap().end(); ++it)
                autonomous_->SetParam(it.key(), it.value());
            autonomous_->admin_ = admin_;
            autonomous_->SkipCreateTemps = true;
            autonomous_->SkipGetDateSkema = true;
            autonomous_->VS = VS;
        }
        if (!autonomous_->Connected()) autonomous_->Open();
        autonomous_->RunAutonomous(text);
        return;
    }
    StartTransaction();
    try {
        RunOnPlatform(text);
        Commit();
    } catch (...) {
        RollbackQuietly();
        throw;
    }
}

int TQormSQLConnection::ExecuteDirect(const QString& command, bool skipTranslation) {
    const QString timingName = QStringLiteral("TQormSQLConnection.Execute");
    SetProcStartTime(timingName);
    if (RestServerCall && AppConnection == this)
        ui::TraceMsg(QStringLiteral("Atentie, apel din RestServer pe conexiunea principala"));

    DirectTextOptions options;
    options.admin = admin_;
    options.skipTranslation = skipTranslation;
    options.oraSyntax = _Ora_Syntax;
    options.inTransaction = IsPostgreSQL && Connected() && InTransaction();
    options.securizareRoluri = SecurizareRoluri;
    try {
        const DirectText prepared = PrepareDirectText(command, options);
        if (!prepared.runs) {
            if (IsPostgreSQL) SetProcEndTime(timingName);
            return 0;
        }
        const bool traced = SQLTraceOn();
        if (traced) ui::TraceSQL(prepared.text);
        QElapsedTimer timer;
        timer.start();
        if (prepared.autonomous)
            RunAutonomous(prepared.text);
        else
            RunOnPlatform(prepared.text);
        if (traced) TraceElapsedTime(timer.elapsed(), {});
    } catch (const std::exception& e) {
        ui::TraceMsg(MessageOf(e), QStringLiteral("ExecuteDirect "));
        throw;
    }
    SetProcEndTime(timingName);
    return 0;
}

void TQormSQLConnection::InitVariabileSesiune() {
    if (IsPostgreSQL) {
        ExecuteDirect(T::PgSearchPath(admin_), true);
        if (SkipCreateTemps)
            RunOnPlatform(T::PgWorkTablesSchema(admin_));
        else
            CreateTemps();
    } else {
        ExecuteDirect(T::OracleCurrentSchema(admin_), false);
        SetRolFirma(admin_, false);
    }
    SetSesiuneVal();
    TQormSQLConnection* app = AppConnection;
    if (IsInteractive && app)
        CloneVariabileSesiune(app->VS);
    else
        GetDateSkema();
    SetSessionSetings();
}

void TQormSQLConnection::CreateTemps() {
    ExecuteDirect(T::CreateTemps(admin_), false);
}

void TQormSQLConnection::SetRolFirma(const QString& skema, bool force) {
    if (IsPostgreSQL) return;
    const QString role = skema.trimmed().toUpper();
    if (role.isEmpty() || (role == rolFirma_ && !force)) return;
    int expected = -1;
    if (SecurizareRoluri.compare_exchange_strong(expected, 0)) {
        try {
            TQormDBSQLTable query;
            query.SetSQLConnection(this);
            query.SetSQL(T::OracleSecurizareQuery());
            query.Open();
            SecurizareRoluri = query.Fields(0).AsInteger();
        } catch (...) {
            SecurizareRoluri = 0;
        }
        if (SecurizareRoluri == 0) return;
    }
    if (SecurizareRoluri != 0) {
        ExecuteDirect(T::OracleRoleBlock(role), true);
        rolFirma_ = role;
    } else if (force) {
        ExecuteDirect(T::OracleSetRoleAll(), true);
    }
}

void TQormSQLConnection::SetSesiuneVal() {
    const QString key = SessionValueKey();
    if (key.isEmpty() || !Connected()) return;
    try {
        // A plain query of the platform: no placeholder processing, the key bound as text.
        ExecSQLScalar(IsPostgreSQL ? T::PgSetSesiune() : T::OracleSetSesiune(),
                      QVariantMap{{QStringLiteral("K"), key}});
    } catch (const std::exception& e) {
        ui::TraceMsg(QStringLiteral("SetSesiuneVal: ") + MessageOf(e));
    }
}

void TQormSQLConnection::SetSessionSetings() {
    if (IsPostgreSQL) {
        ExecuteDirect(T::PgLocaleBlock(), true);
        ExecuteDirect(T::PgDateStyle(), false);
        SetPlanCacheMode();
        SetCursor_Tuple_Fraction();
        return;
    }
    const QString traceSql =
        rtl::IniReadString(QStringLiteral("ORACLE"), QStringLiteral("TRACE_SQL"),
                           QStringLiteral("?"), QStringLiteral("DBParams.ini"));
    const QString traceExt =
        rtl::IniReadString(QStringLiteral("ORACLE"), QStringLiteral("TRACEFILE_EXT"),
                           QStringLiteral("qox"), QStringLiteral("DBParams.ini"));
    for (const QString& text : T::OracleSessionSettings(traceSql, traceExt))
        ExecuteDirect(text, false);
}

void TQormSQLConnection::SetPlanCacheMode() {
    if (IsPostgreSQL && !VS.g_sUser.isEmpty()) ExecuteDirect(T::PlanCacheMode(), false);
}
void TQormSQLConnection::SetCursor_Tuple_Fraction() {
    if (IsPostgreSQL && !VS.g_sUser.isEmpty()) ExecuteDirect(T::CursorTupleFraction(), false);
}
void TQormSQLConnection::SetEnable_MergeJoin(bool flag) {
    if (IsPostgreSQL && !VS.g_sUser.isEmpty()) ExecuteDirect(T::EnableMergeJoin(flag), false);
}
void TQormSQLConnection::SetNestedLoop(bool flag) {
    if (IsPostgreSQL && !VS.g_sUser.isEmpty()) ExecuteDirect(T::EnableNestLoop(flag), false);
}

bool TQormSQLConnection::GetNestedLoop() {
    if (!IsPostgreSQL) return true;
    TQormDBSQLTable query;
    query.SetSQLConnection(this);
    query.SetSQL(T::NestLoopQuery());
    query.Open();
    return query.Fields(0).AsString() == QLatin1String("ON");
}

void TQormSQLConnection::CloneProperties(const TQormSQLConnection& source) {
    admin_ = source.admin_;
    Assigned = source.Assigned;
    IsInPool = source.IsInPool;
    LoginPrompt = source.LoginPrompt;
    for (auto it = source.ParamMap().begin(); it != source.ParamMap().end(); ++it)
        SetParam(it.key(), it.value());
    CloneVariabileSesiune(source.VS);
    if (counted_) return;
    RequestCount.fetch_add(1);
    if (!rtl::IsMainThread() && RequestDepth == 0) {
        for (int waited = 0; RequestWait != 0 && waited < 5000; waited += 10) {
            RequestCount.fetch_sub(1);
            QThread::msleep(10);
            RequestCount.fetch_add(1);
        }
    }
    counted_ = true;
    countingThread_ = CurrentThreadId();
    ++RequestDepth;
}

void TQormSQLConnection::NuNumaraCaCerere() {
    if (!counted_) return;
    RequestCount.fetch_sub(1);
    if (countingThread_ == CurrentThreadId() && RequestDepth > 0) --RequestDepth;
    counted_ = false;
}

void TQormSQLConnection::CloneVariabileSesiune(const TVariabileSesiune& s) {
    if (&s == &VS) return;
    VS.g_UserID = s.g_UserID;
    VS.g_sUser = s.g_sUser;
    VS.g_Subunitate = s.g_Subunitate;
    VS.g_FirmaCurenta = s.g_FirmaCurenta;
    VS.g_DenFirmaPresc = s.g_DenFirmaPresc;
    VS.SysNumeFirma = s.SysNumeFirma;
    VS.SysCodFiscal = s.SysCodFiscal;
    VS.SysNrRegCom = s.SysNrRegCom;
    VS.SysAdresa = s.SysAdresa;
    VS.SysOras = s.SysOras;
    VS.SysJudet = s.SysJudet;
    VS.SysTara = s.SysTara;
    VS.SysIDFirma = s.SysIDFirma;
    VS.SysAdmin = s.SysAdmin;
    VS.SysAdresaEmail = s.SysAdresaEmail;
    VS.SysCapitalSocial = s.SysCapitalSocial;
    VS.SysTelefon1 = s.SysTelefon1;
    VS.SysTelefon2 = s.SysTelefon2;
    VS.SysFax = s.SysFax;
    VS.SysContBancaTrez = s.SysContBancaTrez;
    VS.SysContBanca = s.SysContBanca;
    VS.SysDenBanca = s.SysDenBanca;
    VS.SysBanca = s.SysBanca;
    VS.SysContBanca2 = s.SysContBanca2;
    VS.SysDenBanca2 = s.SysDenBanca2;
    VS.SysBanca2 = s.SysBanca2;
    VS.SysContBanca3 = s.SysContBanca3;
    VS.SysDenBanca3 = s.SysDenBanca3;
    VS.SysBanca3 = s.SysBanca3;
    VS.SysDenBancaTrez = s.SysDenBancaTrez;
    VS.SysBancaTrez = s.SysBancaTrez;
    VS.SysUserMail = s.SysUserMail;
    VS.SysAdresaWeb = s.SysAdresaWeb;
}

}  // namespace qox::db
