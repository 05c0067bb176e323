#include "framework/tools/StockInfo.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/Drepturi.h"
#include "framework/session/KConst.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/NameLookups.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/SessionSetters.h"
#include "framework/tools/StockInfoState.h"
#include "framework/tools/TableReaders.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

const QColor Alb(0xFF, 0xFF, 0xFF);
const QColor Rosu(0xFF, 0x00, 0x00);
const QColor Bleumarin(0x00, 0x00, 0x80);
const QColor Negru(0x00, 0x00, 0x00);

// Restores the interactive flag on the way out.
struct FaraInteractiv {
    FaraInteractiv() : saved(ModInteractiv) { ModInteractiv = false; }
    ~FaraInteractiv() { ModInteractiv = saved; }
    bool saved;
};

}  // namespace

ContextInfoStoc& ContextInformatiiStoc() {
    static ContextInfoStoc context;
    return context;
}

QString GetSimbolMoneda(qint64 codMoneda) {
    if (codMoneda == -1) return QStringLiteral("lei");
    PackageCall call(QStringLiteral("PKG_MONEDE.GET_SIMBOL_MONEDA"));
    call.Code(1, codMoneda).Exec();
    return call.Str();
}

QString PadLeftStr(const QString& text, int length, QChar character) {
    return text.size() >= length ? text : text.rightJustified(length, character);
}

InfoStoc::InfoStoc(const ArgumenteInfoStoc& argumente, StyledText& text, session::TKConst& kconst)
    : a_(argumente), text_(text), k_(kconst) {}

bool InfoStoc::Constanta(const char* simbol) const {
    return k_.AsInteger(QLatin1String(simbol)) == 1;
}

QString InfoStoc::Cantitate(const char* format, double value) const {
    return rtl::FormatFloat(QLatin1String(format), value);
}

// Header lines: white (red when highlighted), bold, size 8, not indented.
void InfoStoc::Header(const QString& line, bool rosu) {
    StyledLine style;
    style.color = rosu ? Rosu : Alb;
    style.bold = true;
    text_.Add(line, style);
}

// Detail lines: navy, bold, indented 10; the cumulated line of the other sub-units is written
// as a header.
void InfoStoc::Detail(const QString& line) {
    if (a_.AlteSubunitati && line.toUpper().contains(QLatin1String("CUMULAT PE SUBUNITATI\t"))) {
        Header(line, false);
        return;
    }
    StyledLine style;
    style.color = Bleumarin;
    style.bold = true;
    style.indent = 10;
    text_.Add(line, style);
}

void InfoStoc::ScrieSectiune(bool rosu) {
    for (int i = 0; i < linii_.size(); ++i) {
        if (i == 0)
            Header(linii_[i], rosu);
        else
            Detail(linii_[i]);
    }
}

QString InfoStoc::ClauzaDedicate(bool cuCR) const {
    if (!gestDed_) return {};
    return QStringLiteral(" AND EXISTS (SELECT  CODGEST FROM TMP_GESTDEDICATE WHERE CODGEST = "
                          "G.CODGEST)") +
           (cuCR ? QStringLiteral("\r") : QString());
}

QString InfoStoc::ClauzaSubunitate() const {
    return subunitate_ >= 2 ? " AND G.CODSUBUNIT = " + QString::number(subunitate_) : QString();
}

QString InfoStoc::ClauzaGestiune() const {
    if (a_.DoarGestiunea != 0) return " AND G.CODGEST = " + QString::number(a_.DoarGestiunea);
    if (!doarGest_.isEmpty()) return " AND G.CODGEST IN (" + doarGest_ + ") ";
    return {};
}

QString InfoStoc::ClauzaCont(const QString& alias) const {
    return a_.DoarContul != 0
               ? " AND " + alias + ".CODIOART = " + QString::number(a_.DoarContul)
               : QString();
}

QString InfoStoc::DataReferinta() const {
    return " To_Date('" + refDate_.toString(QStringLiteral("dd.MM.yyyy")) + "', 'DD.MM.YYYY') ";
}

// The accounting type's month row of the work month.
QString InfoStoc::JoinLuna(const QString& alias, const QString& codioart) const {
    return alias + ".CODIOART = " + codioart + " AND " + QString::number(luna_) + " BETWEEN " +
           alias + ".ALSTART AND " + alias + ".ALSTOP";
}

double InfoStoc::Suma(const QString& sql) {
    db::TQormDBSQLTable q;
    OpenQuery(q, sql);
    return q.RecordCount() > 0 ? q.Fields(0).AsFloat() : 0;
}

void InfoStoc::Echivalenta(QString& denEkiv, double& paritateEkiv) {
    ContextInfoStoc& context = ContextInformatiiStoc();
    qint64 echivalent = a_.ObiectEkiv;
    if (context.EchivalentArticole)
        echivalent = context.EchivalentArticole();
    else if (context.EchivalentProiect)
        echivalent = context.EchivalentProiect();
    if (echivalent == 0) return;
    denEkiv.clear();
    paritateEkiv = 1;
    double paritate = -1, paritateE = -1, v2 = 0;
    QString umObiect, denObiect, umE, denE;
    const bool areObiect = GetInfoParitati(a_.CodObiect, paritate, v2, umObiect, denObiect);
    const bool areEchivalent = GetInfoParitati(echivalent, paritateE, v2, umE, denE);
    if (areObiect && areEchivalent && paritateE != 0) {
        const double raport = paritate / paritateE;
        denEkiv = QStringLiteral("ECHIVALENTA:") + " 1 " + denE + " " + umE + " <=> " +
                  Cantitate("#,##0.####", raport) + " " + denObiect + " " + umObiect;
        paritateEkiv = raport;
        StyledLine style;
        style.color = Negru;
        style.bold = true;
        style.underline = true;
        style.indent = 10;
        style.bullet = true;
        text_.Add(denEkiv, style);
        return;
    }
    if (context.ReseteazaEchivalentArticole) context.ReseteazaEchivalentArticole();
    if (context.ReseteazaEchivalentProiect) context.ReseteazaEchivalentProiect();
}

