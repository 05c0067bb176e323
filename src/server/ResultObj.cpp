#include "server/ResultObj.h"

#include "server/JsonText.h"

#include <nlohmann/json.hpp>

namespace qox::server {

QString NonEmptyError(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("Eroare fara descriere") : text;
}

namespace {

using Ordered = nlohmann::ordered_json;

Ordered errorsArray(const QStringList& erori) {
    Ordered array = Ordered::array();
    for (const QString& e : erori) array.push_back(e.toStdString());
    return array;
}

}  // namespace

QByteArray TResultObj::ToJson() const {
    Ordered o;
    o["result"] = result.toStdString();
    o["erori"] = errorsArray(erori);
    return JsonText(o);
}

QByteArray TANAFResultObj::ToJson() const {
    Ordered o;
    o["result"] = result.toStdString();
    o["erori"] = errorsArray(erori);
    o["ANAFResponse"] = ANAFResponse.toStdString();
    return JsonText(o);
}

QByteArray TNMWSResultObj::ToJson() const {
    Ordered o;
    o["result"] = result.toStdString();
    Ordered results = Ordered::array();
    for (const TNMVSResult& r : NMVSResult)
        results.push_back({{"Raspuns", r.Raspuns.toStdString()},
                           {"Status", r.Status.toStdString()},
                           {"CodRaspuns", r.CodRaspuns.toStdString()},
                           {"Motiv", r.Motiv.toStdString()}});
    o["NMVSResult"] = results;
    o["erori"] = errorsArray(erori);
    return JsonText(o);
}

}  // namespace qox::server
