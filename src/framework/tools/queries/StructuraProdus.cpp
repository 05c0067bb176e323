#include "framework/tools/queries/StructuraProdus.h"

#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

#include <QFile>
#include <QStringList>

namespace qox::tools {
namespace {

// The lines of a text file as a string list loads them: a final line break ends the last
// line, it does not open an empty one.
bool CitesteLinii(const QString& fileName, QStringList& linii) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString text = QString::fromLocal8Bit(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    linii = text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
    return true;
}

bool EstePozitia(const QString& linie, QChar separator, const char* pozitie) {
    const QString primul = linie.section(separator, 0, 0);
    return primul == QLatin1String(pozitie) ||
           primul == QLatin1Char('"') + QLatin1String(pozitie) + QLatin1Char('"');
}

}  // namespace

bool ImportStructuraProdus(const QString& fileName, QChar separator, QChar quote,
                           std::unique_ptr<data::MemTable>& table) {
    QStringList linii;
    if (!CitesteLinii(fileName, linii) || linii.isEmpty()) {
        MesajEroare(QStringLiteral("Nu am putut deschide fisierul ## sau fisier cu structura neconforma !"));
        return false;
    }
    try {
        table = std::make_unique<data::MemTable>();
        table->GetFieldDefs() = {{"Idx", data::FieldType::Bcd, 4, 18},
                                 {"Pozitie", data::FieldType::Bcd, 4, 18},
                                 {"Identificator", data::FieldType::String, 250},
                                 {"UM", data::FieldType::String, 50},
                                 {"Cant", data::FieldType::Bcd, 4, 18},
                                 {"Tip", data::FieldType::String, 5},
                                 {"CodProiectNod", data::FieldType::Bcd, 4, 18},
                                 {"CodParinte", data::FieldType::Bcd, 4, 18},
                                 {"TipMat", data::FieldType::Bcd, 4, 18},
                                 {"Gest", data::FieldType::String, 15}};
        table->CreateDataSet();

        // The lines before the product's and between it and the first part go.
        while (!linii.isEmpty() && !EstePozitia(linii.first(), separator, "0")) linii.removeFirst();
        if (linii.isEmpty()) throw Error(QStringLiteral("Lipseste linia produsului"));
        while (linii.size() > 1 && !EstePozitia(linii[1], separator, "1")) linii.removeAt(1);
        if (linii.size() < 2) throw Error(QStringLiteral("Lipseste prima linie a structurii"));
        for (QString& linie : linii) linie.remove(quote);

        for (const QString& linie : linii) {
            const QStringList campuri = linie.split(separator);
            QString pozitie = campuri[0];
            qsizetype cifra = 0;
            while (cifra < pozitie.size() && !pozitie[cifra].isDigit()) ++cifra;
            pozitie = pozitie.mid(cifra);  // a field without digits gives no number
            bool ok = false;
            const int p = pozitie.toInt(&ok);
            if (!ok) throw Error("Pozitie invalida: " + campuri[0]);
            const int idx = table->RecordCount();
            table->Append();
            table->FieldByName(QStringLiteral("Idx")).SetAsInteger(idx);
            table->FieldByName(QStringLiteral("Pozitie")).SetAsInteger(p);
            table->FieldByName(QStringLiteral("Identificator")).SetAsString(campuri.value(1));
            if (campuri.size() > 2) table->FieldByName(QStringLiteral("UM")).SetAsString(campuri[2]);
            if (campuri.size() > 3 && !campuri[3].isEmpty())
                table->FieldByName(QStringLiteral("Cant"))
                    .SetAsFloat(rtl::StrToFloat(QString(campuri[3]).replace(QLatin1Char('.'), QLatin1Char(','))));
            if (campuri.size() > 4) table->FieldByName(QStringLiteral("Tip")).SetAsString(campuri[4]);
            if (campuri.size() > 5) table->FieldByName(QStringLiteral("Gest")).SetAsString(campuri[5]);
            table->Post();
        }
        table->AddIndex(QStringLiteral("Idx"), QStringLiteral("Idx"));
        table->SetIndexName(QStringLiteral("Idx"));
        if (table->IsEmpty()) {
            MesajEroare(QStringLiteral("Structura vida ! ##Nu am ce prelua !"));
            return false;
        }
    } catch (const std::exception&) {
        if (table && table->IsEditing()) table->Cancel();
        return false;
    }
    return true;
}

}  // namespace qox::tools
