#include "server/NMVSMessages.h"

#include "platform/rtl/Exceptions.h"

#include <cstring>

namespace qox::server::nmvs {

namespace {

using Content = SinglePackContent;

constexpr std::array<PortOperation, 18> kOperations{{
    {"PingSinglePack", "urn:PingSinglePack", "SinglePackPingRequest", "SinglePackPingResponse",
     Content::Ping},
    {"G110Verify", "urn:G110Verify", "G110Request", "G110Response", Content::I1_SinglePack},
    {"G112ManualVerify", "urn:G112Verify", "G112Request", "G112Response",
     Content::I2_ManualSinglePack},
    {"G120Dispense", "urn:G120Dispense", "G120Request", "G120Response", Content::I1_SinglePack},
    {"G121UndoDispense", "urn:G121UndoDispense", "G121Request", "G121Response",
     Content::I3_UndoSinglePack},
    {"G122DispenseManualEntry", "urn:G122DispenseManualEntry", "G122Request", "G122Response",
     Content::I2_ManualSinglePack},
    {"G123UndoDispenseManualEntry", "urn:G123UndoDispenseManualEntry", "G123Request",
     "G123Response", Content::I13_UndoManualSinglePack},
    {"G130Destroy", "urn:G130Destroy", "G130Request", "G130Response", Content::I1_SinglePack},
    {"G140Export", "urn:G140Export", "G140Request", "G140Response", Content::I1_SinglePack},
    {"G141UndoExport", "urn:G141UndoExport", "G141Request", "G141Response",
     Content::I3_UndoSinglePack},
    {"G150Sample", "urn:G150Sample", "G150Request", "G150Response", Content::I1_SinglePack},
    {"G151UndoSample", "urn:G151UndoSample", "G151Request", "G151Response",
     Content::I3_UndoSinglePack},
    {"G160FreeSample", "urn:G160FreeSample", "G160Request", "G160Response",
     Content::I1_SinglePack},
    {"G161UndoFreeSample", "urn:G161UndoFreeSample", "G161Request", "G161Response",
     Content::I3_UndoSinglePack},
    {"G170Lock", "urn:G170Lock", "G170Request", "G170Response", Content::I1_SinglePack},
    {"G171UndoLock", "urn:G171UndoLock", "G171Request", "G171Response",
     Content::I3_UndoSinglePack},
    {"G180Stolen", "urn:G180Stolen", "G180Request", "G180Response", Content::I1_SinglePack},
    {"G182StolenManualEntry", "urn:G182StolenManualEntry", "G182Request", "G182Response",
     Content::I2_ManualSinglePack},
}};

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

// Writes members qualified with the types namespace ("ns2"); the message element takes "ns1".
class Writer {
public:
    explicit Writer(const Namespaces& ns) : ns_(ns) {}

    pugi::xml_node Message(pugi::xml_node parent, const char* element) const {
        pugi::xml_node node = parent.append_child((QByteArray("ns1:") + element).constData());
        node.append_attribute("xmlns:ns1") = utf8(ns_.wsdlTypes).constData();
        node.append_attribute("xmlns:ns2") = utf8(ns_.types).constData();
        return node;
    }
    pugi::xml_node Element(pugi::xml_node parent, const char* name) const {
        return parent.append_child((QByteArray("ns2:") + name).constData());
    }
    void Text(pugi::xml_node parent, const char* name, const QString& value) const {
        Element(parent, name).text().set(utf8(value).constData());
    }
    void Text(pugi::xml_node parent, const char* name, const std::optional<QString>& value) const {
        if (value) Text(parent, name, *value);
    }
    void Attribute(pugi::xml_node node, const char* name, const QString& value) const {
        node.append_attribute((QByteArray("ns2:") + name).constData()) = utf8(value).constData();
    }

