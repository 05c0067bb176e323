// The two views that open from a payment obligation: the document it comes from (its own form,
// or a window with its lines) and the documents that settle a document. The windows belong to
// the document forms, the bank module and the treasury module, which install them here; a
// window that is not installed opens nothing.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace qox::data {
class DataSet;
}

namespace qox::tools {

// The settlements window of the treasury module as ShowStingeriDoc drives it: the fields it is
// given, then DoSelecteazaFromDoc fills its list (Lista) with the payments and compensations
// that settle the document named by sTipDoc and sCodDoc.
class TEStingeriDoc {
public:
    virtual ~TEStingeriDoc() = default;
    virtual void DoSelecteazaFromDoc() = 0;
    virtual int RanduriLista() const = 0;  // rows of Lista
    virtual void ShowModal() = 0;

    QString sTipDoc, sCodDoc;
    int TipDocEditat = 0;
    bool SkipSchimbareLuna = false;
    int RTipDocItemIndex = -1;  // 0 purchases, 1 sales, 2 treasury, -1 none
    bool RTipDocEnabled = true;
    QString BDocText;  // the document lookup's text
    bool BDocEnabled = true;
};

struct FerestreObligatii {
    // Opens the data-entry form of a document.
    std::function<void(qint64 codDoc, int tipDoc)> ShowDocument;
    // TEInfoFact: a grid over the opened query of a document's lines with the document totals
    // (TOTVAL, VALDOC, TVADOC), shown modally.
    std::function<void(data::DataSet& linii)> InfoFact;
    // Makes a TEStingeriDoc.
    std::function<std::unique_ptr<TEStingeriDoc>()> StingeriDoc;
};
FerestreObligatii& FerestreObligatie();

// Opens the document of the obligation (sales and purchases only), or with `doarLinii` the
// window of its lines when it has any.
void ShowDocObligatie(qint64 codObligPif, bool doarLinii);
// Opens the settlements of a document (value and date shown in its lookup), or says that none
// settles it.
void ShowStingeriDoc(int tipDoc, qint64 codDoc, double valoare, QDate data);
// The item of the kind radio group: purchases for kinds up to 18, sales 19 to 28, treasury 29
// to 33, else -1.
int ItemTipDocStingeri(int tipDoc);

}  // namespace qox::tools
