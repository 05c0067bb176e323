#include "framework/tools/queries/ArhivaRarazi.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/QoLogClass.h"
#include "framework/session/Utilitare.h"
#include "framework/tools/queries/PrimulRand.h"
#include "framework/tools/worktables/Mesaje.h"
#include "framework/tools/worktables/Progres.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <memory>
#include <zip.h>

namespace qox::tools {
namespace {

TOpenFileDlg& Dialog() {
    static TOpenFileDlg dialog;
    return dialog;
}

struct FisierArhiva {
    const char* tip;
    const char* tabela;
    const char* fisier;
};
constexpr FisierArhiva Fisiere[] = {
    {"CONSTANTE", "TMP_CATEGCONST", "CATEGCONST.XML"},
    {"CONSTANTE", "TMP_CONST1", "CONST1.XML"},
    {"CONSTANTE", "TMP_CONSTLUNA", "CONSTLUNA.XML"},
    {"CONSTANTE", "TMP_CONSTVALPOS", "CONSTVALPOS.XML"},
    {"CONSTANTE", "TMP_CONSTVAL", "CONSTVAL.XML"},
    {"ALERTE", "TMP_ALERTE_DEF", "ALERTE_DEF.XML"},
    {"PROCEDURI", "TMP_PROC_ACT_DEF", "PROC_ACT_DEF.XML"},
};

const QString Info = QStringLiteral("___Info___.dat");
const QString ArhivaInvalida = QStringLiteral("Arhiva nu este valida !!! Nu pot detecta versiunea");

struct InchideZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, InchideZip>;

// A member's path inside the work folder: relative, without "..", "\" or a drive; empty when
// the name would leave the folder.
QString CaleMembru(const char* nume) {
    const QString n = QString::fromUtf8(nume);
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) ||
        n.contains(QLatin1Char(':')))
        return {};
    for (const QString& parte : n.split(QLatin1Char('/')))
        if (parte == QLatin1String("..")) return {};
    return n;
}

// Writes member `index` under `folder`; false when it cannot be read or written.
bool ExtrageMembru(zip_t* z, zip_uint64_t index, const QString& folder, const QString& cale) {
    const QString tinta = folder + cale;
    if (cale.endsWith(QLatin1Char('/'))) return QDir().mkpath(tinta);
    QDir().mkpath(QFileInfo(tinta).absolutePath());
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(z, index, 0), zip_fclose);
    QFile out(tinta);
    if (!f || !out.open(QIODevice::WriteOnly)) return false;
    char buffer[65536];
    zip_int64_t n;
    while ((n = zip_fread(f.get(), buffer, sizeof buffer)) > 0)
        if (out.write(buffer, n) != n) return false;
    return n == 0;
}

// Every member's path, or false (with the offending name) when one would leave the folder.
bool CaiSigure(zip_t* z, QString& gresit) {
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nume = zip_get_name(z, zip_uint64_t(i), 0);
        if (CaleMembru(nume ? nume : "").isEmpty()) {
            gresit = QString::fromUtf8(nume ? nume : "");
            return false;
        }
    }
    return true;
}

}  // namespace

void SetOpenFileDlg(TOpenFileDlg dialog) { Dialog() = std::move(dialog); }

bool OpenFileDlg(const QString& filter, QString& fileName) {
    return Dialog() ? Dialog()(filter, fileName) : true;
}

bool ExistaIncarcaXML() {
    db::TQormSQLConnection& c = *GetConnectionOrDefault(nullptr);
    const QString sql =
        db::IsPostgreSQL
            ? "SELECT p.proname FROM pg_proc p WHERE p.pronamespace = (SELECT oid FROM "
              "pg_namespace WHERE nspname = :SCHEMA) AND p.prokind = 'f' AND p.proname = "
              "'incarca_xml'"
            : QStringLiteral("SELECT OBJECT_NAME FROM ALL_OBJECTS WHERE OWNER = :SCHEMA AND "
                             "OBJECT_NAME = 'INCARCA_XML' AND OBJECT_TYPE = 'PROCEDURE'");
    const QString schema = db::IsPostgreSQL ? c.Admin().toLower() : c.Admin().toUpper();
    Prima p(sql, &c, {{QStringLiteral("SCHEMA"), schema}});
    return p.Gasit();
}

double CitesteVersiuneArhiva(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    while (!f.atEnd()) {
        const QString linie = QString::fromLocal8Bit(f.readLine()).trimmed();
        if (linie.left(10) == QLatin1String("VERSIUNE: ")) {
            double v = -1;
            return rtl::TryStrToFloat(linie.mid(10).trimmed(), v) ? v : -1;
        }
    }
    return -1;
}

