#include "framework/db/VariabileSesiune.h"

#include "framework/db/QormSQLConnection.h"

namespace qox::db {
namespace {

const TVariabileSesiune* Of(const TQormSQLConnection* connection) {
    const TQormSQLConnection* c = connection ? connection : AppConnection.load();
    return c ? &c->VS : nullptr;
}

// A session variable of the connection (the application's when none is given); empty or 0
// without a connection.
template <typename T>
T Read(const TQormSQLConnection* connection, T TVariabileSesiune::*member) {
    const TVariabileSesiune* vs = Of(connection);
    return vs ? vs->*member : T();
}

}  // namespace

qint64 GetVS_Subunitate(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::g_Subunitate);
}

QString GetVS_DenSubunitate(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::g_denSubunitate);
}

qint64 GetVS_UserID(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::g_UserID);
}

qint64 GetVS_FirmaCurenta(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::g_FirmaCurenta);
}

QString GetVS_sUser(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::g_sUser);
}

QString GetVS_NumeUsr(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::g_NumeUsr);
}

QString GetVS_DenFirmaPresc(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::g_DenFirmaPresc);
}

QString GetVS_SysAdresaEmail(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysAdresaEmail);
}

QString GetVS_SysNumeFirma(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysNumeFirma);
}

QString GetVS_SysCodFiscal(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysCodFiscal);
}

QString GetVS_SysNrRegCom(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysNrRegCom);
}

QString GetVS_SysContBanca(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysContBanca);
}

QString GetVS_SysContBancaTrez(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysContBancaTrez);
}

QString GetVS_SysContBanca2(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysContBanca2);
}

QString GetVS_SysContBanca3(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysContBanca3);
}

QString GetVS_SysIDFirma(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysIDFirma);
}

QString GetVS_SysAdresa(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysAdresa);
}

QString GetVS_SysOras(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysOras);
}

QString GetVS_SysJudet(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysJudet);
}

QString GetVS_SysCapitalSocial(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysCapitalSocial);
}

QString GetVS_SysCodPostal(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysCodPostal);
}

QString GetVS_SysTelefon1(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysTelefon1);
}

QString GetVS_SysTelefon2(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysTelefon2);
}

QString GetVS_SysFax(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysFax);
}

QString GetVS_SysUserMail(const TQormSQLConnection* connection) {
    return Read(connection, &TVariabileSesiune::SysUserMail);
}

QString GetDenFirmaPrescSubunit(bool addSubunit) {
    QString name = GetVS_DenFirmaPresc();
    if (addSubunit) name += "_S" + QString::number(GetVS_Subunitate());
    return name;
}

}  // namespace qox::db
