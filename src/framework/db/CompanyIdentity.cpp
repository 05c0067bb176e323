#include "framework/db/CompanyIdentity.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/SqlPackageCalls.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Dialogs.h"

namespace qox::db {
namespace CompanyIdentity {

QString SkemaQuery(const QString& admin) {
    return "SELECT \r  F.CODFIRMA,F.DENFIRMA,F.SKEMAFIRMA, F.EMAIL, F.NUMEADMIN || ' ' || "
           "F.Prenumeadmin as Administrator, \r  F.CODFISCAL, \r  F.NRJ AS NRREGCOM,\r " +
           SqlGetAdresa(
               QStringLiteral("f.sector,f.strada,f.nr1,f.nr2,f.bloc,f.scara,f.etaj,f.ap, null"),
               QStringLiteral("QORMADMIN")) +
           " AS ADRESA, \r"
           "  l.den_localit AS ORAS, j.SimbAuto AS JUDET, f.capitals, f.telefon1, f.telefon2, "
           "f.fax, F.IDFIRMA, F.Version, F.ISQORETAIL, F.CODPOSTAL, F.SECTOR, F.TIPREPREZENTANT, "
           "F.CODREPREZENTANT, T.SimbAuto,\r"
           "  f.ADRESAWEB \r"
           "FROM QORMADMIN.FIRMA F \r"
           "  LEFT JOIN QORMADMIN.nlocalit l  ON l.CODlocalit = f.CODlocalit \r"
           "  LEFT JOIN QORMADMIN.ntari T ON T.codtara = l.codTara \r"
           "  LEFT JOIN QORMADMIN.njudet j ON j.codjudet = l.codjudet \r"
           "WHERE  UPPER(F.SKEMAFIRMA) = '" +
           admin.toUpper() + "'";
}

QString SubunitQuery(qint64 subunit) {
    return "SELECT \r  s.den_subunit AS DENFIRMA, A.EMAIL, s.cif CODFISCAL, \r  S.RegCom NRREGCOM, "
           "A.GLN, BC.NRCONT, BCT.NRCONT NRCONTTREZ, Bk.Denumire DenBanca, Bk.CodSwift, "
           "BkT.Denumire DenTREZ, BkT.CodSwift CodSwiftTrez, \r " +
           SqlGetAdresa("a.sector" + SqlVarchar() + ",a.strada,a.nr1 " + SqlVarchar() +
                            ",a.nr2,a.bloc,a.scara,a.etaj,a.Apart, null",
                        QStringLiteral("QORMADMIN")) +
           " AS ADRESA, \r"
           "  a.sector, l.den_localit AS ORAS, j.SimbAuto AS JUDET, a.telefon telefon1, eFact, \r"
           "  s.numepresc as subNumePresc, T.SimbAuto, T.STATCOMUNITAR\r"
           "FROM NSubunit S \r"
           "  LEFt JOIN NAgenda a on a.CodSubunit = S.CODSUBUNIT\r"
           "  LEFT JOIN nlocalit l  ON l.CODlocalit = a.CODlocalit \r"
           "  LEFT JOIN ntari T ON T.codtara = l.codTara \r"
           "  LEFT JOIN njudet j ON j.codjudet = l.codjudet \r"
           "  LEFT JOIN NBANKCONT BC on BC.CODBANKCONT = S.CODBANKCONT\r"
           "  LEFT JOIN NBANKCONT BCT on BCT.CODBANKCONT = S.CODBANKCONTTREZ\r"
           "  LEFT JOIN NBANK Bk on Bk.CODBANK = BC.CODBANK\r"
           "  LEFT JOIN NBANK BkT on BkT.CODBANK = BCT.CODBANK\r"
           "WHERE  S.CodSubunit = " +
           QString::number(subunit);
}

QString ReprezentantQuery(qint64 codReprezentant) {
    return "SELECT P.Den_Part, L.DEN_LOCALIT, L.SIRUTA, J.SIMBAUTO, T.STATCOMUNITAR, T.SIMBAUTO AS "
           "SIMBAUTOTARA, P.RegCom, F.CODFISCAL, A.Email, \r       " +
           SqlGetAdresa("NULL,A.STRADA,A.NR1" + SqlVarchar() +
                            ", A.NR2, A.BLOC, A.SCARA, A.ETAJ, A.APART, ''",
                        QStringLiteral("QORMADMIN")) +
           " AS Adresa, A.SECTOR, A.CodPostal\r"
           "FROM  NAGENDA A  \r"
           "  LEFT  JOIN NPART P ON P.CODPART = A.CODPART \r"
           "  LEFT  JOIN NPARTCODFISC F ON F.CODPART = A.CODPART and F.Principal = 1\r"
           "  LEFT  JOIN NLOCALIT L ON L.CODLOCALIT = COALESCE(A.CODLOCALIT, 0) \r"
           "  LEFT  JOIN NJUDET J ON J.CODJUDET = COALESCE(L.CODJUDET, 0)\r"
           "  LEFT  JOIN NTARI T ON T.CODTARA = COALESCE(L.CODTARA, 0)\r"
           "WHERE A.CodPart = " +
           QString::number(codReprezentant) + " AND " +
           SqlBitAnd(QStringLiteral("A.SEDIUSOCIAL"), QStringLiteral("4")) + " = 4";
}

QString PadPostalCode(const QString& code) {
    return code.isEmpty() || code.size() >= 6 ? code : code.rightJustified(6, QLatin1Char('0'));
}

QString TownWithSector(const QString& town, const QString& sector) {
    if (!sector.isEmpty() && town.trimmed().toUpper() == QLatin1String("BUCURESTI"))
        return "BUCURESTI SECTOR " + sector;
    return town;
}

}  // namespace CompanyIdentity

namespace {

QString Text(TQormDBSQLTable& query, const char* field) {
    return query.IsEmpty() ? QString() : query.FieldByName(QLatin1String(field)).AsString();
}

qint64 Number(TQormDBSQLTable& query, const char* field) {
    return query.IsEmpty() ? 0 : query.FieldByName(QLatin1String(field)).AsLargeInt();
}

}  // namespace

void TQormSQLConnection::GetDateSkema() {
    if (admin_.toUpper() == QLatin1String("QORMADMIN") || SkipGetDateSkema) return;
    TQormDBSQLTable q;
    q.SetSQLConnection(this);
    q.SetSQL(CompanyIdentity::SkemaQuery(admin_));
    q.Open();

    const QString codPostal = CompanyIdentity::PadPostalCode(Text(q, "CODPOSTAL"));
    const QString suffix = codPostal.isEmpty() ? QString() : " CP." + codPostal;
    const qint64 codFirma = Number(q, "CODFIRMA");
    const bool keep = AppConnection == this && codFirma == VS.g_FirmaCurenta &&
                      !VS.g_sUser.isEmpty() && VS.g_sUser != QLatin1String("?");
    if (!keep) {
        VS.Old_g_Subunitate = 0;
        VS.Old_g_FirmaCurenta = 0;
        VS.g_Subunitate = 1;
        VS.g_sUser = QStringLiteral("?");
    }
    VS.g_FirmaCurenta = codFirma;
    VS.g_DenFirmaPresc = Text(q, "SKEMAFIRMA");
    VS.SysNumeFirma = Text(q, "DENFIRMA");
    VS.SysCodFiscal = Text(q, "CODFISCAL");
    VS.SysNrRegCom = Text(q, "NRREGCOM");
    VS.SysAdresa = Text(q, "ADRESA") + suffix;
    VS.SysTara = Text(q, "SIMBAUTO");
    VS.SysOras = Text(q, "ORAS");
    VS.SysJudet = Text(q, "JUDET");
    VS.SysIDFirma = Text(q, "IDFIRMA");
    VS.SysAdmin = Text(q, "ADMINISTRATOR");
    VS.SysAdresaEmail = Text(q, "EMAIL");
    VS.SysCodPostal = codPostal;
    VS.SysCapitalSocial =
        q.IsEmpty() || q.FieldByName(QStringLiteral("CAPITALS")).IsNull()
            ? QString()
            : rtl::FormatFloat(QStringLiteral("#,##0.##"),
                               q.FieldByName(QStringLiteral("CAPITALS")).AsFloat());
    VS.SysTelefon1 = Text(q, "TELEFON1");
    VS.SysTelefon2 = Text(q, "TELEFON2");
    VS.SysFax = Text(q, "FAX");
    VS.SysUserMail.clear();
    VS.SysAdresaWeb = Text(q, "ADRESAWEB");
    if (VS.SysTara.isEmpty()) VS.SysTara = QStringLiteral("RO");
    VS.SysOras = CompanyIdentity::TownWithSector(VS.SysOras, Text(q, "SECTOR"));
    VS.SysTipReprezentant = Number(q, "TIPREPREZENTANT");
    VS.SysCodReprezentant = Number(q, "CODREPREZENTANT");
    VS.SysContBanca = VS.SysBanca = VS.SysDenBanca = QStringLiteral("?");
    for (QString* text :
         {&VS.SysContBanca2, &VS.SysBanca2, &VS.SysDenBanca2, &VS.SysContBanca3, &VS.SysDenBanca3,
          &VS.SysBanca3, &VS.SysBancaTrez, &VS.SysDenBancaTrez, &VS.SysContBancaTrez})
        text->clear();
}

void TQormSQLConnection::GetDateSubunitH(qint64 subunit, bool holding, bool mesajCF) {
    if (subunit <= 1 || subunit == VS.Old_g_Subunitate) return;
    TQormDBSQLTable q;
    q.SetSQLConnection(this);
    q.SetSQL(CompanyIdentity::SubunitQuery(subunit));
    q.Open();
    VS.Old_g_Subunitate = subunit;
    VS.SysNumeFirmaH = Text(q, "DENFIRMA");
    VS.SysSubNumePrescH = Text(q, "SUBNUMEPRESC");
    VS.SysAdresaEmailH = Text(q, "EMAIL");
    VS.SysCodFiscalH = Text(q, "CODFISCAL");
    VS.SysNrRegComH = Text(q, "NRREGCOM");
    VS.SysGLNH = Text(q, "GLN");
    VS.SysAdresaH = Text(q, "ADRESA");
    VS.SysOrasH = Text(q, "ORAS");
    VS.SysTaraH = Text(q, "SIMBAUTO");
    VS.SysJudetH = Text(q, "JUDET");
    VS.SysTelefon1H = Text(q, "TELEFON1");
    VS.SysContBancaH = Text(q, "NRCONT");
    VS.SysContBancaHTrez = Text(q, "NRCONTTREZ");
    VS.SysDenBancaH = Text(q, "DENBANCA");
    VS.SysCodSwiftH = Text(q, "CODSWIFT");
    VS.SysSTATCOMUNITARH = Number(q, "STATCOMUNITAR") == 1;
    VS.SysDenBancaHTrez = Text(q, "DENTREZ");
    VS.SysCodSwiftHTrez = Text(q, "CODSWIFTTREZ");
    VS.SysSubunitEFact = Number(q, "EFACT") == 1;
    if (VS.SysTaraH.isEmpty()) VS.SysTaraH = QStringLiteral("RO");
    VS.SysOrasH = CompanyIdentity::TownWithSector(VS.SysOrasH, Text(q, "SECTOR"));
    if (holding && mesajCF)
        ui::MultiLangMsgDlg(
            "Nume firma:  " + VS.SysNumeFirmaH + "#" +
                "_______________________________________________###" + "Cod fiscal:  " +
                VS.SysCodFiscalH + "###" + "Nr. registrul comertului:  " + VS.SysNrRegComH + "##" +
                "Adresa:  " + VS.SysAdresaH + "  " + VS.SysOrasH + "  " + VS.SysJudetH + "  " +
                VS.SysTaraH + "####(" + VS.g_DenFirmaPresc + ")",
            QStringLiteral("HOLDING - Date firma curenta:"), ui::DialogKind::Information,
            ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
}

void ReadDateReprezentant(TQormSQLConnection* connection) {
    TQormSQLConnection* c = connection ? connection : AppConnection.load();
    if (!c) return;
    TVariabileSesiune& vs = c->VS;
    if (vs.SysTipReprezentant != 0 || vs.SysCodReprezentant == 0 || !vs.Reprez_Virgin) return;
    TQormDBSQLTable q;
    q.SetSQLConnection(c);
    q.SetSQL(CompanyIdentity::ReprezentantQuery(vs.SysCodReprezentant));
    q.Open();
    vs.Reprez_NumeFirma = Text(q, "DEN_PART");
    vs.Reprez_eMail = Text(q, "EMAIL");
    vs.Reprez_CodFiscal = Text(q, "CODFISCAL");
    vs.Reprez_RegCom = Text(q, "REGCOM");
    vs.Reprez_SIRUTA = Text(q, "SIRUTA");
    vs.Reprez_Adresa = Text(q, "ADRESA");
    vs.Reprez_DEN_LOCALIT = Text(q, "DEN_LOCALIT");
    vs.Reprez_Den_Judet = Text(q, "SIMBAUTO");
    vs.Reprez_Den_Tara = Text(q, "SIMBAUTOTARA");
    vs.Reprez_CodPostal = Text(q, "CODPOSTAL");
}

}  // namespace qox::db
