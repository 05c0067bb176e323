#include "framework/db/VariabileSesiune.h"

#include "framework/db/QormSQLConnection.h"

namespace qox::db {
namespace {

const TVariabileSesiune* Of(const TQormSQLConnection* connection) {
    const TQormSQLConnection* c = connection ? connection : AppConnection.load();
    return c ? &c->VS : nullptr;
}

}  // namespace

qint64 GetVS_Subunitate(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->g_Subunitate : 0;
}

QString GetVS_DenSubunitate(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->g_denSubunitate : QString();
}

qint64 GetVS_UserID(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->g_UserID : 0;
}

qint64 GetVS_FirmaCurenta(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->g_FirmaCurenta : 0;
}

QString GetVS_sUser(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->g_sUser : QString();
}

QString GetVS_NumeUsr(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->g_NumeUsr : QString();
}

QString GetVS_DenFirmaPresc(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->g_DenFirmaPresc : QString();
}

QString GetVS_SysAdresaEmail(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysAdresaEmail : QString();
}

QString GetVS_SysNumeFirma(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysNumeFirma : QString();
}

QString GetVS_SysCodFiscal(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysCodFiscal : QString();
}

QString GetVS_SysNrRegCom(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysNrRegCom : QString();
}

QString GetVS_SysContBanca(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysContBanca : QString();
}

QString GetVS_SysContBancaTrez(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysContBancaTrez : QString();
}

QString GetVS_SysContBanca2(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysContBanca2 : QString();
}

QString GetVS_SysContBanca3(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysContBanca3 : QString();
}

QString GetVS_SysIDFirma(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysIDFirma : QString();
}

QString GetVS_SysAdresa(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysAdresa : QString();
}

QString GetVS_SysOras(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysOras : QString();
}

QString GetVS_SysJudet(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysJudet : QString();
}

QString GetVS_SysCapitalSocial(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysCapitalSocial : QString();
}

QString GetVS_SysCodPostal(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysCodPostal : QString();
}

QString GetVS_SysTelefon1(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysTelefon1 : QString();
}

QString GetVS_SysTelefon2(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysTelefon2 : QString();
}

QString GetVS_SysFax(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysFax : QString();
}

QString GetVS_SysUserMail(const TQormSQLConnection* connection) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->SysUserMail : QString();
}

QString GetDenFirmaPrescSubunit(bool addSubunit) {
    QString name = GetVS_DenFirmaPresc();
    if (addSubunit) name += "_S" + QString::number(GetVS_Subunitate());
    return name;
}

}  // namespace qox::db
