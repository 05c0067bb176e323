// The session variables of one connection: work month, user, company and sub-unit, the
// company's identity for documents (filled by the identity readers at open), the identity of a
// sub-unit and of the fiscal representative, and the values of the operation in progress.
// The record lives inside its connection; business code reads it through the GetVS_ getters,
// which read the application connection when given none. The Qo_ values of the operation in
// progress are read and written directly (connection.VS.Qo_Part).
#pragma once

#include <QString>
#include <QtGlobal>

namespace qox::db {

struct TVariabileSesiune {
    bool Initializat = false;
    int AnLucru = 0;
    int LunaLucru = 0;
    int AnInitial = 0;
    int LunaInitiala = 0;
    qint64 Old_g_Subunitate = 0;  // sub-unit last read into the ...H fields; 0 none
    qint64 Old_g_FirmaCurenta = 0;
    qint64 Old_FirmaBanci = 0;
    qint64 g_UserID = 0;
    qint64 g_Subunitate = 0;  // 1 = the company itself
    qint64 g_FirmaCurenta = 0;
    QString g_NumeUsr;
    QString g_sUser;  // "?" when no user is set
    QString g_denSubunitate;
    QString g_DenFirmaPresc;  // the company schema name
    QString SysAdmin;
    QString SysAdresaEmail;
    QString SysNumeFirma;
    QString SysCodFiscal;
    QString SysNrRegCom;
    QString SysUserMail;
    QString SysContBancaTrez;
    QString SysDenBancaTrez;
    QString SysBancaTrez;
    QString SysCodSwiftTrez;
    QString SysContBanca;
    QString SysDenBanca;
    QString SysBanca;
    QString SysCodSwift;
    QString SysContBanca2;
    QString SysDenBanca2;
    QString SysBanca2;
    QString SysCodSwift2;
    QString SysContBanca3;
    QString SysDenBanca3;
    QString SysBanca3;
    QString SysCodSwift3;
    QString SysIDFirma;
    QString SysAdresa;
    QString SysOras;
    QString SysJudet;
    QString SysTara;
    QString SysCapitalSocial;
    QString SysCodPostal;
    QString SysTelefon1;
    QString SysTelefon2;
    QString SysFax;
    QString SysAdresaWeb;
    QString caleSalvareLocala;
    QString ExtSalvareLocala;
    QString SysNumeFirmaH;
    QString SysCodFiscalH;
    QString SysNrRegComH;
    QString SysGLNH;
    QString SysAdresaEmailH;
    QString SysSubNumePrescH;
    QString SysAdresaH;
    QString SysOrasH;
    QString SysJudetH;
    QString SysTaraH;
    QString SysTelefon1H;
    QString SysContBancaH;
    QString SysContBancaHTrez;
    QString SysDenBancaH;
    QString SysDenBancaHTrez;
    QString SysCodSwiftH;
    QString SysCodSwiftHTrez;
    bool SysSTATCOMUNITARH = false;
    bool SysSubunitEFact = false;
    qint64 SysTipReprezentant = 0;
    qint64 SysCodReprezentant = 0;
    bool Reprez_Virgin = false;
    QString Reprez_NumeFirma;
    QString Reprez_eMail;
    QString Reprez_CodFiscal;
    QString Reprez_RegCom;
    QString Reprez_SIRUTA;
    QString Reprez_Adresa;
    QString Reprez_DEN_LOCALIT;
    QString Reprez_Den_Judet;
    QString Reprez_Den_Tara;
    QString Reprez_CodPostal;
    QString Qo_Proiect;
    QString Qo_Beneficiar;
    QString Qo_Domeniu;
    QString Qo_Tip;
    QString Qo_Executant;
    QString Qo_Problema;
    double Qo_Termen = 0;  // date-time as a day number
    qint64 Qo_AGENDA = 0;
    qint64 Qo_Part = 0;
    qint64 Qo_Contact = 0;
    qint64 Qo_Pers = 0;
    qint64 Qo_Subunit = 0;
    qint64 Qo_Gest = 0;
    qint64 Qo_CodDoc = 0;
    qint64 Qo_TipDoc = 0;
};

class TQormSQLConnection;

// Getters of one session variable: of `connection`, or of AppConnection when it is nullptr
// (empty or 0 when there is none).
qint64 GetVS_Subunitate(const TQormSQLConnection* connection = nullptr);
QString GetVS_DenSubunitate(const TQormSQLConnection* connection = nullptr);
qint64 GetVS_UserID(const TQormSQLConnection* connection = nullptr);
qint64 GetVS_FirmaCurenta(const TQormSQLConnection* connection = nullptr);
QString GetVS_sUser(const TQormSQLConnection* connection = nullptr);
QString GetVS_NumeUsr(const TQormSQLConnection* connection = nullptr);
QString GetVS_DenFirmaPresc(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysAdresaEmail(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysNumeFirma(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysCodFiscal(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysNrRegCom(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysContBanca(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysContBancaTrez(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysContBanca2(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysContBanca3(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysIDFirma(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysAdresa(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysOras(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysJudet(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysCapitalSocial(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysCodPostal(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysTelefon1(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysTelefon2(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysFax(const TQormSQLConnection* connection = nullptr);
QString GetVS_SysUserMail(const TQormSQLConnection* connection = nullptr);

// The company short name of the application connection, with "_S" and the sub-unit code when
// addSubunit is set.
QString GetDenFirmaPrescSubunit(bool addSubunit);

}  // namespace qox::db
