// The taken-over column of a grid of source lines (orders, delivery notes, stock lots,
// obligations ...): each line has an initial open quantity, the part taken over into the
// document being generated, and the rest. The object keeps the three columns consistent as the
// user types, clicks a column or selects all, limits a take-over to what is left and, when a
// value to settle is given, to what remains of it, converts by the line's rate and fires
// events for the form's totals and checks. One object serves one grid (one unit).
#pragma once

#include <functional>

namespace qox::data {
class DataSet;
}

namespace qox::tools {

enum class TDirectieParcurgere { tTopBottom, tBottomTop };

class TPrelCantObj {
public:
    // The sentinel quantity that means the line's whole rest.
    static constexpr double TotRestul = -9999999;

    // `admiteLinia`: the grid's multi-selection admits the current line (none: always).
    TPrelCantObj(bool marire, std::function<bool()> admiteLinia, int maxZec);

    double Factor = 1;
    double ValDeStins = 0;
    bool Marire = false;
    bool LimitaDeStins = false;
    int DePreluat = 0;
    int Preluate = 0;
    bool PreluareRapida = false;
    int fld_Initial = -1, fld_Preluat = -1, fld_Ramas = -1;
    data::DataSet* PrelTable = nullptr;
    bool AllowRestNegativ = false;
    bool FromInventar = false;
    double CantBlocat = 0;
    bool AllowPreluatMaiMult = false;
    bool IncasareVirament = false;
    double UltimaPreluare = 0;
    double UMPerBucata = 0;
    bool FromInclude = false, FromExclude = false;

    double RestDeStins() const { return restDeStins_; }
    double TotalStins() const { return totalStins_; }
    double TotalStinsV() const { return totalStinsV_; }
    // Rounded to the decimals of the object (ties to even), then the change event.
    void SetRestDeStins(double value);
    void SetTotalStins(double value);
    void SetTotalStinsV(double value);

    std::function<void()> OnTotalStinsChanged, OnTotalStinsVChanged, OnRestDeStinsChanged;
    std::function<void(double diferenta)> OnPreluatChanged;
    std::function<void(double& prel)> OnCheckPreluat;
    std::function<void(bool& valid)> OnPrelCantValidare;
    std::function<void(bool& valid, double& cant)> OnPrelCantValidareExt;
    std::function<void(data::DataSet&, bool& canSelect)> OnCanSelect;

    void PreluatChanged();
    void PreluatRecordChanged();
    void SelectValColoana(int fieldIndex, double cantValida);
    void SelectAll(TDirectieParcurgere directie);
    void UnSelectAll(TDirectieParcurgere directie);
    void ExcludeValoare();
    void IncludeValoare(double value);
    double DivCantPerBucata(double cant) const;

private:
    double Initial() const;
    double Preluat() const;
    double Ramas() const;
    void ScriePreluat(double value);
    double Rotunjit(double value) const;
    void SetFactorLinie();

    std::function<bool()> admiteLinia_;
    int maxZec_;
    double restDeStins_ = 0, totalStins_ = 0, totalStinsV_ = 0;
    double oldPreluat_ = 0, deStinsInitial_ = 0;
};

}  // namespace qox::tools
