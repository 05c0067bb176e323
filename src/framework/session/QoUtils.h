// Small utilities of the session: the keyed record collection TMyColl (fixed-size records
// with a byte key; adding a known key adds up its values), the registry of customizers of
// window classes, the download of a web page, the check of the user's constants on the server
// and two data-set and memory helpers.
#pragma once

#include "framework/session/SearchColl.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace qox::data {
class DataSet;
}

namespace qox::session {

// Records of RecSize bytes (at most 200) whose first KeySize bytes are the key and whose last
// 16 * Arrays bytes are pairs of doubles.
class TMyColl {
public:
    TMyColl(int16_t io, int16_t keySize, int16_t recSize, int16_t arrays);

    int16_t IO() const { return io_; }
    int Count() const { return count_; }
    const uint8_t* Item(int index) const { return records_.data() + size_t(index) * recSize_; }

    // Adds a copy of the record, or adds its aCare-th double of every pair (0 the first, 1 the
    // second) into the record of the same key.
    void AddRec(int aCare, const void* record);
    int KeyIndex(const void* record) const;
    // The first record whose first `length` bytes equal `key`, by a scan; -1 when none.
    int IndexOfKey(const void* key, int length) const;
    // Sets the IO-th double of every pair of every record to 0.
    void ResetSecondValues();
    void Empty();

private:
    double* Pair(int index, int pair);

    int16_t io_;
    int16_t keySize_;
    int16_t recSize_;
    int16_t arrays_;
    int count_ = 0;
    std::vector<uint8_t> records_;
    session::KeyIndex index_;
};

// Customizers: extra behaviour attached to every instance of a window class. Nothing in the
// system registers one; the registry stays available.
class TQormCustomizer {
public:
    virtual ~TQormCustomizer() = default;
    virtual void Customize(void* sender) {}
};
using CustomizerFactory = std::function<std::unique_ptr<TQormCustomizer>()>;

class TQormGlobalCustomizersManager {
public:
    void RegisterCustomizer(std::type_index objectClass, CustomizerFactory customizer,
                            bool release = false);
    // The customizers registered for exactly that class (not for its parents).
    std::vector<CustomizerFactory> GetCustomizers(std::type_index objectClass) const;

private:
    std::map<std::type_index, std::vector<CustomizerFactory>> customizers_;
};
TQormGlobalCustomizersManager& GlobalCustomizersManager();

// The last page download.
inline int LastHttpStatus = 0;
inline QString LastHttpError;
inline QString LastHttpContent;
// GET with 30-second time-outs; the body for status 200, else empty (LastHttpError tells why).
QString DownloadPage(const QString& address);

// PKG_GLOBALS.CHECK_CONSTANTE_USER on the application connection; a failure only warns.
void CheckConstanteUser();

void EditIfBrowse(data::DataSet& dataSet);
bool CompareBytes(const void* a, const void* b, int length);

}  // namespace qox::session
