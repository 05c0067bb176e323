// The messages of the medicines verification hub's single-pack service, and the types that its
// six services share: request and response headers, return code, notifications, ping, the
// enumerations and the product, batch and pack types. Plain values: an optional member is a
// std::optional (its presence flag), a repeated one a vector. Every member element and every
// attribute is qualified with the types namespace; the message element itself (G110Request,
// G110Response, ...) lives in the WSDL-types namespace. Nothing is checked on assignment.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace qox::server::nmvs {

// The three namespace URNs of interface version 5.0 (settings of the installation).
struct Namespaces {
    QString services;   // the ports (not written in document style)
    QString types;      // complex and simple types, enumerations, members
    QString wsdlTypes;  // message elements
};

// ---- Enumerations: written and read as the name of the value, exactly as listed.

#define QOX_NMVS_RETURN_CODES(X)                                                                   \
    X(NMVS_ERROR) X(NMVS_FE_AU_01) X(NMVS_FE_AU_02) X(NMVS_FE_AU_03) X(NMVS_FE_AU_05)              \
    X(NMVS_FE_AU_09) X(NMVS_FE_AU_10) X(NMVS_FE_AU_11) X(NMVS_FE_AU_12) X(NMVS_FE_AU_15)           \
    X(NMVS_FE_AU_26) X(NMVS_FE_AU_27) X(NMVS_FE_AU_29) X(NMVS_FE_GR_01) X(NMVS_FE_GR_02)           \
    X(NMVS_FE_GR_03) X(NMVS_FE_GR_04) X(NMVS_FE_LOT_01) X(NMVS_FE_LOT_02) X(NMVS_FE_LOT_03)        \
    X(NMVS_FE_LOT_04) X(NMVS_FE_LOT_05) X(NMVS_FE_LOT_06) X(NMVS_FE_LOT_07) X(NMVS_FE_LOT_08)      \
    X(NMVS_FE_LOT_12) X(NMVS_FE_LOT_13) X(NMVS_FE_PKI_01) X(NMVS_FE_PKI_06) X(NMVS_FE_PKI_07)      \
    X(NMVS_FE_TX_01) X(NMVS_FE_TX_02) X(NMVS_FE_TX_03) X(NMVS_FE_TX_05) X(NMVS_FE_TX_06)           \
    X(NMVS_FI_CFG_02) X(NMVS_FI_CFG_03) X(NMVS_NC_PCK_01) X(NMVS_NC_PCK_02) X(NMVS_NC_PCK_03)      \
    X(NMVS_NC_PCK_04) X(NMVS_NC_PCK_05) X(NMVS_NC_PCK_06) X(NMVS_NC_PCK_11) X(NMVS_NC_PCK_13)      \
    X(NMVS_NC_PCK_15) X(NMVS_NC_PCK_18) X(NMVS_NC_PCK_19) X(NMVS_NC_PCK_20) X(NMVS_NC_PCK_21)      \
    X(NMVS_NC_PCK_22) X(NMVS_NC_PCK_23) X(NMVS_NC_PCK_27) X(NMVS_NC_PC_01) X(NMVS_NC_PC_02)        \
    X(NMVS_NC_PC_03) X(NMVS_NC_PC_04) X(NMVS_NC_PC_05) X(NMVS_NC_PC_06) X(NMVS_NC_PC_12)           \
    X(NMVS_SUCCESS) X(NMVS_TE_XM_01) X(NMVS_TE_XM_02) X(NMVS_TE_REQ_01) X(NMVS_TI_AU_01)           \
    X(NMVS_TI_TO_01) X(NMVS_TI_XM_01) X(NMVS_FE_PMS_02) X(NMVS_FE_PMS_03) X(NMVS_FE_PMS_04)        \
    X(NMVS_NC_PMS_11) X(NMVS_NC_PMS_23) X(NMVS_NC_PMS_24) X(NMVS_FE_AU_23) X(NMVS_FE_AU_24)        \
    X(NMVS_TI_RT_03) X(NMVS_FE_SN_01) X(NMVS_NC_PC_14) X(NMVS_NC_PCK_26) X(NMVS_TE_IF_01)          \
    X(NMVS_FE_TX_07) X(NMVS_TE_TX_03) X(NMVS_FE_TX_08) X(NMVS_FE_TX_09) X(NMVS_NC_PC_15)           \
    X(NMVS_NC_PC_16) X(NMVS_NC_PC_17) X(NMVS_NC_PC_18) X(NMVS_NC_PC_19) X(NMVS_FE_TX_10)           \
    X(NMVS_TE_REQ_03) X(NMVS_TE_REQ_04) X(NMVS_TE_REQ_05) X(NMVS_FE_LOT_15) X(NMVS_NC_PCK_28)      \
    X(NMVS_NC_PCK_29) X(NMVS_NC_PCK_30) X(NMVS_NC_PCK_31) X(NMVS_NC_PCK_32) X(NMVS_FE_LOT_17)      \
    X(NMVS_FE_LOT_18)