    void Write(pugi::xml_node parent, const Header_Type& message) const {
        const RequestHeaderData_Type& h = message.Header;
        pugi::xml_node header = Element(parent, "Header");
        pugi::xml_node auth = Element(header, "Auth");
        Text(auth, "ClientLoginId", h.Auth.ClientLoginId);
        Text(auth, "UserId", h.Auth.UserId);
        Text(auth, "Password", h.Auth.Password);
        Text(auth, "SubUserId", h.Auth.SubUserId);
        pugi::xml_node software = Element(header, "UserSoftware");
        Attribute(software, "name", h.UserSoftware.name);
        Attribute(software, "supplier", h.UserSoftware.supplier);
        Attribute(software, "version", h.UserSoftware.version);
        pugi::xml_node transaction = Element(header, "Transaction");
        Text(transaction, "ClientTrxId", h.Transaction.ClientTrxId);
        Text(transaction, "Language", h.Transaction.Language);
    }
    void WriteProductCode(pugi::xml_node parent, const ProductIdentifier_Type& code,
                          const std::optional<QString>& nhrn) const {
        pugi::xml_node node = Element(parent, "ProductCode");
        node.text().set(utf8(code.content).constData());
        Attribute(node, "scheme", EnumName(code.scheme));
        Text(parent, "NHRN", nhrn);
    }
    void WritePack(pugi::xml_node body, const RequestPack_Type& pack) const {
        Attribute(Element(body, "Pack"), "sn", pack.sn);
    }
    pugi::xml_node Write(pugi::xml_node parent, const RequestData_Type& data) const {
        pugi::xml_node body = Element(parent, "Body");
        pugi::xml_node product = Element(body, "Product");
        WriteProductCode(product, data.Product.ProductCode, data.Product.NHRN);
        pugi::xml_node batch = Element(product, "Batch");
        Text(batch, "Id", data.Product.Batch.Id);
        Text(batch, "ExpDate", data.Product.Batch.ExpDate);
        WritePack(body, data.Pack);
        return body;
    }
    pugi::xml_node Write(pugi::xml_node parent, const ManualRequestData_Type& data) const {
        pugi::xml_node body = Element(parent, "Body");
        pugi::xml_node product = Element(body, "Product");
        WriteProductCode(product, data.Product.ProductCode, data.Product.NHRN);
        WritePack(body, data.Pack);
        return body;
    }

private:
    const Namespaces& ns_;
};

// Reads members by local name; an element counts when it is in the types namespace or in
// none, an attribute when it is unqualified or qualified with the types namespace.
class Reader {
public:
    explicit Reader(const Namespaces& ns) : ns_(ns) {}

    bool IsMember(pugi::xml_node node, const char* name) const {
        if (node.type() != pugi::node_element || LocalName(node.name()) != QLatin1String(name))
            return false;
        const QString uri = NamespaceOf(node, node.name());
        return uri.isEmpty() || uri == ns_.types;
    }
    pugi::xml_node Child(pugi::xml_node parent, const char* name) const {
        for (pugi::xml_node child : parent.children())
            if (IsMember(child, name)) return child;
        return {};
    }
    std::vector<pugi::xml_node> Children(pugi::xml_node parent, const char* name) const {
        std::vector<pugi::xml_node> list;
        for (pugi::xml_node child : parent.children())
            if (IsMember(child, name)) list.push_back(child);
        return list;
    }
    std::optional<QString> OptionalText(pugi::xml_node parent, const char* name) const {
        const pugi::xml_node child = Child(parent, name);
        if (!child) return std::nullopt;
        return QString::fromUtf8(child.text().get());
    }
    QString Text(pugi::xml_node parent, const char* name) const {
        return OptionalText(parent, name).value_or(QString());
    }
    std::optional<QString> Attribute(pugi::xml_node node, const char* name) const {
        for (pugi::xml_attribute a : node.attributes()) {
            const char* qualified = a.name();
            if (LocalName(qualified) != QLatin1String(name)) continue;
            if (std::strchr(qualified, ':') && NamespaceOf(node, qualified) != ns_.types) continue;
            return QString::fromUtf8(a.value());
        }
        return std::nullopt;
    }

