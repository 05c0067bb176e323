#include "framework/session/TabeleComune.h"

#include "framework/db/VariabileSesiune.h"
#include "framework/session/MarkerFiles.h"
#include "framework/session/QoLogClass.h"
#include "framework/session/RegionalSettings.h"
#include "framework/session/SesiuneMain.h"
#include "framework/session/SessionTools.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QTextStream>
#include <cmath>

namespace qox::session {

const std::array<const char*, 12> OperatiiMijloaceFixe = {
    "Intrare in firma", "Transfer intre gestiuni", "Modificare de pret", "Casare", "Vanzare",
    "Reevaluare - valoare MF", "Reevaluare - amortizare prec", "Marire de stoc",
    "Modificare gestiune", "Modificare centru de cost", "Modificare tip contabil",
    "Punere in functiune"};

const std::array<const char*, 18> ModeleCaseEuro = {
    "Euro 2000 M Alpha.......2400 PLUs", "Euro 2000 T Alpha........2400 PLUs",
    "Euro 1000 M Alpha.......1000 PLUs", "Euro 1000 T Alpha........1000 PLUs",
    "Euro 2000 M Alpha.......10000 PLUs", "Euro 2000 T Alpha....... 10000 PLUs",
    "Euro 2000 TE Alpha.......2400 PLUs", "Euro 2000 TE.................6000 PLUs",
    "................. nealocat ......................", "Euro 2500 T...................9000 PLUs",
    "Euro 500 ..................... 2100 PLUs", "Euro 500 .....................10000 PLUs",
    "....................................", "Euro 500 TX Handy ......1800 PLUs",
    "Euro 500 TX Handy ......10000 PLUs", "Euro 2100  --  catre driver pleaca 23",
    "Euro 100T  -- catre driver pleaca 26", "Euro 200TX -- catre driver pleaca 30"};

const std::vector<std::pair<QString, QStringList>>& ListaModuriPlata() {
    static const std::vector<std::pair<QString, QStringList>> lista = [] {
        QStringList sapel = {"Cash", "CEC", "CarteCredit", "BonValoric"};
        for (int i = 1; i <= 10; ++i) sapel.append(QStringLiteral("Mod plata %1").arg(i, 2, 10, QLatin1Char('0')));
        const QStringList tremol = {"Cash", "Card", "Tichete", "Bonuri", "Voucher",
                                    "Credit", "Moderne", "Alte forme", "Euro"};
        return std::vector<std::pair<QString, QStringList>>{
            {"Nedefinita", {"Cash", "CEC", "Card", "Bon Valoric"}},
            {"Sapel", sapel},
            {"Optima", {"Cash", "CEC", "Card1", "Card2", "Card3"}},
            {"Optimus", {"Cash", "CEC", "Card", "Credit"}},
            {"Datecs", {"Cash", "CEC", "Card", "Tichete"}},
            {"EURO", {"Cash", "CEC", "CreditCard"}},
            {"Optima715", {"Cash", "CEC", "Card1", "Card2", "Card3"}},
            {"RomPos2000", {"Cash", "Credit", "CEC", "CarteCredit"}},
            {"Optima38T", {"Cash", "CEC", "Card1", "Card2", "Card3"}},
            {"Activa", {"Cash", "ActivaPY1", "ActivaPY2", "ActivaPY3"}},
            {"PosuriAnzi", {"Cash"}},
            {"Aclas", {"Cash", "BonMasa", "Card"}},
            {"Partner", {"Cash", "Cec", "Credit"}},
            {"XKube", {"Cash", "Cec", "CreditCard", "TicheteMasa", "BonValoric", "DebitCard", "TicheteCadou"}},
            {"DatecsPos", {"Cash", "CarteCredit", "CarteDebit", "Cec", "Tichete"}},
            {"Optima1020", {"Cash", "Mod1", "Mod2", "Mod3", "Mod4", "Mod5"}},
            {"Incotex", {"Cash", "Card", "CEC"}},
            {"Partner600", {"Cash", "Card", "Tichet"}},
            {"SuccesM", {"Cash", "CEC", "Card", "Tichet", "Voucher", "BonValoric", "Credit", "MetodeModerne", "CardAN", "AlteMetode1", "AlteMetode2"}},
            {"Eltrade", {"Cash", "CEC", "Card", "Tichet"}},
            {"DatecsJurnalElectronic", {"Cash", "Card", "Credit", "TicheteMasa", "TicheteValorice", "Voucher", "PlatiModerne", "AvansNumerar", "AlteMetode"}},
            {"CustomBigPLUS", {"Cash", "Card", "Credit", "TicheteMasa", "TicheteValorice", "Voucher", "Plata moderna", "Alte modalitati1", "Alte modalitati2"}},
            {"PosANZIJE", {"Cash", "Card", "Credit", "TicheteMasa", "TicheteValorice", "Voucher", "Metode moderne", "AlteMetode"}},
            {"KubeJE", {"Cash", "Card", "TicheteMasa", "TicheteValorice", "Voucher", "Credit", "Metode noi", "Alte forme"}},
            {"TremolPrint", tremol},
            {"ServerTremol", tremol},
            {"PosVisualStore", {"Cash"}},
            {"CashAndCarry", {"Cash", "CEC", "Card", "Credit", "Voucher"}},
        };
    }();
    return lista;
}

QStringList ModuriPlata(const QString& key) {
    for (const auto& [k, modes] : ListaModuriPlata())
        if (k == key) return modes;
    return {};
}

bool AlegeCasaMarcat(TTipCasaEmul& kind) {
    static const std::pair<const char*, TTipCasaEmul> items[] = {
        {"Euro", TTipCasaEmul::emEURO},
        {"Sapel", TTipCasaEmul::emSapel},
        {"Datecs", TTipCasaEmul::emDatecs},
        {"Activa", TTipCasaEmul::emActiva},
        {"XKube", TTipCasaEmul::emXKube},
        {"Optima", TTipCasaEmul::emOptima},
        {"Optima 715", TTipCasaEmul::emOptima715},
        {"Optima1020", TTipCasaEmul::emOptima1020},
        {"SuccesM", TTipCasaEmul::emSuccesM},
        {"Datecs cu jurnal electronic", TTipCasaEmul::emDatecsDude},
        {"Custom", TTipCasaEmul::emCustom},
        {"Kube cu jurnal electronic", TTipCasaEmul::emKubeJE},
        {"ServerTremol", TTipCasaEmul::emServerTremol}};
    const QString path = rtl::ProgramFilePath(QStringLiteral("Defaults.Ini"));
    rtl::IniFile ini(path);
    const QString section = db::GetVS_sUser();
    int selected = ini.ReadInteger(section, QStringLiteral("TipCasaM"), 0);
    if (selected < 0 || selected >= int(std::size(items))) selected = 0;
    ui::ChoiceRequest request;
    request.caption = QStringLiteral("Alege tip casa de marcat");
    for (const auto& item : items) request.options.append(QLatin1String(item.first));
    request.offered = selected;
    const int chosen = ui::CurrentUserInterface()->Choose(request);
    if (chosen < 0 || chosen >= int(std::size(items))) return false;
    ini.WriteInteger(section, QStringLiteral("TipCasaM"), chosen);
    ini.UpdateFile();
    kind = items[chosen].second;
    return true;
}

QString ValidDateText(const QString& text) {
    QDate date;
    if (rtl::TryStrToDate(text, date)) return rtl::DateToStr(date);
    ui::MultiLangMsgDlg(QStringLiteral("Data este gresita! Verificati formatul ZZ.LL.AAAA !"), {},
                        ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
    return {};
}

QString VerificaSeparatori(const QString& thousand, const QString& decimal) {
    const QString start = QStringLiteral("Valori gresite pentru parametrii regional settings ! #");
    if (thousand == decimal) return start + "[DecimalSeparator=ThousandSeparator]";
    if (thousand != QLatin1String(".") && thousand != QLatin1String(","))
        return start + "ThousandSeparator poate fi doar .(punct) sau ,(virgula)";
    if (decimal != QLatin1String(".") && decimal != QLatin1String(","))
        return start + "DecimalSeparator poate fi doar .(punct) sau ,(virgula)";
    return {};
}

bool VerificaSetariRegionale() {
    if (MarkerFileExists(QStringLiteral("SkipRegional.dat"), false)) return true;
    const TRegionalSettings settings;
    const QString error =
        VerificaSeparatori(settings.SysThousandSeparator(), settings.SysDecimalSeparator());
    if (error.isEmpty()) return true;
    ui::MultiLangMsgDlg(error, {}, ui::DialogKind::Error, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
    return false;
}

QString AdresaModificariVersiune() {
    const rtl::IniFile ini(rtl::ProgramFilePath(QStringLiteral("DBParams.ini")));
    const QString portal = ini.ReadString(QStringLiteral("QOX"), QStringLiteral("PortalSuport"),
                                          QStringLiteral("https://suport.qox.ro"));
    return portal +
           "/its/apps/export/rectificari?&inclusiv_data_finalizarii=1&fara_domenii_nepopulate=1&"
           "ordonare_nr_vers=1&vers_start=26.000&vers_end=" +
           rtl::FormatFloat(QStringLiteral("0.###"), 26.112).replace(QLatin1Char(','), QLatin1Char('.')) +
           "&from_qox=1";
}

QString TextVersiuneProgram() {
    return QString(VersiuneProgram).replace(QLatin1Char(','), QLatin1Char('.')) + BuildProgram;
}

namespace {
FereastraModificari fereastraModificari;
}

void SetFereastraModificari(FereastraModificari window) {
    fereastraModificari = std::move(window);
}

void ArataModificariVersiune() {
    if (!fereastraModificari || MarkerFileExists(QStringLiteral("PUF.dat"), false)) return;
    fereastraModificari(TextVersiuneProgram(), AdresaModificariVersiune());
}

void PornesteCopiereAutomata(TFereastraSesiune& main) {
    try {
        CaleCopiereAutomata = rtl::ProgramFilePath(QStringLiteral("QoxCopy.exe"));
        if (QFile::exists(CaleCopiereAutomata)) {
            const QString text =
                QStringLiteral("Diferenta de versiune intre aplicatie si baza de date.#") +
                QString(40, QChar(0x203E)) +
                QStringLiteral("# Pornesc copierea automata a aplicatiei ?");
            if (EsteMaster) {
                CopiereAutomata =
                    ui::MultiLangMsgDlg(text, {}, ui::DialogKind::Confirmation,
                                        ui::TextAlignment::Center,
                                        ui::DialogButton::Yes | ui::DialogButton::No,
                                        ui::DialogButton::Yes) == ui::ModalResult::Yes;
            } else {
                ui::MultiLangMsgDlg(text, {}, ui::DialogKind::Information,
                                    ui::TextAlignment::Center, ui::DialogButton::Ok,
                                    ui::DialogButton::Ok);
                CopiereAutomata = true;
            }
            if (!CopiereAutomata) return;
        } else {
            ui::MultiLangMsgDlg(
                QStringLiteral("Nu gasesc program de copiere automata:##%1 !")
                    .arg(QString(CaleCopiereAutomata).replace(QStringLiteral("\\"),
                                                              QStringLiteral("\\\\"))),
                {}, ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                ui::DialogButton::Ok);
            if (EsteMaster) return;
        }
        main.CloseAllChildren();
        main.Inchide();
    } catch (...) {
    }
}

void SalveazaVersiuneQox(double versiune) {
    QFile file(rtl::ProgramFilePath(QStringLiteral("VersiuneQox.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    QTextStream(&file) << rtl::FormatFloat(QStringLiteral("0,000"), std::round(versiune * 1000))
                       << "\n";
}

CuloareCelula ColoreazaAtentie(bool on) {
    return on ? CuloareCelula{0x8585FC, 0x000000, true} : CuloareCelula{};
}

CuloareCelula ColoreazaUrgent(bool on) {
    return on ? CuloareCelula{0x0000FF, 0xFFFFFF, true} : CuloareCelula{};
}

CuloareCelula ColoreazaScadenta(const QDate& scadenta, const QDate& azi) {
    if (!scadenta.isValid()) return {};
    const qint64 zile = azi.daysTo(scadenta);
    if (zile <= 0) return {0x000000, 0xFFFFFF, true};
    static const quint32 culori[] = {0x0606E1, 0x4444F9, 0x4B4BFA, 0x6FA4FD,
                                     0x74E0FC, 0x97E9FD, 0xD6F5FE};
    const int m = int(std::min<qint64>(zile / 30, 6));
    return {culori[m], m < 4 ? 0xFFFFFFu : 0x000000u, true};
}

namespace {

TexteMacheta texteMacheta;

const char* const TabeleMachete[120] = {
    "?", "INTRARIF", "INTRARIAE", "INTRARICF", "INTRARIBON", "INTRARIDVI", "INTRARISUBUNIT",
    "NOTEPREDARE", "CMDFURN", "INTRARIFACTAE", "CONTRFURN", "EXPERTIZARI", "TRANSFER",
    "MODIFPRET", "DIMINUARISTOC", "MARIRISTOC", "MONETARE", "TARGETAGENTI", "CMDCLI", "IESIRIF",
    "IESIRIAE", "IESIRICF", "IESIRIV", "IESIRISUBUNIT", "BONCONSUM", "CONTRFURNL", "IESIRIFACTAE",
    "CONTRCLI", "COMPENSARI", "TREZCASA", "TREZBANCACURENT", "TREZBANCACURS", "?", "AVANSDECONT",
    "CONTRCLIA", "NC", "MIFIX", "mSal", "ProgFabr", "mConsVama", "mLivrari", "mReceptii",
    "mLivrariPachet", "CMDGEST", "CMDSUBUNIT", "REGBANCA", "REGPART", "REGPERS", "OFERTECLI",
    "OFERTEFURN", "OFERTECLI", "OFERTEFURN", "CHELTAVANS", "CMDARTCOMP", "SETTASK", "EXPORTMT103",
    "PROMOCLI", "AMBCUSTDELEG", "NOTECREDITCLI", "NOTECREDITFURN", "CMDDELASUBUNIT", "CERTIFLAIES",
    "LANSPROD", "RAPORTP", "VANZEMULARE", "TARGETCLIENTI", "CMDSTORNOFURN", "BCAR", "PF", "SERTAR",
    "CANTARIRI", "PRODNETERM", "POSTCALC", "DECONTARIPERIOD", "CASHFLOWOPER", "PROMOFURN",
    "DISTRIBCHCC", "COLETC", "COLETR", "CARNNOTEREST", "DIFPRETPROD", "TVAINCASARE", "OPORTUNITATI",
    "CAMPMKT", "NECESAR", "DETNECPROD", "COLETI", "CMDSTORNOCLI", "CMDSTORNOSUB", "FAZ",
    "ASIGMIFIX", "BUGETMIFIX", "CMDSERVAUTO", "ESTIMARIPROD", "RENTACAR", "IMPPROF", "PRECMD",
    "RECLAMATII", "TARGETFURN", "VOUCHER", "FISAMASPROD", "FactInAst", "AvizInAst", "DispLivr",
    "Trezor", "ORDONANTARE", "VENITAVANS", "DISPINC", "REGOSS", "CONTRCLIA", "STABNECESARPROD",
    "INVENTAR", "REGZIL", "SALAVANS", "SALCONCEDII", "SALPREMII", "ETRANSPMULTI", "SALPRIMESP",
    "SALLICHID", "SALNERID"};

}  // namespace

std::array<TMacheta, 120>& Machete() {
    static std::array<TMacheta, 120> machete = [] {
        std::array<TMacheta, 120> m;
        for (int i = 0; i < 120; ++i) m[size_t(i)].tabela = QLatin1String(TabeleMachete[i]);
        return m;
    }();
    return machete;
}

void SetTexteMacheta(TexteMacheta texts) { texteMacheta = std::move(texts); }

void IncarcaDescriereMachete() {
    if (!texteMacheta) return;
    for (int slot = 0; slot < 120; ++slot) {
        const QStringList lines = texteMacheta(slot);
        if (lines.isEmpty()) continue;
        TMacheta& m = Machete()[size_t(slot)];
        m.cod = QString::number(slot).left(3);
        m.prefix = lines.value(0).left(3);
        m.numePresc = lines.value(1).left(15);
        m.numeExt = lines.value(2).left(50);
    }
}

void ReincarcaMachete(db::TQormSQLConnection* connection) {
    IncarcaDescriereMachete();
    if (SessionTools().IncarcaTmpMachete) SessionTools().IncarcaTmpMachete(connection);
}

}  // namespace qox::session