#define QOX_NMVS_NOTIFICATION_CODES(X)                                                             \
    X(NMVS_NOTIFY_AU_01) X(NMVS_NOTIFY_AU_02) X(NMVS_NOTIFY_PMS_01) X(NMVS_NOTIFY_PMS_03)          \
    X(NMVS_NOTIFY_PMS_04) X(NMVS_NOTIFY_IMT_01) X(NMVS_FE_AU_25) X(NMVS_NOTIFY_PCK_01)

#define QOX_NMVS_STATES(X) X(ACTIVE) X(INACTIVE) X(UNKNOWN)

#define QOX_NMVS_STATE_REASONS(X)                                                                  \
    X(SUPPLIED) X(DESTROYED) X(LOCKED) X(EXPORTED) X(SAMPLE) X(STOLEN) X(CHECKED_OUT)              \
    X(FREESAMPLE) X(RECALLED) X(EXPIRED) X(WITHDRAWN) X(UNKNOWN)

#define QOX_NMVS_PRODUCT_SCHEMAS(X) X(GTIN) X(PPN)

#define QOX_NMVS_USE_CASES(X)                                                                      \
    X(G110) X(G112) X(G115) X(G120) X(G121) X(G122) X(G123) X(G125) X(G127) X(G130) X(G132)        \
    X(G135) X(G140) X(G141) X(G142) X(G143) X(G145) X(G147) X(G150) X(G151) X(G152) X(G153)        \
    X(G155) X(G157) X(G160) X(G161) X(G165) X(G167) X(G170) X(G171) X(G172) X(G173) X(G175)        \
    X(G177) X(G180) X(G182) X(G185) X(G188)

#define QOX_NMVS_ENUM_VALUE(name) name,
#define QOX_NMVS_ENUM_NAME(name) #name,
#define QOX_NMVS_ENUM(Type, LIST)                                                                  \
    enum class Type { LIST(QOX_NMVS_ENUM_VALUE) };                                                 \
    template <>                                                                                    \
    struct EnumNames<Type> {                                                                       \
        static constexpr const char* xmlName = #Type;                                              \
        static constexpr const char* names[] = {LIST(QOX_NMVS_ENUM_NAME)};                         \
    };

template <typename E>
struct EnumNames;

QOX_NMVS_ENUM(CatalogReturnCode_Type, QOX_NMVS_RETURN_CODES)
QOX_NMVS_ENUM(CatalogNotificationCode_Type, QOX_NMVS_NOTIFICATION_CODES)
QOX_NMVS_ENUM(CatalogState_Type, QOX_NMVS_STATES)
QOX_NMVS_ENUM(CatalogStateReason_Type, QOX_NMVS_STATE_REASONS)
QOX_NMVS_ENUM(CatalogProductSchema_Type, QOX_NMVS_PRODUCT_SCHEMAS)
QOX_NMVS_ENUM(CatalogUseCase_Type, QOX_NMVS_USE_CASES)

