// Two small pickers in the pattern of the item picker: a language (item names per language)
// and a secondary unit of measure of an item's principal unit. The chosen row fills their
// properties and calls the caller's selection event; a cancelled search changes nothing.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace qox::data {
class DataSet;
}
namespace qox::db {
class TQormDBDataView;
}

namespace qox::tools {

class TSelectLimba {
public:
    TSelectLimba();
    ~TSelectLimba();
    qint64 CodLimba = 0;
    QString DenLimba;
    qint64 CurrentLimba = 0;
    void Execute(std::function<void(data::DataSet&)> onSelect);
    data::DataSet& View();

private:
    std::unique_ptr<db::TQormDBDataView> view_;
};

class TSelectUMSec {
public:
    TSelectUMSec();
    ~TSelectUMSec();
    qint64 UMSec = 0;
    qint64 CurrentUMSec = 0;
    QString DenUMSec;
    double Paritate = 0;
    int Zecimale = 0;
    qint64 UMPrincipala() const { return umPrincipala_; }
    const QString& DenUMPrincipala() const { return denUMPrincipala_; }
    // The secondary units of the principal unit `ump` (the server is told the unit first).
    void Execute(qint64 ump, std::function<void(data::DataSet&)> onSelect);
    data::DataSet& View();

private:
    std::unique_ptr<db::TQormDBDataView> view_;
    qint64 umPrincipala_ = 0;
    QString denUMPrincipala_;
};

}  // namespace qox::tools
