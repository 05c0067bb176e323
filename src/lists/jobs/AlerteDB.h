// TDBAlerte: the data module of the alerts and data procedures (table ALERTE with its
// recipients ALERTE0, edited in TMP_ALERTE and TMP_ALERTE0 through the package PKG_ALERTE). Its
// Tag is the kind of the rows it creates (0 alerts, 1 data procedures). It fills a new alert,
// checks one before it is posted (a unique name, on Oracle a free database object name, an
// explanation, a schedule) and normalises it (the export title, the SMS flag, the user of an
// alert run through the server), and builds the SQL of its two editable views.
#pragma once

#include "framework/db/QormDBDataModule.h"
#include "framework/db/QormDBDetailTable.h"
#include "platform/data/DataSource.h"

#include <QString>

namespace qox::lists {

class TDBAlerte : public db::TQormDBModule {
public:
    TDBAlerte();
    ~TDBAlerte() override;

    db::TQormDBMasterTable* DBMAlerte;
    db::TQormDBDetailTable* DBDAlerte0;
    db::TQormDBDataViewInfo* ViewMareAlerte;
    db::TQormDBDataViewInfo* ViewMaredate;
    db::TQormDBDataViewInfo* ViewAlerteDef;
    db::TQormDBDataViewInfo* ViewProcDef;
    db::TQormDBDataViewInfo* ViewAlerteFDef;
    db::TQormDBDataViewInfo* ViewProcFDef;
    bool EsteNoua = false;  // set before each edit, for the editing window

    void DBMAlerteNewRecord(data::DataSet& alerta);
    void DBMAlerteBeforeNetEdit();
    void DBMAlerteValidatePost(db::TQormDBMasterTable& alerta, bool& canPost);
    // The SQL of ViewMareAlerte (kind 0) and ViewMaredate (kind 1).
    void CustomizeAlerteSql(db::TQormDBDataViewInfo& view);

    // Whether a new name may be a database object's name (Oracle).
    static bool TestDenumire(const QString& name);

private:
    data::DataSource alerteSource_;
};

// The export title of an alert: ".HTM" becomes ".HTML", any other extension is dropped, and the
// name is cut at its first point ("raport.htm" is "raport.HTML", "a.b.html" is "a.HTML").
QString NormalizeazaTitluXLS(const QString& titlu);

}  // namespace qox::lists
