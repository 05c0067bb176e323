// The month-versioned descriptions of a nomenclature record: a detail table whose
// rows hold settings valid from a start month (AnStart, LunaStart) until the month before the
// next row. TDetailAnLuna derives the end months, finds the description valid in the work
// month, adds one for the work month, deletes descriptions and guards edits of descriptions in
// closed months, watches fields before and after an edit, and moves the form's interval panels
// (their geometry; the window framework draws them).
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

namespace qox::data {
class DataSet;
class Field;
}

namespace qox::tools {

// A panel of the form as the object moves it.
struct TPanouInterval {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Enabled = true;
    int Tag = 0;
};

class TDetailAnLuna {
public:
    using DataSetNotify = std::function<void(data::DataSet&)>;
    using DataSetsNotify = std::function<void(data::DataSet& precedenta, data::DataSet& urmatoarea)>;
    using CheckAfectare = std::function<void(data::DataSet&, bool& afectare)>;

    explicit TDetailAnLuna(data::DataSet* detaliu);
    virtual ~TDetailAnLuna();
    TDetailAnLuna(const TDetailAnLuna&) = delete;
    TDetailAnLuna& operator=(const TDetailAnLuna&) = delete;

    DataSetNotify OnFilterTemporaryCursor;
    DataSetsNotify OnAddNewMonthRecord;
    CheckAfectare OnCheckAfectareContabilitate;
    bool CanEditRecord = false;
    bool MoveUp = false;
    bool SkipPrelValEditata = false;
    int AnStartCurent = 0, LunaStartCurenta = 0, AnSfarsitCurent = 0, LunaSfarsitCurenta = 0;
    int Salt = 10;
    int LastUp = 0, LastDown = 0;
    bool TimerActiv = false;  // the 30 ms timer of the animation; its tick is MoveDetalii

    // Panels.
    void InitPanels(TPanouInterval* titlu, TPanouInterval* detalii, TPanouInterval* interval);
    void ShowHideInterval();
    void HideInterval() { GoToCurrentMonthlyRecord(); }
    void PDetailtTo(int x);
    void MoveDetalii();

    void CompleteazaCampuriAdaugate();
    void GetAnLunaSfarsit(int an, int luna, int& anSfarsit, int& lunaSfarsit);
    virtual bool GoToCurrentMonthlyRecord();
    virtual QString LabelInterval();
    // The grid's font of the detail table's current row: colour and bold.
    void GetGridSettings(bool selected, QColor& culoare, bool& bold);
    bool PotAdaugaDescriere() const;
    bool AddNewRecord();
    bool RecordPeLunaInchisa();
    bool DeleteRecord();
    virtual void CheckAbortEdit(data::Field& changed);

    // Watched fields.
    void AddDirty(const std::vector<int>& indexes, const std::vector<int>& jurnTypes);
    void AddDirtyStr(int index1, int index2, int index3, int index4);
    void DirtyGetInitial(data::DataSet& cursor);
    void DirtyGetCurrent(data::DataSet& cursor);
    struct Dirty {
        int index, jurnType;
        double initial, current;
    };
    const std::vector<Dirty>& DirtyColl() const { return dirty_; }
    std::array<std::array<QString, 4>, 4> DirtyStr;
    std::array<int, 4> DirtyStr_Index{};

    QString ChangedFieldName() const { return changedFieldName_; }

private:
    int Start(data::DataSet& d) const;
    data::DataSet* detaliu_;
    TPanouInterval *titlu_ = nullptr, *detalii_ = nullptr, *interval_ = nullptr;
    int hInterval_ = 0;
    QString changedFieldName_;
    QVariant changedFieldValue_;
    std::vector<Dirty> dirty_;
};

}  // namespace qox::tools
