// TQormDBMasterTable: the editable table that heads a document or a nomenclature record. It
// keeps the list of its detail tables and drives them through every net operation (opens and
// closes them, edits, posts, cancels and empties them with itself), runs the document's
// validations before a post (OnValidatePost and the configured checks of its document type),
// and prepares configured SQL texts: the user and field markers, the bracketed sub-queries run
// on the local SQL module, a copy of the document in an in-memory SQLite database.
#pragma once

#include "framework/db/LocalSQLMod.h"
#include "framework/db/QormDBTable.h"

#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace qox::data {
class MemTable;
}

namespace qox::db {

class TQormDBDetailTable;

class TQormDBMasterTable : public TQormDBTable {
public:
    using ValidatePostEvent = std::function<void(TQormDBMasterTable&, bool& canPost)>;
    // The replace-field list: per table object (the master or one of its details), the field
    // names (upper case, sorted, unique) its document type's database texts refer to.
    using ReplaceFldList = std::vector<std::pair<TQormDBTable*, QStringList>>;

    TQormDBMasterTable();
    ~TQormDBMasterTable() override;

    ValidatePostEvent OnValidatePost;
    // Package member that empties the document's work tables (instead of one delete each).
    QString ClearTempsName;
    TQormDBDetailTable* MainDetail = nullptr;  // the detail holding the document's lines
    bool CurrCodeIsLost = false;               // the posted record left the current view's record
    bool SkipCancelMess = false;               // the next confirmed cancel skips its question once
    // Frees a released detail; installed by the data module that owns the details.
    std::function<void(TQormDBDetailTable*)> FreeDetail;

    // The details, in registration order; a slot may be empty after ReleaseDetail.
    void AddDetail(TQormDBDetailTable* detail);
    void RemoveDetail(TQormDBDetailTable* detail);
    void RemoveDetail(int index);
    void ReleaseDetail(TQormDBDetailTable* detail);
    void ReleaseDetail(int index);
    TQormDBDetailTable* GetDetail(int index) const;
    int DetailCount() const { return int(details_.size()); }
    void OpenDetails();
    void CloseDetails();
    void EditDetails();
    void PostDetails();
    void CancelDetails();
    void DeleteDetails();
    void LockDetails();
    void UnlockDetails();
    void RefreshDetails();
    void RefreshDetailsClone();
    void ClearDetails();
    void SortDetailsByLevel();
    // The master or a detail changed.
    bool GlobalChanged();

    // Net operations over the master and its details.
    void SetNetState(TQormDBNetState value) override;
    void NetEdit() override;
    void NetPost() override;
    void NetRefresh() override;
    void ClearTable() override;
    // A post that a control asks for is the whole network post.
    void Post() override;
    bool IsBOF() override;
    bool IsEOF() override;

    // Configured SQL texts.
    const ReplaceFldList& GetReplaceFldList();
    void ResetReplaceFldList();
    void FilterFieldsToReplaceFldList(const QString& sql);
    TLocalSQLMod& GetLocalSQLMod();
    void ResetLocalSQLMod();
    static QString ReplaceUserPlaceholders(const QString& sql);
    QString ReplaceFieldValues(const QString& sql);
    QString EvalLocalSubqueries(const QString& sql);
    const QString& MarkStart() const { return markStart_; }
    const QString& MarkStop() const { return markStop_; }

    // Configured checks and actions of the document type.
    void ValidateExtensii();
    void TestSQLValidare(data::DataSet& cfgActions);
    std::unique_ptr<data::MemTable> CursorFromDesignSQL(int actionId, QString& mesaj);

    // The comparison test of a post ("TestNetPost.dat").
    void SaveNetPostSnapshot();
    void CompareNetPostSnapshot();
    // Folder of the snapshots (the program's folder + "NetPOST").
    static QString NetPostFolder();

protected:
    void InternalBeforeOpen() override {}
    void InternalAfterOpen() override {}
    qint64 GetMasterRecord() override;
    bool GetObjectChanged() override;
    bool GetChanged() override;
    void NetPostHook() override;
    void NetDeleteHook() override;
    void NetCancelHook() override;
    void NetLockHook() override;
    void NetUnlockHook() override;
    void OpenDetailsHook() override;
    void DoAfterOpen() override;
    void DoBeforeClose() override;
    void InternalRefresh() override;

private:
    friend class TQormDBDetailTable;
    // The table object whose NumeTabla is `table`: the master, else the first detail.
    TQormDBTable* TableByNumeTabla(const QString& table);
    // Mandatory extension fields of one table; false when some are missing (shown).
    bool CheckMandatoryFields(TQormDBTable* table, const QString& prefix, bool currentRowOnly,
                              data::DataSet& dictionary);
    // The configured actions whose leading index fields (TipDoc, TipSQL, Tip) equal `range`,
    // in index order, as a cursor of their own.
    static std::unique_ptr<data::MemTable> ActionsCursor(data::DataSet& actions,
                                                         const QVariantList& range);
    // Runs one phase of configured checks; true when it stops the post.
    bool RunCheckPhase(data::DataSet& actions, int tipSql, int tip);

    std::vector<TQormDBDetailTable*> details_;
    std::unique_ptr<ReplaceFldList> replaceFldList_;
    std::unique_ptr<TLocalSQLMod> localSQLMod_;
    QString markStart_ = QStringLiteral("<"), markStop_ = QStringLiteral(">");
};

// The registry of tables in edit (upper-case TableName of masters in insert or edit state).
// Masters fill it; IsTableInEdit asks it, with the related document tables.
void RegisterTableInEdit(const QString& tableName, bool inEdit);
bool IsTableInEdit(const QString& tableName);
// "" on PostgreSQL; the application connection's schema in upper case and "." on Oracle.
QString OwnerPrefix();

}  // namespace qox::db
