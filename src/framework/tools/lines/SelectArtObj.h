// The item picker: the user chooses item objects (an article with its variant) for a document
// from the item views (the article view, then the view of its objects; or one view of objects
// joined with their articles), optionally class by class; blocked items, classes the user may
// not use, generic objects and items the partner may not buy are refused with the suite's
// messages; the picker keeps the chosen article, object, units, payment days, price ceiling,
// markup, codes and name, and calls the caller's selection event once per chosen item. It also
// builds the stock and price information text of an item.
//
// The views are the item data module's; until that module is there the picker opens its own
// views over the item tables. The search goes through the views' search forms, or, without a
// window framework, through the list dialog of the user-interface service.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace qox::data {
class DataSet;
}
namespace qox::db {
class TQormDBDataView;
}

namespace qox::tools {

enum class TArtViewTip { tavNormal, tavJoined };

// One line of an information text: pieces of text with their colour and weight.
struct SegmentInfo {
    QString text;
    QColor color;
    bool bold = true;
};
using LinieInfo = std::vector<SegmentInfo>;

class TSelectArtObj {
public:
    using Selectie = std::function<void(data::DataSet&)>;

    explicit TSelectArtObj(TArtViewTip tip);
    ~TSelectArtObj();
    TSelectArtObj(const TSelectArtObj&) = delete;
    TSelectArtObj& operator=(const TSelectArtObj&) = delete;

    TArtViewTip TipView() const { return tip_; }
    data::DataSet& ViewArt();
    data::DataSet& ViewObj();

    // Shows the search; the selection event runs for every chosen item. The modal result of
    // the search (1 when something was chosen, 0 otherwise).
    int Execute(bool filtruClase, bool multiselect, Selectie onSelect);

    // What was chosen.
    qint64 CodArticol = 0, CodObiect = 0;
    qint64 CurrentArt = 0, CurrentObj = 0, CurrentClasa = 0;
    qint64 UMPrincipala = 0, UMAmbalare = 0, UMPreferata = 0, UMCorelata = 0;
    int ZilePlata = 0, TipPretMax = 0, FCantaribil = 0, FRotunjire = 0;
    double ProcAdaosNir = 0, FPretMax = 0;
    QString DenArticol, CodExtern, CodIntern, CodExternArt;
    QString Alias_DenObiect = QStringLiteral("DenObiect");
    bool ObiectBlocat = false, FromSelectAll = false;

    // Set by the document.
    int TipDoc = 0;
    int TipPrefixDenObiect = 0;
    QString LinkPrefix = QStringLiteral(";");
    bool ValidareBlocate = false, ValidareObiectGeneric = false, ReadOnly = false, Blind = false;
    qint64 CodPart = 0, ClasaPart = 0, CodLocatie = 0;
    QDate DataReferinta;
    bool DoarObiecteCuStoc = false, DoarFacturabile = false, DoarCantaribile = false,
         DoarProduseProprii = false, DoarServiciiPostVanz = false, DoarImbMF = false;
    bool inSelectArt = false;
    void SetFilterArtsForVoucherSGR(bool value);
    bool FilterArtsForVoucherSGR() const { return filterArtsForVoucherSGR_; }

    // The handlers of a chosen row: article (normal view), object (normal view), joined row;
    // false when the choice is refused and the search stays open.
    bool ArticolAles(data::DataSet& row);
    bool ObiectAles(data::DataSet& row);
    bool JoinedAles(data::DataSet& row);

    // Whether a blocking code blocks an item for a document kind (on the joined view kinds 18
    // to 27 are blocked by code 3, else 19 to 27).
    static bool BlocatPentru(int codBlocaj, int tipDoc, bool joined);
    // The packaging unit that NARTAMB marks as default for the document kind, 0 when none.
    static qint64 GetUMAmbalareImplicita(qint64 codObiect, int tipDoc);
    // The stock and price text of the row's object; amounts masked when blind or without the
    // right ISTORICPRETURI. The first line only while the article search is open.
    std::vector<LinieInfo> GetInfoStocArticol(data::DataSet& row, bool blind,
                                              const QStringList& customInfo,
                                              bool cautareDeschisa = true);

    // The SQL texts of the picker's own views.
    static QString SqlViewJoined();
    static QString SqlViewArt();
    static QString SqlViewObj(qint64 codArticol);

private:
    int Cauta(data::DataSet& view, bool multiselect,
              const std::function<bool(data::DataSet&)>& handler);
    void CitesteObiectImplicit(qint64 codArticol);

    TArtViewTip tip_;
    std::unique_ptr<db::TQormDBDataView> viewArt_, viewObj_;
    Selectie onSelection_;
    bool multiSelect_ = false;
    bool filterArtsForVoucherSGR_ = false;
};

}  // namespace qox::tools
