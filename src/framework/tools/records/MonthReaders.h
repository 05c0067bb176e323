// Reader objects of month-versioned accounting types (of items, bank accounts, partners and
// persons) and of an item's VAT: the record valid in a month is the latest whose ANSTART * 12 +
// LUNASTART is not after it. Most of them also guard a data view: a type picked in its search
// form must have a record valid in the session's work month, else the suite's message refuses
// it. A form creates them when it connects its views and frees them with itself.
#pragma once

#include <QChar>
#include <QString>
#include <functional>
#include <memory>

namespace qox::data {
class DataSet;
class MemTable;
}  // namespace qox::data
namespace qox::db {
class TQormDBDataViewProps;
class TQormDBSQLTable;
class TQormDBStoredProc;
}  // namespace qox::db

namespace qox::tools {

// The accounting types of items; keeps the last month record read.
class TIoArtLuna {
public:
    using Validare = std::function<void(TIoArtLuna&, bool& canPost)>;

    // With a view: its choose event is this object's check.
    explicit TIoArtLuna(data::DataSet* ioArtView = nullptr);
    ~TIoArtLuna();
    TIoArtLuna(const TIoArtLuna&) = delete;
    TIoArtLuna& operator=(const TIoArtLuna&) = delete;

    // True without reading for code 0; otherwise whether the type has a record valid in the
    // year and month (0: the work ones), which DataSetLuna then holds.
    bool GetRecordIoArt(qint64 codIoArt, int an, int luna);
    // Whether the type may be used on the template TipDoc (linked to it in IOARTLINK); the
    // template's equivalent type replaces the code when it has one.
    bool CheckMachetaIsValida(qint64& codIoArt);

    data::MemTable& DataSetLuna() { return *dataSetLuna_; }
    db::TQormDBDataViewProps* IoArtProps() const { return props_; }
    // The code of the last type the choose check accepted (kept on the view's properties as
    // their tag in the original).
    qint64 CodAles() const { return codAles_; }

    Validare ValidareSuplimentara;
    std::function<void(TIoArtLuna&)> AfterChooseIoArt;
    int TipDoc = 0;  // the template of the form, 0 when none

    // The view's choose event: the picked record's first field is the code.
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose);

private:
    std::unique_ptr<data::MemTable> dataSetLuna_;
    db::TQormDBDataViewProps* props_ = nullptr;
    qint64 codAles_ = 0;
};

// The month records of bank accounts, partners and persons. On PostgreSQL the reader only
// answers whether the record exists; on Oracle the package's cursor stays open in DataSetLuna.
class TIoLunaReader {
public:
    enum class Familie { Bank, Part, Pers };

    TIoLunaReader(Familie familie, data::DataSet* view);
    virtual ~TIoLunaReader();
    TIoLunaReader(const TIoLunaReader&) = delete;
    TIoLunaReader& operator=(const TIoLunaReader&) = delete;

    // True without reading for a code of 0 or less; any failure answers false.
    bool GetRecord(qint64 cod, int an, int luna);
    db::TQormDBStoredProc* DataSetLuna() const { return dataSetLuna_.get(); }
    db::TQormDBDataViewProps* Props() const { return props_; }
    virtual void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose);

    // The PostgreSQL query of a code and a month index.
    static QString SqlRecordLuna(Familie familie, qint64 cod, int anLuna);

protected:
    Familie familie_;
    std::unique_ptr<db::TQormDBStoredProc> dataSetLuna_;
    db::TQormDBDataViewProps* props_ = nullptr;
};

class TIoBankLuna : public TIoLunaReader {
public:
    explicit TIoBankLuna(data::DataSet* view = nullptr) : TIoLunaReader(Familie::Bank, view) {}
    bool GetRecordIoBank(qint64 cod, int an, int luna) { return GetRecord(cod, an, luna); }
};

class TIoPartLuna : public TIoLunaReader {
public:
    explicit TIoPartLuna(data::DataSet* view = nullptr) : TIoLunaReader(Familie::Part, view) {}
    bool GetRecordIoPart(qint64 cod, int an, int luna) { return GetRecord(cod, an, luna); }
};

class TIoPersLuna : public TIoLunaReader {
public:
    explicit TIoPersLuna(data::DataSet* view = nullptr) : TIoLunaReader(Familie::Pers, view) {}
    bool GetRecordIoPers(qint64 cod, int an, int luna) { return GetRecord(cod, an, luna); }
    // A reference month replacing the work month in the choose check (both 0: not set).
    int AnReferinta = 0;
    int LunaReferinta = 0;
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose) override;
};

// The VAT of an item in a month.
class TTVaLuna {
public:
    TTVaLuna();
    ~TTVaLuna();
    // The percent (PKG_SELECTARTICOLE.GETPROCENTTVA), true when it is 0 or more.
    bool GetProcTVA_Articol(qint64 codArticol, int an, int luna, double& proc);
    // Whether the item has a VAT record valid in the month.
    bool GetRecordTVA_Articol(qint64 codArticol, int an, int luna);
    // The PostgreSQL form of the record.
    static QString SqlRecordTVA(qint64 codArticol, int anLuna);
};

// The accounting types valid in the session's work month, indexed on CodIoArt.
class TIoArt1LunaView {
public:
    TIoArt1LunaView();
    ~TIoArt1LunaView();
    db::TQormDBSQLTable& View() { return *view_; }

private:
    std::unique_ptr<db::TQormDBSQLTable> view_;
};

}  // namespace qox::tools