template <typename E>
constexpr int EnumCount() {
    return int(std::size(EnumNames<E>::names));
}

template <typename E>
QString EnumName(E value) {
    return QString::fromLatin1(EnumNames<E>::names[int(value)]);
}

// The value of that exact name (case included); empty when the enumeration has none.
template <typename E>
std::optional<E> EnumValue(QStringView name) {
    for (int i = 0; i < EnumCount<E>(); ++i)
        if (name == QLatin1String(EnumNames<E>::names[i])) return E(i);
    return std::nullopt;
}

// ---- Types shared by the six services.

struct RequestAuthHeaderData_Type {
    QString ClientLoginId;
    QString UserId;
    QString Password;
    std::optional<QString> SubUserId;
};

struct UserSoftware_Type {  // attributes only
    QString name;
    QString supplier;
    QString version;
};

struct RequestTransactionHeaderData_Type {
    QString ClientTrxId;
    QString Language;
};

struct RequestHeaderData_Type {
    RequestAuthHeaderData_Type Auth;
    UserSoftware_Type UserSoftware;
    RequestTransactionHeaderData_Type Transaction;
};

struct Header_Type {  // base of every request content type
    RequestHeaderData_Type Header;
};

struct ResponseHeaderAuthentificationData_Type {
    QString ClientLoginId;
    QString UserId;
    std::optional<QString> SubUserId;
};

struct ResponseHeaderTransactionData_Type {  // Language first, unlike the request
    QString Language;
    QString ClientTrxId;
    QString NMVSTrxId;
    QDateTime Timestamp;
};

struct ResponseHeaderResultTransactionData_Type : ResponseHeaderTransactionData_Type {
    std::optional<CatalogUseCase_Type> ReqType;
};

struct ReturnCode_Type {  // attributes only
    CatalogReturnCode_Type code = CatalogReturnCode_Type::NMVS_ERROR;
    std::optional<QString> desc;
    std::optional<QString> sub_code;
    std::optional<QString> sub_desc;
    std::optional<QString> alertId;
};

struct Notification_Type {  // attributes only
    CatalogNotificationCode_Type notificationCode = CatalogNotificationCode_Type::NMVS_NOTIFY_AU_01;
    std::optional<QString> notificationDesc;
};

using Array_Of_Notification_Type = std::vector<Notification_Type>;

struct HeaderResponse_Type {
    ResponseHeaderAuthentificationData_Type Auth;
    ResponseHeaderTransactionData_Type Transaction;
    Array_Of_Notification_Type Notification;  // repeated, in document order
};

struct PingRequest {
    QString Input;
};

struct PingResponse {
    QString Output;
};

struct ProductInfoRef_Type {
    QString content;  // the element's text
    std::optional<QDate> date;
    std::optional<bool> modified;
};

// ---- Single-pack service.

struct ProductIdentifier_Type {
    QString content;  // the product code
    CatalogProductSchema_Type scheme = CatalogProductSchema_Type::GTIN;
};

struct BaseBatch_Type {
    QString Id;
    QString ExpDate;
};

struct RequestProduct_Type {
    ProductIdentifier_Type ProductCode;
    std::optional<QString> NHRN;
    BaseBatch_Type Batch;
};

struct Product {  // the product of a manual-entry request: no batch
    ProductIdentifier_Type ProductCode;
    std::optional<QString> NHRN;
};

struct RequestPack_Type {  // an empty element with the serial number
    QString sn;
};

struct RequestData_Type {
    RequestProduct_Type Product;
    RequestPack_Type Pack;
};

struct RequestUndoSingleData_Type : RequestData_Type {
    std::optional<QString> RefClientTrxId;
};

struct ManualRequestData_Type {
    nmvs::Product Product;
    RequestPack_Type Pack;
};

struct RequestUndoManualSingleData_Type : ManualRequestData_Type {
    std::optional<QString> RefClientTrxId;
};

struct I1_SinglePack_Type : Header_Type {
    RequestData_Type Body;
};