void InfoStoc::Scrie(QString& denEkiv, double& paritateEkiv) {
    // 1. The caller's filter is remembered per user and company; errors are ignored.
    const QString sectiune = db::GetVS_sUser();
    const QString firma = QString::number(db::GetVS_FirmaCurenta());
    try {
        rtl::IniWriteString(sectiune, "GestInfoStoc_" + firma,
                            a_.DoarGestiunea != 0 ? GetDenGest(a_.DoarGestiunea, &k_) : QString(),
                            QStringLiteral("Defaults.Ini"));
        if (a_.DoarContul != 0)
            rtl::IniWriteString(sectiune, "ContInfoStoc_" + firma,
                                GetDenIoArt(a_.DoarContul, &k_), QStringLiteral("Defaults.Ini"));
    } catch (const std::exception&) {
    }

    // 2. Settings, parity, dates and clauses.
    pretAchiz_ = int(k_.AsInteger(QStringLiteral("InfoStocPretAchiz")));
    pretAchizArata_ = (pretAchiz_ == 1 || pretAchiz_ == 3) &&
                      session::AreDreptAcces(QStringLiteral("BLIND"), QStringLiteral("@"), 1);
    pretInreg_ = Constanta("InfoStocPretInreg");
    tg_ = Constanta("InfoStocTG");
    peLocatii_ = Constanta("InfoStocPeLocatii");
    dataAchiz_ = Constanta("InfoStocDataAchiz");
    rezervatPeGest_ = Constanta("RezervatPeGest");
    peSerii_ = Constanta("InfoStocPeSerii");
    previzionat_ = int(k_.AsInteger(QStringLiteral("PrevizionatLaData")));
    gestDed_ = Constanta("InfoStocGestDed");
    neoperat_ = Constanta("InfoStocNeoperat");
    pretImp_ = k_.AsInteger(QStringLiteral("InfoStocPretImp")) != 2;
    promo_ = Constanta("InfoStocPromo");
    promise_ = Constanta("InfoStocPromise");
    dataAchizSub_ = Constanta("InfoStocDataAchizSub");
    subDed_ = Constanta("InfoStocSubDed");
    monedaSitV_ = k_.AsInteger(QStringLiteral("MonedaSitV"));
    // The warehouse list is written into the queries: warehouse codes only.
    // Read quietly: an empty list, its usual value, is no missing setting.
    const QString lista = k_.AsString(QStringLiteral("InfoStocDoarGest"), true).trimmed();
    if (!lista.isEmpty()) {
        QStringList coduri;
        for (const QString& piece : lista.split(QLatin1Char(','))) {
            qint64 cod = 0;
            if (!rtl::TryStrToInt64(piece.trimmed(), cod))
                throw Error("Constanta InfoStocDoarGest trebuie sa fie o lista de coduri de "
                            "gestiuni: " + lista);
            coduri << QString::number(cod);
        }
        doarGest_ = coduri.join(QLatin1Char(','));
    }
    paritate_ = a_.DenUMSec.isEmpty() || a_.Paritate == 0 ? 1 : a_.Paritate;
    refDate_ = previzionat_ == 2 ? QDate(9999, 12, 31) : a_.RefDate;
    subunitate_ = db::GetVS_Subunitate();
    luna_ = LunaDeLucru().Index();
    unitate_ = a_.DenUMSec;

    // 3. to 12. The sections.
    text_.Clear();
    text_.tabStop = 100;
    Echivalenta(denEkiv, paritateEkiv);
    CantitatiEmulare();
    SectiuneStoc();
    if (neoperat_) SectiuneNeoperat();
    SectiuneRezervari();
    if (rezervatTotal_ != 0) LinieDisponibil();
    if (a_.DetaliuPrevizionat) SectiunePrevizionat();
    if (a_.AlteSubunitati && subunitate_ != 1) SectiuneAlteSubunitati();
    if (!liniiEmulare_.isEmpty()) SectiuneEmulare();

    // 13. Description and mass, read directly whatever the interactive mode.
    QString descriere, masa;
    {
        FaraInteractiv direct;
        descriere = GetStrFromTable(a_.CodObiect, QStringLiteral("CodObiect"),
                                    QStringLiteral("Obs"), QStringLiteral("NARTOBJ"));
        masa = GetStrFromTable(a_.CodObiect, QStringLiteral("CodObiect"),
                               QStringLiteral("Masa"), QStringLiteral("NARTOBJ"));
    }
    if (!descriere.isEmpty())
        Header("Descriere : " + QString(descriere).replace(QLatin1String("\r\n"), QLatin1String(" ")),
               false);
    if (!masa.isEmpty()) Header("Masa : " + masa + " kg", false);
}

void ShowInfoStocArticol(const ArgumenteInfoStoc& argumente, StyledText& infoText,
                         QString& denEkiv, double& paritateEkiv, session::TKConst* kconst) {
    InfoStoc(argumente, infoText, session::GetKConst(kconst)).Scrie(denEkiv, paritateEkiv);
}

}  // namespace qox::tools
