// The extra fields that users add to documents through the configurable tables:
// the predefined values of a configurable table's fields, and the walk that asks the user for
// every declared field when a document is saved, with and without mandatory checks. The
// nomenclature lookup window and the small input panel are windows of other modules, which
// install themselves here; without them a linked field is left as it is and an input panel is
// taken as cancelled.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace qox::data {
class DataSet;
class DataSource;
}  // namespace qox::data
namespace qox::db {
class TQormDBSQLTable;
}

namespace qox::tools {

struct FerestreCampuriCfg {
    // TFrmSelLookUp: DSBaza, Tip (the kind of nomenclature), FieldName, DisplayName; DoLookUp
    // writes the chosen code into the field.
    std::function<void(data::DataSource* sursa, int tip, const QString& camp,
                       const QString& afisare)>
        LookUp;
    // TQormDataPanelFrm.Execute: the modal result (1 OK).
    std::function<int(QObject* parinte, data::DataSource* sursa, const QString& camp,
                      const QString& text, QPoint pozitie, QSize marime, const QString& caption,
                      const QStringList* valori)>
        PanouDate;
};
FerestreCampuriCfg& FerestreCampuriConfigurabile();

// (NUMECAMP upper-cased, VALOARE) of every predefined value of the configurable table.
std::unique_ptr<db::TQormDBSQLTable> OpenCfgTableValori(const QString& numeTabela);
// The field's predefined values in order (filters `valori` on the field); none without any.
std::optional<QStringList> GetValoriCampCfg(data::DataSet& valori, const QString& camp);

// `campuri` yields NumeCamp, Caption, NomLink, LookUpDisplay (and Obligatoriu for the
// mandatory walk); `sursa` is the extension table's data source.
void CompleteazaCampuriLookUp(data::DataSet& extensie, data::DataSet& proprietar,
                              data::DataSet& campuri, data::DataSet& valori, QObject* parinte,
                              data::DataSource* sursa, QPoint pozitie, const QString& caption);
// False (after naming the field) at the first mandatory field left empty.
bool CompleteazaCampuriObligatorii(data::DataSet& extensie, data::DataSet& proprietar,
                                   data::DataSet& campuri, data::DataSet& valori,
                                   QObject* parinte, data::DataSource* sursa, QPoint pozitie,
                                   const QString& caption);

}  // namespace qox::tools