struct I2_ManualSinglePack_Type : Header_Type {
    ManualRequestData_Type Body;
};

struct I3_UndoSinglePack_Type : Header_Type {
    RequestUndoSingleData_Type Body;
};

struct I13_UndoManualSinglePack_Type : Header_Type {
    RequestUndoManualSingleData_Type Body;
};

struct ResponseBatch_Type {
    QString Id;
    std::optional<QString> ExpDate;
    std::optional<QDate> ExpDateNMVS;
};

struct ResponseProduct_Type {
    ProductIdentifier_Type ProductCode;
    std::optional<bool> IntermarketFlag;
    std::optional<QString> NHRN;
    std::optional<QString> Name;
    std::optional<QString> CommonName;
    std::optional<ProductInfoRef_Type> ProductInfoRef;
    std::optional<ResponseBatch_Type> Batch;
};

using Array_Of_CatalogStateReason_Type = std::vector<CatalogStateReason_Type>;

struct ResponsePack_Type {
    QString sn;
    CatalogState_Type state = CatalogState_Type::UNKNOWN;
    std::optional<bool> userMatches;
    std::optional<bool> undoPossible;
    std::optional<QString> subUserId;
    Array_Of_CatalogStateReason_Type Reason;  // repeated, in document order
};

struct O1_Body_Type {
    ResponseProduct_Type Product;
    // Required by the schema; a faulty answer may lack it, and the client then reads no state.
    std::optional<ResponsePack_Type> Pack;
    ReturnCode_Type ReturnCode;
};

struct O1_SinglePack_Type {
    HeaderResponse_Type Header;
    O1_Body_Type Body;
};

// ---- The port ISinglePackServices: document style, literal use, SOAP 1.2.

enum class SinglePackContent {
    Ping,
    I1_SinglePack,
    I2_ManualSinglePack,
    I3_UndoSinglePack,
    I13_UndoManualSinglePack
};

struct PortOperation {
    const char* name;        // G110Verify
    const char* soapAction;  // "urn:G110Verify"
    const char* request;     // G110Request, in the WSDL-types namespace
    const char* response;    // G110Response
    SinglePackContent content;
};

// The eighteen operations in declared order.
const std::array<PortOperation, 18>& ISinglePackServices();
// The operation of that name; throws qox::Error for an unknown one.
const PortOperation& SinglePackOperation(QStringView name);
// The actions of all operations, each led by a vertical bar ("|urn:PingSinglePack|...").
QString SinglePackActions();

// ---- XML: each request content is written as the message element `element` under `parent`
// (the SOAP body); answers are read from their message element.

void WriteMessage(pugi::xml_node parent, const char* element, const I1_SinglePack_Type& message,
                  const Namespaces& ns);
void WriteMessage(pugi::xml_node parent, const char* element,
                  const I2_ManualSinglePack_Type& message, const Namespaces& ns);
void WriteMessage(pugi::xml_node parent, const char* element,
                  const I3_UndoSinglePack_Type& message, const Namespaces& ns);
void WriteMessage(pugi::xml_node parent, const char* element,
                  const I13_UndoManualSinglePack_Type& message, const Namespaces& ns);
void WriteMessage(pugi::xml_node parent, const char* element, const PingRequest& message,
                  const Namespaces& ns);

// Absent members keep their defaults (absent optional ones stay unassigned); a value that is
// no value of its type (an unknown enumeration name, a bad date or Boolean) throws qox::Error.
O1_SinglePack_Type ReadO1_SinglePack(pugi::xml_node element, const Namespaces& ns);
PingResponse ReadPingResponse(pugi::xml_node element, const Namespaces& ns);

// The namespace URI that the prefix of a qualified name has at `scope` (for an unprefixed name
// the default namespace: right for elements, while unprefixed attributes have none), and the
// name without its prefix.
QString NamespaceOf(pugi::xml_node node, const char* qualifiedName);
QString LocalName(const char* qualifiedName);

}  // namespace qox::server::nmvs
