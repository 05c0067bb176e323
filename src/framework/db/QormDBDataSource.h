// TQormDBDataSource: the data source of the suite's forms. Beside its usual role it serves the
// configurable extension tables of documents: a record-changed event (open, scroll, refresh)
// that can keep a destination table on the same record; the to-be-updated copy of a field
// into the same-named field of the destination (extension) table; and SQL on change, a
// configured text filled with the record's values, run on the database (or on the document's
// local SQL module) whose first row is written back into the record. During a batch the runs
// are postponed and replayed record by record at its end.
#pragma once

#include "platform/data/DataSource.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace qox::db {

class TQormDBTable;
class TQormDBMasterTable;

class TQormDBDataSource : public data::DataSource {
public:
    TQormDBDataSource();
    ~TQormDBDataSource() override;

    std::function<void(TQormDBDataSource&)> OnRecordChanged;

    // The table name the configuration is looked up by: the work table's base name unless set.
    QString GetNumeTablaMaster();
    void SetNumeTablaMaster(const QString& value) { numeTablaMaster_ = value; }

    void SetActiv_SQLonChange(bool how, const QString& numeTablaMaster);
    void SetActiv_ToBeUPDATED(bool how, int tipDoc, data::DataSet* destTbl, bool sincron,
                              const QString& numeTablaMaster);

    bool LocalSkipDataChange = false;  // a SQL-on-change result is being written back
    bool Activ_SincWithExt = false;
    bool Activ_SQLonChange = false;
    bool Activ_ToBeUPDATED = false;
    int TipDocDS = 0;
    data::DataSet* DestTbl = nullptr;
    QString CampCodTablaMaster;

    // The configured SQL-on-change text of a field (upper case), empty when none.
    QString GetSQLonChange(const QString& fieldName);
    // Fills and runs the field's text and writes its first row back into the record.
    void RunSQLonChange(data::Field& field, bool resetLocal);
    // The text with its markers filled from the record (exposed for the designer's checks).
    QString FillSQLonChange(const QString& text, data::Field& field);

protected:
    void DoStateChange() override;
    void DoDataChange(data::Field* field) override;
    void DoUpdateData() override;

private:
    friend void EndSQLonChangeBatch();
    class RecordLink;
    void DoRecordChanged();
    void QueueSQLonChange(data::Field& field);
    void FlushSQLonChange(std::vector<TQormDBMasterTable*>& resetMasters);
    void CopyResultFields(data::DataSet& result);
    QString GetCampLegExt();
    // The master table of the document the data set belongs to.
    TQormDBMasterTable* DocumentMaster() const;

    std::unique_ptr<RecordLink> recordLink_;
    QStringList sqlAmanate_;  // postponed: record key + tab + field name, sorted, unique
    QString campLegExt_, campLegExtTabela_;
    QString numeTablaMaster_;
};

// A data source that is never written to or read from a form resource.
class TQormDBNotPersistentDataSource : public TQormDBDataSource {};

// Mass changes of document lines run their SQL on change once per record at the end.
void BeginSQLonChangeBatch();
void EndSQLonChangeBatch();

}  // namespace qox::db