    template <typename E>
    E Enum(const QString& text, const char* where) const {
        if (const auto value = EnumValue<E>(QStringView(text).trimmed())) return *value;
        throw Error(QStringLiteral("Raspunsul NMVS are valoarea necunoscuta \"%1\" in %2 (%3)")
                        .arg(text, QLatin1String(where), QLatin1String(EnumNames<E>::xmlName)));
    }
    template <typename E>
    E RequiredEnumAttribute(pugi::xml_node node, const char* name) const {
        return Enum<E>(Attribute(node, name).value_or(QString()), name);
    }
    static std::optional<bool> Boolean(const std::optional<QString>& text, const char* where) {
        if (!text) return std::nullopt;
        const QString t = text->trimmed();
        if (t == QLatin1String("true") || t == QLatin1String("1")) return true;
        if (t == QLatin1String("false") || t == QLatin1String("0")) return false;
        throw Error(QStringLiteral("Raspunsul NMVS are valoarea \"%1\" in %2, care nu este boolean")
                        .arg(*text, QLatin1String(where)));
    }
    static std::optional<QDate> Date(const std::optional<QString>& text, const char* where) {
        if (!text) return std::nullopt;
        const QDate date = QDate::fromString(text->trimmed().left(10), Qt::ISODate);
        if (!date.isValid())
            throw Error(QStringLiteral("Raspunsul NMVS are valoarea \"%1\" in %2, care nu este o data")
                            .arg(*text, QLatin1String(where)));
        return date;
    }
    static QDateTime DateTime(const QString& text, const char* where) {
        if (text.isEmpty()) return {};
        const QDateTime value = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        if (!value.isValid())
            throw Error(QStringLiteral("Raspunsul NMVS are valoarea \"%1\" in %2, care nu este o data si ora")
                            .arg(text, QLatin1String(where)));
        return value;
    }

