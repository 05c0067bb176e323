#include "framework/tools/lines/SelectUM.h"

#include "framework/db/QormDBDataView.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/queries/AccountCategories.h"
#include "framework/tools/queries/ServiciiVecine.h"
#include "framework/tools/worktables/CautaInVedere.h"

namespace qox::tools {
namespace {

std::unique_ptr<db::TQormDBDataView> Vedere(const QString& sql) {
    auto view = std::make_unique<db::TQormDBDataView>();
    view->SetSQLConnection(GetConnectionOrDefault(nullptr));
    view->SetSQL(sql);
    return view;
}

}  // namespace

TSelectLimba::TSelectLimba() = default;
TSelectLimba::~TSelectLimba() = default;

data::DataSet& TSelectLimba::View() {
    if (!view_) view_ = Vedere(QStringLiteral("SELECT CODLIMBA, DENLIMBA FROM NLIMBA ORDER BY DENLIMBA"));
    return *view_;
}

void TSelectLimba::Execute(std::function<void(data::DataSet&)> onSelect) {
    data::DataSet& view = View();
    view.Close();
    view.Open();
    CautaInVedere(view, QStringLiteral("Limbi"), CurrentLimba, false, [&](data::DataSet& row) {
        CodLimba = row.FieldByName(QStringLiteral("CodLimba")).AsLargeInt();
        DenLimba = row.FieldByName(QStringLiteral("DenLimba")).AsString();
        CurrentLimba = CodLimba;
        if (onSelect) onSelect(row);
        return true;
    });
}

TSelectUMSec::TSelectUMSec() = default;
TSelectUMSec::~TSelectUMSec() = default;

data::DataSet& TSelectUMSec::View() {
    if (!view_) view_ = Vedere(QString());
    return *view_;
}

void TSelectUMSec::Execute(qint64 ump, std::function<void(data::DataSet&)> onSelect) {
    umPrincipala_ = ump;
    SetUMPrincipala(ump);
    denUMPrincipala_ = GetDenUM(ump);
    data::DataSet& view = View();
    view.Close();
    view_->SetSQL("SELECT CODUM1, DEN_UM1, PARITATE, ZECIMALE FROM NUM1 WHERE CODUM = " +
                  QString::number(ump) + " ORDER BY SECUNDARA, CODUM1");
    view.Open();
    CautaInVedere(view, QStringLiteral("Unitati de masura"), CurrentUMSec, false,
                  [&](data::DataSet& row) {
                      UMSec = CurrentUMSec = row.FieldByName(QStringLiteral("CodUM1")).AsLargeInt();
                      DenUMSec = row.FieldByName(QStringLiteral("Den_UM1")).AsString();
                      Paritate = row.FieldByName(QStringLiteral("Paritate")).AsFloat();
                      Zecimale = row.FieldByName(QStringLiteral("Zecimale")).AsInteger();
                      if (onSelect) onSelect(row);
                      return true;
                  });
}

}  // namespace qox::tools
