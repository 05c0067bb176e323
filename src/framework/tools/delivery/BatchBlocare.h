// A batch of stock locks of one delivery line: rows gathered on the client and turned into the
// user's locks (or taken out of them) by one package call. The call commits on its own — in the
// caller's session when no transaction is open, else in the data layer's second session — so
// the locks hold while the document stays uncommitted; the rows travel with it, since a second
// session cannot read the caller's work tables.
#pragma once

#include <QString>
#include <memory>

namespace qox::db {
class TQormDBSQLTable;
}

namespace qox::tools {

class BatchBlocare {
public:
    // Empties TMP_STOCLOCK_BULK and opens it (not on PostgreSQL, where the rows go with the
    // call); `roundTrips` counts the server calls made.
    explicit BatchBlocare(int* roundTrips = nullptr);
    ~BatchBlocare();
    void Adauga(qint64 codNirStoc, qint64 codNirSer, double cant, double cantRez);
    int Randuri() const;
    // Writes the rows and runs LOCK_STOC_CANT_BULK (lock) or UNLOCK_STOC_CANT_BULK.
    void Inchide(bool blocare);
    // The block sent for the rows (the rows as JSON on PostgreSQL).
    static QString TextApel(bool blocare, const QString& randuriJson, int pid);

private:
    std::unique_ptr<db::TQormDBSQLTable> query_;
    QString json_;
    int randuri_ = 0;
    int* roundTrips_;
};

}  // namespace qox::tools
