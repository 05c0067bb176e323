#include "framework/tools/ExtensionFields.h"

#include "framework/db/EditGlobals.h"
#include "framework/db/QormDBDetailTable.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/WorkTables.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"

namespace qox::tools {
namespace {

bool EsteBcd(const data::Field& f) {
    return f.DataType() == data::FieldType::Bcd || f.DataType() == data::FieldType::FMTBcd;
}

bool EsteText(const data::Field& f) {
    switch (f.DataType()) {
    case data::FieldType::String: case data::FieldType::WideString:
    case data::FieldType::FixedChar: case data::FieldType::Memo: case data::FieldType::WideMemo:
        return true;
    default:
        return false;
    }
}

// The walk of both routines; `obligatorii` adds the mandatory checks.
bool Completeaza(data::DataSet& extensie, data::DataSet& proprietar, data::DataSet& campuri,
                 data::DataSet& valori, QObject* parinte, data::DataSource* sursa,
                 QPoint pozitie, const QString& caption, bool obligatorii) {
    db::PostIfEditing(extensie);
    if (dynamic_cast<db::TQormDBDetailTable*>(&proprietar)) {
        const data::Field& cheie = proprietar.Fields(0);
        if (!extensie.Locate(cheie.FieldName(), cheie.Value())) {
            extensie.Append();
            extensie.FieldByName(cheie.FieldName()).SetValue(cheie.Value());
            extensie.Post();
        }
    }
    const FerestreCampuriCfg& ferestre = FerestreCampuriConfigurabile();
    const auto lipsa = [](const QString& eticheta) {
        ui::MultiLangMsgDlg(QStringLiteral("Nu ai introdus valoare pentru campul ## %1").arg(eticheta),
                            QString(), ui::DialogKind::Error, ui::TextAlignment::Center,
                            ui::DialogButton::Ok, ui::DialogButton::Ok);
        return false;
    };
    for (campuri.First(); !campuri.Eof(); campuri.Next()) {
        EnsureEditState(extensie);
        const QString eticheta = campuri.FieldByName(QStringLiteral("Caption")).AsString();
        const QString camp = campuri.FieldByName(QStringLiteral("NumeCamp")).AsString();
        const qint64 nomLink = campuri.FieldByName(QStringLiteral("NomLink")).AsLargeInt();
        const bool obligatoriu =
            obligatorii && campuri.FieldByName(QStringLiteral("Obligatoriu")).AsInteger() == 1;
        data::Field* f = extensie.FindField(camp);
        if (nomLink != 0) {
            if (ferestre.LookUp)
                ferestre.LookUp(sursa, int(nomLink), camp,
                                campuri.FieldByName(QStringLiteral("LookUpDisplay")).AsString());
            if (obligatoriu && f && f->AsLargeInt() == 0) return lipsa(eticheta);
            continue;
        }
        const std::optional<QStringList> predefinite = GetValoriCampCfg(valori, camp);
        if (f && EsteBcd(*f) && f->IsNull()) {
            EnsureEditState(extensie);
            f->SetAsInteger(0);
        }
        const int rezultat =
            ferestre.PanouDate
                ? ferestre.PanouDate(parinte, sursa, camp, eticheta, pozitie, QSize(100, 100),
                                     caption, predefinite ? &*predefinite : nullptr)
                : 0;
        const bool ok = rezultat == 1;
        if (ok) db::PostIfEditing(extensie);
        if (!obligatoriu) continue;
        if (!ok) return lipsa(eticheta);
        if (f && EsteBcd(*f) && f->AsLargeInt() == 0) return lipsa(eticheta);
        if (f && EsteText(*f) && f->AsString().trimmed().isEmpty()) return lipsa(eticheta);
    }
    return true;
}

}  // namespace

FerestreCampuriCfg& FerestreCampuriConfigurabile() {
    static FerestreCampuriCfg ferestre;
    return ferestre;
}

std::unique_ptr<db::TQormDBSQLTable> OpenCfgTableValori(const QString& numeTabela) {
    auto q = std::make_unique<db::TQormDBSQLTable>();
    QString nume = numeTabela.toUpper();
    nume.replace(QLatin1String("'"), QLatin1String("''"));
    OpenQuery(*q, QStringLiteral("SELECT UPPER(C1.NUMECAMP) AS NUMECAMP, C2.VALOARE\r"
                             "  FROM CFGTABLES C\r"
                             "  JOIN CFGTABLES1 C1 ON C1.CODCFGTABLE = C.CODCFGTABLE\r"
                             "  JOIN CFGTABLES2 C2 ON C2.CODCFGTABLE1 = C1.CODCFGTABLE1\r"
                             " WHERE UPPER(C.NUMETABELA) = '") +
                      nume + QStringLiteral("'\r ORDER BY C1.NUMECAMP"));
    return q;
}

std::optional<QStringList> GetValoriCampCfg(data::DataSet& valori, const QString& camp) {
    QString nume = camp.toUpper();
    nume.replace(QLatin1String("'"), QLatin1String("''"));
    valori.SetFilter(QStringLiteral("NUMECAMP = '") + nume + QLatin1Char('\''));
    valori.SetFiltered(true);
    valori.First();
    if (valori.Eof()) return std::nullopt;
    QStringList lista;
    for (; !valori.Eof(); valori.Next())
        lista << valori.FieldByName(QStringLiteral("Valoare")).AsString();
    return lista;
}

void CompleteazaCampuriLookUp(data::DataSet& extensie, data::DataSet& proprietar,
                              data::DataSet& campuri, data::DataSet& valori, QObject* parinte,
                              data::DataSource* sursa, QPoint pozitie, const QString& caption) {
    Completeaza(extensie, proprietar, campuri, valori, parinte, sursa, pozitie, caption, false);
}

bool CompleteazaCampuriObligatorii(data::DataSet& extensie, data::DataSet& proprietar,
                                   data::DataSet& campuri, data::DataSet& valori,
                                   QObject* parinte, data::DataSource* sursa, QPoint pozitie,
                                   const QString& caption) {
    return Completeaza(extensie, proprietar, campuri, valori, parinte, sursa, pozitie, caption,
                       true);
}

}  // namespace qox::tools