void IncarcaFisierXML(const QString& fileName, const QString& tabela, bool& lipsa) {
    if (lipsa) return;
    QFile f(fileName);
    if (!f.exists()) {
        lipsa = true;
        return;
    }
    if (!f.open(QIODevice::ReadOnly)) throw Error("Nu pot citi fisierul " + fileName);
    const QByteArray octeti = f.readAll();
    const auto bom = QStringConverter::encodingForData(octeti);
    QStringDecoder decoder(bom.value_or(QStringConverter::System));
    const QString text = decoder(octeti);
    PackageCall call(QStringLiteral("INCARCA_XML"), nullptr, PackageCall::Procedure);
    call.Text(0, tabela).Text(1, text).Exec();
}

bool IncarcaArhivaRarazi(const QString& tip) {
    const QString program = QDir(rtl::ProgramFolder()).absolutePath() + QLatin1Char('/');
    const QString numeArhiva = db::IsPostgreSQL ? QStringLiteral("PGRarazi.zip") : QStringLiteral("Rarazi.zip");
    QString arhiva = program + numeArhiva;
    const QString masca = QString(numeArhiva).replace(QLatin1Char('.'), QLatin1String("*."));
    const QString lucru = program + QStringLiteral("Manevra/");

    if (!ExistaIncarcaXML()) {
        MesajEroare(QStringLiteral("Nu gasesc procedura INCARCA_XML! Este necesara o verificare de structuri!"));
        return false;
    }
    if (!OpenFileDlg("RARAZI  |" + masca, arhiva)) return false;
    if (!QFileInfo::exists(arhiva)) {
        MesajEroare(QStringLiteral("Nu gasesc arhiva cu firma rarazi !"));
        return false;
    }
    session::DeleteDirTree(lucru);
    if (QFileInfo::exists(lucru)) {
        MesajEroare("Nu am putut sterge directorul '" + lucru + "'!");
        return false;
    }
    {
        int eroare = 0;
        Zip z(zip_open(QFile::encodeName(arhiva).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &eroare));
        if (!z) {
            MesajEroare(QStringLiteral("Nu pot dezarhiva baza de date rarazi "));
            return false;
        }
        QString gresit;
        if (!CaiSigure(z.get(), gresit)) {
            MesajEroare("Arhiva nu este valida !!! Fisierul " + gresit +
                        " iese din directorul de lucru");
            return false;
        }
        QDir().mkpath(lucru);
        const zip_int64_t info = zip_name_locate(z.get(), Info.toUtf8().constData(), 0);
        if (info < 0 || !ExtrageMembru(z.get(), zip_uint64_t(info), lucru, Info) ||
            !QFileInfo::exists(lucru + Info)) {
            session::DeleteDirTree(lucru);
            MesajEroare(ArhivaInvalida);
            return false;
        }
        const double versiune = CitesteVersiuneArhiva(lucru + Info);
        if (versiune <= 0) {
            session::DeleteDirTree(lucru);
            MesajEroare(ArhivaInvalida);
            return false;
        }
        double program = 0;
        rtl::TryStrToFloat(session::VersiuneProgram, program);
        if (rtl::FormatFloat(QStringLiteral("0.000"), program) !=
            rtl::FormatFloat(QStringLiteral("0.000"), versiune)) {
            session::DeleteDirTree(lucru);
            MesajAvertizare(QStringLiteral("Versiunea executabilului nu coincide cu cea arhivei "
                                           "RARAZI.ZIP ! # Nu pot actualiza constantele !"));
            return false;
        }
        const zip_int64_t n = zip_get_num_entries(z.get(), 0);
        for (zip_int64_t i = 0; i < n; ++i)
            if (!ExtrageMembru(z.get(), zip_uint64_t(i), lucru,
                               CaleMembru(zip_get_name(z.get(), zip_uint64_t(i), 0)))) {
                session::DeleteDirTree(lucru);
                MesajEroare(QStringLiteral("Nu pot dezarhiva baza de date rarazi "));
                return false;
            }
    }
    bool lipsa = false;
    struct Curata {
        QString folder;
        ~Curata() { session::DeleteDirTree(folder); }
    } curata{lucru};
    ProgresScop progres(QStringLiteral("Incarcare arhiva RARAZI"), tip, 0, std::size(Fisiere));
    for (const FisierArhiva& f : Fisiere) {
        if (lipsa) break;
        if (tip != QLatin1String(f.tip)) continue;
        progres.Pas(QLatin1String(f.fisier));
        IncarcaFisierXML(lucru + "Date/" + QLatin1String(f.fisier), QLatin1String(f.tabela), lipsa);
    }
    if (lipsa) {
        MesajEroare(QStringLiteral("Nu gasesc fisierele necesare"));
        return false;
    }
    return true;
}

}  // namespace qox::tools
