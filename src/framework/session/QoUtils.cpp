#include "framework/session/QoUtils.h"

#include "framework/session/ServerCall.h"
#include "platform/data/DataSet.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

#include <QUrl>
#include <cstring>
#include <limits>

namespace qox::session {

TMyColl::TMyColl(int16_t io, int16_t keySize, int16_t recSize, int16_t arrays)
    : io_(io), keySize_(keySize), recSize_(recSize), arrays_(arrays),
      index_(0, size_t(keySize), size_t(recSize)) {
    if (keySize <= 0 || recSize < keySize || recSize > 200 || arrays < 0 ||
        keySize + 16 * arrays > recSize)
        throw Error(QStringLiteral("Colectie invalida"));
}

double* TMyColl::Pair(int index, int pair) {
    uint8_t* record = records_.data() + size_t(index) * recSize_;
    return reinterpret_cast<double*>(record + recSize_ - 16 * arrays_ + 16 * pair);
}

void TMyColl::AddRec(int aCare, const void* record) {
    const auto* bytes = static_cast<const uint8_t*>(record);
    if (count_ == std::numeric_limits<int>::max()) throw Error(QStringLiteral("Range check error"));
    const int found = index_.FindOrAdd(bytes, count_, records_.data());
    if (found < 0) {
        records_.insert(records_.end(), bytes, bytes + recSize_);
        ++count_;
        return;
    }
    const int which = aCare == 1 ? 1 : 0;
    for (int pair = 0; pair < arrays_; ++pair) {
        double added;
        std::memcpy(&added, bytes + recSize_ - 16 * arrays_ + 16 * pair + 8 * which, 8);
        double stored;
        std::memcpy(&stored, reinterpret_cast<uint8_t*>(Pair(found, pair)) + 8 * which, 8);
        stored += added;
        std::memcpy(reinterpret_cast<uint8_t*>(Pair(found, pair)) + 8 * which, &stored, 8);
    }
}

int TMyColl::KeyIndex(const void* record) const {
    return index_.Find(static_cast<const uint8_t*>(record), records_.data());
}

int TMyColl::IndexOfKey(const void* key, int length) const {
    for (int i = 0; i < count_; ++i)
        if (std::memcmp(Item(i), key, size_t(std::min<int>(length, recSize_))) == 0) return i;
    return -1;
}

void TMyColl::ResetSecondValues() {
    const double zero = 0;
    for (int i = 0; i < count_; ++i)
        for (int pair = 0; pair < arrays_; ++pair)
            std::memcpy(reinterpret_cast<uint8_t*>(Pair(i, pair)) + 8 * (io_ == 1 ? 1 : 0),
                        &zero, 8);
}

void TMyColl::Empty() {
    records_.clear();
    index_.Clear();
    count_ = 0;
}

void TQormGlobalCustomizersManager::RegisterCustomizer(std::type_index objectClass,
                                                       CustomizerFactory customizer, bool) {
    customizers_[objectClass].push_back(std::move(customizer));
}

std::vector<CustomizerFactory> TQormGlobalCustomizersManager::GetCustomizers(
    std::type_index objectClass) const {
    const auto it = customizers_.find(objectClass);
    return it == customizers_.end() ? std::vector<CustomizerFactory>{} : it->second;
}

TQormGlobalCustomizersManager& GlobalCustomizersManager() {
    static TQormGlobalCustomizersManager manager;
    return manager;
}

QString DownloadPage(const QString& address) {
    LastHttpStatus = 0;
    LastHttpError.clear();
    LastHttpContent.clear();
    try {
        const QUrl url(address);
        net::HttpClientRequest request;
        request.method = "GET";
        request.url = url.isValid() ? QString::fromLatin1(url.toEncoded()) : address;
        request.connectTimeoutMs = 30000;
        request.timeoutMs = 30000;
        request.headers = {{"User-Agent",
                            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                            "like Gecko) Chrome/136.0.0.0 Safari/537.36 Edg/136.0.0.0"},
                           {"Accept", "text/html"}};
        const net::HttpClientResponse response = net::HttpSend(request);
        LastHttpStatus = response.status;
        LastHttpContent = QString::fromUtf8(response.body);
        if (response.status == 200) return LastHttpContent;
        LastHttpError = QStringLiteral("HTTP %1: %2")
                            .arg(response.status)
                            .arg(QString::fromLatin1(response.statusText));
    } catch (const std::exception& e) {
        LastHttpError = MessageOf(e);
    }
    return {};
}

void CheckConstanteUser() {
    ui::TraceMsg(QStringLiteral("PKG_GLOBALS.CHECK_CONSTANTE_USER!!!!"));
    try {
        TServerCall(nullptr, QStringLiteral("PKG_GLOBALS.CHECK_CONSTANTE_USER"),
                    TServerCall::Procedure)
            .Exec();
    } catch (const std::exception&) {
        ui::MultiLangMsgDlg(
            QStringLiteral("Atentie ! ## Constantele la nivel de utilizator nu sunt actualizate !"),
            {}, ui::DialogKind::Warning, ui::TextAlignment::Center, ui::DialogButton::Ok,
            ui::DialogButton::Ok);
    }
}

void EditIfBrowse(data::DataSet& dataSet) {
    if (!dataSet.IsEditing()) dataSet.Edit();
}

bool CompareBytes(const void* a, const void* b, int length) {
    return std::memcmp(a, b, size_t(length)) == 0;
}

}  // namespace qox::session