    ProductIdentifier_Type ProductCode(pugi::xml_node node) const {
        ProductIdentifier_Type code;
        code.content = QString::fromUtf8(node.text().get());
        code.scheme = RequiredEnumAttribute<CatalogProductSchema_Type>(node, "scheme");
        return code;
    }
    ReturnCode_Type ReturnCode(pugi::xml_node node) const {
        ReturnCode_Type r;
        r.code = RequiredEnumAttribute<CatalogReturnCode_Type>(node, "code");
        r.desc = Attribute(node, "desc");
        r.sub_code = Attribute(node, "sub_code");
        r.sub_desc = Attribute(node, "sub_desc");
        r.alertId = Attribute(node, "alertId");
        return r;
    }
    HeaderResponse_Type Header(pugi::xml_node node) const {
        HeaderResponse_Type h;
        const pugi::xml_node auth = Child(node, "Auth");
        h.Auth.ClientLoginId = Text(auth, "ClientLoginId");
        h.Auth.UserId = Text(auth, "UserId");
        h.Auth.SubUserId = OptionalText(auth, "SubUserId");
        const pugi::xml_node transaction = Child(node, "Transaction");
        h.Transaction.Language = Text(transaction, "Language");
        h.Transaction.ClientTrxId = Text(transaction, "ClientTrxId");
        h.Transaction.NMVSTrxId = Text(transaction, "NMVSTrxId");
        h.Transaction.Timestamp = DateTime(Text(transaction, "Timestamp"), "Timestamp");
        for (pugi::xml_node n : Children(node, "Notification")) {
            Notification_Type notification;
            notification.notificationCode =
                RequiredEnumAttribute<CatalogNotificationCode_Type>(n, "notificationCode");
            notification.notificationDesc = Attribute(n, "notificationDesc");
            h.Notification.push_back(notification);
        }
        return h;
    }
    ResponseProduct_Type ResponseProduct(pugi::xml_node node) const {
        ResponseProduct_Type p;
        if (const pugi::xml_node code = Child(node, "ProductCode")) p.ProductCode = ProductCode(code);
        p.IntermarketFlag = Boolean(OptionalText(node, "IntermarketFlag"), "IntermarketFlag");
        p.NHRN = OptionalText(node, "NHRN");
        p.Name = OptionalText(node, "Name");
        p.CommonName = OptionalText(node, "CommonName");
        if (const pugi::xml_node ref = Child(node, "ProductInfoRef")) {
            ProductInfoRef_Type info;
            info.content = QString::fromUtf8(ref.text().get());
            info.date = Date(Attribute(ref, "date"), "ProductInfoRef");
            info.modified = Boolean(Attribute(ref, "modified"), "ProductInfoRef");
            p.ProductInfoRef = info;
        }
        if (const pugi::xml_node batch = Child(node, "Batch")) {
            ResponseBatch_Type b;
            b.Id = Text(batch, "Id");
            b.ExpDate = OptionalText(batch, "ExpDate");
            b.ExpDateNMVS = Date(OptionalText(batch, "ExpDateNMVS"), "ExpDateNMVS");
            p.Batch = b;
        }
        return p;
    }
    ResponsePack_Type ResponsePack(pugi::xml_node node) const {
        ResponsePack_Type pack;
        pack.sn = Attribute(node, "sn").value_or(QString());
        pack.state = RequiredEnumAttribute<CatalogState_Type>(node, "state");
        pack.userMatches = Boolean(Attribute(node, "userMatches"), "userMatches");
        pack.undoPossible = Boolean(Attribute(node, "undoPossible"), "undoPossible");
        pack.subUserId = Attribute(node, "subUserId");
        for (pugi::xml_node reason : Children(node, "Reason"))
            pack.Reason.push_back(
                Enum<CatalogStateReason_Type>(QString::fromUtf8(reason.text().get()), "Reason"));
        return pack;
    }

private:
    const Namespaces& ns_;
};

template <typename Message>
void writeSinglePack(pugi::xml_node parent, const char* element, const Message& message,
                     const Namespaces& ns) {
    const Writer w(ns);
    pugi::xml_node node = w.Message(parent, element);
    w.Write(node, static_cast<const Header_Type&>(message));
    pugi::xml_node body = w.Write(node, message.Body);
    if constexpr (requires { message.Body.RefClientTrxId; })
        w.Text(body, "RefClientTrxId", message.Body.RefClientTrxId);
}

}  // namespace

const std::array<PortOperation, 18>& ISinglePackServices() {
    return kOperations;
}

const PortOperation& SinglePackOperation(QStringView name) {
    for (const PortOperation& operation : kOperations)
        if (name == QLatin1String(operation.name)) return operation;
    throw Error(QStringLiteral("Operatia %1 nu exista in ISinglePackServices").arg(name));
}

QString SinglePackActions() {
    QString list;
    for (const PortOperation& operation : kOperations)
        list += QLatin1Char('|') + QLatin1String(operation.soapAction);
    return list;
}

void WriteMessage(pugi::xml_node parent, const char* element, const I1_SinglePack_Type& message,
                  const Namespaces& ns) {
    writeSinglePack(parent, element, message, ns);
}

void WriteMessage(pugi::xml_node parent, const char* element,
                  const I2_ManualSinglePack_Type& message, const Namespaces& ns) {
    writeSinglePack(parent, element, message, ns);
}

void WriteMessage(pugi::xml_node parent, const char* element,
                  const I3_UndoSinglePack_Type& message, const Namespaces& ns) {
    writeSinglePack(parent, element, message, ns);
}

void WriteMessage(pugi::xml_node parent, const char* element,
                  const I13_UndoManualSinglePack_Type& message, const Namespaces& ns) {
    writeSinglePack(parent, element, message, ns);
}

void WriteMessage(pugi::xml_node parent, const char* element, const PingRequest& message,
                  const Namespaces& ns) {
    const Writer w(ns);
    w.Text(w.Message(parent, element), "Input", message.Input);
}

O1_SinglePack_Type ReadO1_SinglePack(pugi::xml_node element, const Namespaces& ns) {
    const Reader r(ns);
    O1_SinglePack_Type answer;
    if (const pugi::xml_node header = r.Child(element, "Header")) answer.Header = r.Header(header);
    const pugi::xml_node body = r.Child(element, "Body");
    const pugi::xml_node returnCode = r.Child(body, "ReturnCode");
    if (!returnCode)
        throw Error(QStringLiteral("Raspunsul NMVS nu contine Body/ReturnCode"));
    if (const pugi::xml_node product = r.Child(body, "Product"))
        answer.Body.Product = r.ResponseProduct(product);
    if (const pugi::xml_node pack = r.Child(body, "Pack")) answer.Body.Pack = r.ResponsePack(pack);
    answer.Body.ReturnCode = r.ReturnCode(returnCode);
    return answer;
}

PingResponse ReadPingResponse(pugi::xml_node element, const Namespaces& ns) {
    return {Reader(ns).Text(element, "Output")};
}

QString LocalName(const char* qualifiedName) {
    const char* colon = std::strchr(qualifiedName, ':');
    return QString::fromUtf8(colon ? colon + 1 : qualifiedName);
}

QString NamespaceOf(pugi::xml_node node, const char* qualifiedName) {
    const char* colon = std::strchr(qualifiedName, ':');
    const QByteArray declaration =
        colon ? "xmlns:" + QByteArray(qualifiedName, colon - qualifiedName) : QByteArray("xmlns");
    for (pugi::xml_node n = node; n; n = n.parent())
        if (const pugi::xml_attribute a = n.attribute(declaration.constData()))
            return QString::fromUtf8(a.value());
    return {};
}

}  // namespace qox::server::nmvs
