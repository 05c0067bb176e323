#include "server/NMVS.h"

#include "framework/session/KConst.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/IniFile.h"
#include "server/NMVSSoap.h"
#include "server/OutsideCalls.h"

namespace qox::server {

namespace {

rtl::Guarded<NMVSHubSettings> hubSettings;

const char kClientTrxId[] = "06c8dea069c24446949e7806e028bcaf";
const char kPath[] = "/WS_SINGLE_TRANSACTIONS_V1/SinglePackServiceV50";

QString noVendorLibrary() {
    return QStringLiteral("Operatia cere biblioteca NMVS.dll, care nu exista pe aceasta platforma");
}

}  // namespace

NMVSHubSettings CurrentNMVSHubSettings() {
    return hubSettings.Get();
}

void SetNMVSHubSettings(const NMVSHubSettings& settings) {
    hubSettings.Set(settings);
}

void ReadNMVSHubSettings(const rtl::IniFile& ini, const QString& section) {
    NMVSHubSettings s;
    s.HostProductie = ini.ReadString(section, "NMVSHostProductie").trimmed();
    s.HostIntegrare = ini.ReadString(section, "NMVSHostIntegrare").trimmed();
    s.HostDezvoltare = ini.ReadString(section, "NMVSHostDezvoltare").trimmed();
    s.namespaces.services = ini.ReadString(section, "NMVSNamespaceServicii", s.namespaces.services);
    s.namespaces.types = ini.ReadString(section, "NMVSNamespaceTipuri", s.namespaces.types);
    s.namespaces.wsdlTypes = ini.ReadString(section, "NMVSNamespaceWSDL", s.namespaces.wsdlTypes);
    s.CAFile = ini.ReadString(section, "NMVSCAFile");
    SetNMVSHubSettings(s);
}

// ---- TNMVS: the vendor-library path.

TNMVS::ConstReader TNMVS::ConstantsOf(session::TKConst* aKConst) {
    session::TKConst& constants = session::GetKConst(aKConst);
    return [&constants](const QString& name, bool quiet) {
        return constants.GetConstObj(name, quiet)->AsString();
    };
}

TNMVS::TNMVS(bool Testare, session::TKConst* aKConst) : TNMVS(Testare, ConstantsOf(aKConst)) {}

TNMVS::TNMVS(bool Testare, const ConstReader& readConst) : FTestare(Testare) {
    ReadSettings(readConst);
    LogatLaCom = DoLogareLaCOM();
}

TNMVS::TNMVS(bool Testare, const ConstReader& readConst, Direct) : FTestare(Testare) {
    ReadSettings(readConst);
    LogatLaCom = true;
}

TNMVS::~TNMVS() = default;

void TNMVS::ReadSettings(const ConstReader& readConst) {
    const bool quietTest = !FTestare;
    FCertPath = readConst(QStringLiteral("NMVSCertPath"), false);
    FCertPathT = readConst(QStringLiteral("NMVSCertPathT"), quietTest);
    FCertPassW = readConst(QStringLiteral("NMVSCertPassW"), false);
    FCertPassWT = readConst(QStringLiteral("NMVSCertPassWT"), quietTest);
    FLUFCentral = readConst(QStringLiteral("LUFCentral"), false);
    FLUFLocal = readConst(QStringLiteral("LUFLocal"), false);
    FLUFLocalT = readConst(QStringLiteral("LUFLocalT"), quietTest);
    FLUFPassW = readConst(QStringLiteral("LUFPassW"), false);
    FLUFPassWT = readConst(QStringLiteral("LUFPassWT"), quietTest);
    FSoftwareName = QStringLiteral("Qorvalis ENTERPRISE");
    FSoftwareSupplier = QStringLiteral("Qox");
    FSoftwareVersion = QStringLiteral("26.112");
}

bool TNMVS::DoLogareLaCOM() {
    MesajEroareCOM = QStringLiteral("Clasa COM %1 a bibliotecii NMVS.dll nu exista pe aceasta platforma")
                         .arg(FTestare ? QLatin1String("CoCSCOMClassTest")
                                       : QLatin1String("CoCSCOMClass01"));
    return false;
}

void TNMVS::SetCredentials() {
    // Nothing holds a vendor-library object here: there is nothing to hand the settings to.
}

// Every transaction of the vendor-library path: without the library it cannot be sent.
bool TNMVS::VendorTransaction() {
    if (!LogatLaCom) {
        MesajEroareSOAP = QStringLiteral("Nu ma pot conecta la NMVS.dll \r\r") + MesajEroareCOM;
        return false;
    }
    MesajEroareSOAP = noVendorLibrary();
    return false;
}

bool TNMVS::Do110(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do120(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do121(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do122(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do130(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do131(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do140(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do141(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do150(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do151(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do160(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do161(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do170(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do171(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do180(const TNMVSSinglePackRec&) { return VendorTransaction(); }
bool TNMVS::Do182(const TNMVSSinglePackRec&) { return VendorTransaction(); }

bool TNMVS::DoVerificareBulk(const TNMVSRecBulk&) {
    return VendorTransaction();
}

// ---- TNMVS_Direct: SOAP 1.2 over HTTPS.

TNMVS_Direct::TNMVS_Direct(bool Testare, session::TKConst* aKConst)
    : TNMVS(Testare, ConstantsOf(aKConst), Direct{}) {}

TNMVS_Direct::TNMVS_Direct(bool Testare, const ConstReader& readConst)
    : TNMVS(Testare, readConst, Direct{}) {}

bool TNMVS_Direct::Do110(const TNMVSSinglePackRec& r) { return Send("G110Verify", r); }
bool TNMVS_Direct::Do120(const TNMVSSinglePackRec& r) { return Send("G120Dispense", r); }
bool TNMVS_Direct::Do121(const TNMVSSinglePackRec& r) { return Send("G121UndoDispense", r); }
bool TNMVS_Direct::Do122(const TNMVSSinglePackRec& r) { return Send("G122DispenseManualEntry", r); }
bool TNMVS_Direct::Do130(const TNMVSSinglePackRec& r) { return Send("G130Destroy", r); }
bool TNMVS_Direct::Do140(const TNMVSSinglePackRec& r) { return Send("G140Export", r); }
bool TNMVS_Direct::Do141(const TNMVSSinglePackRec& r) { return Send("G141UndoExport", r); }
bool TNMVS_Direct::Do150(const TNMVSSinglePackRec& r) { return Send("G150Sample", r); }
bool TNMVS_Direct::Do151(const TNMVSSinglePackRec& r) { return Send("G151UndoSample", r); }
bool TNMVS_Direct::Do160(const TNMVSSinglePackRec& r) { return Send("G160FreeSample", r); }
bool TNMVS_Direct::Do161(const TNMVSSinglePackRec& r) { return Send("G161UndoFreeSample", r); }
bool TNMVS_Direct::Do170(const TNMVSSinglePackRec& r) { return Send("G170Lock", r); }
bool TNMVS_Direct::Do171(const TNMVSSinglePackRec& r) { return Send("G171UndoLock", r); }
bool TNMVS_Direct::Do180(const TNMVSSinglePackRec& r) { return Send("G180Stolen", r); }
bool TNMVS_Direct::Do182(const TNMVSSinglePackRec& r) { return Send("G182StolenManualEntry", r); }

int TNMVS_Direct::SelectClientCertificate(
    const std::vector<net::ClientCertificate>& offered) const {
    int chosen = -1;
    for (int i = 0; i < int(offered.size()); ++i) {
        if (offered[i].CertName != FLUFLocal) continue;
        if (chosen < 0 || offered[i].Expiry > offered[chosen].Expiry) chosen = i;
    }
    return chosen;
}

QString TNMVS_Direct::Endpoint(const nmvs::PortOperation& operation) const {
    const NMVSHubSettings hub = CurrentNMVSHubSettings();
    const bool verify = QLatin1String(operation.name) == QLatin1String("G110Verify");
    const auto& [key, host] =
        !FTestare ? std::pair{"NMVSHostProductie", hub.HostProductie}
        : verify  ? std::pair{"NMVSHostIntegrare", hub.HostIntegrare}
                  : std::pair{"NMVSHostDezvoltare", hub.HostDezvoltare};
    if (host.isEmpty())
        throw Error(QStringLiteral("Nu este setata adresa serviciului NMVS (%1 in QoxWebServer.ini)")
                        .arg(QLatin1String(key)));
    const bool hasPort = host.startsWith(QLatin1Char('['))
                             ? host.contains(QLatin1String("]:"))
                             : host.contains(QLatin1Char(':'));
    return QStringLiteral("https://") + host + (hasPort ? QString() : QStringLiteral(":8443")) +
           QLatin1String(kPath);
}

bool TNMVS_Direct::Send(const char* operationName, const TNMVSSinglePackRec& RecSP) {
    using namespace nmvs;
    // Each pack's verdict starts empty: a failed call never leaves the previous pack's answer.
    ResponseCode.clear();
    ResponseMessage.clear();
    Status.clear();
    Reason.clear();
    const PortOperation& operation = SinglePackOperation(QString::fromLatin1(operationName));
    const NMVSHubSettings hub = CurrentNMVSHubSettings();

    Header_Type header;
    header.Header.Auth = {FLUFCentral, FLUFLocal, FLUFPassW, std::nullopt};
    header.Header.UserSoftware = {FSoftwareName, FSoftwareSupplier, FSoftwareVersion};
    header.Header.Transaction = {QLatin1String(kClientTrxId), QStringLiteral("eng")};
    const ProductIdentifier_Type code{RecSP.GTIN, CatalogProductSchema_Type::GTIN};
    const RequestData_Type data{{code, std::nullopt, {RecSP.LOT, RecSP.EXP}}, {RecSP.SN}};
    const QByteArray envelope = Soap12Envelope([&](pugi::xml_node body) {
        const char* element = operation.request;
        switch (operation.content) {
        case SinglePackContent::I2_ManualSinglePack:
            return WriteMessage(body, element,
                                I2_ManualSinglePack_Type{header, {{code, std::nullopt}, data.Pack}},
                                hub.namespaces);
        case SinglePackContent::I3_UndoSinglePack:
            return WriteMessage(body, element, I3_UndoSinglePack_Type{header, {data, std::nullopt}},
                                hub.namespaces);
        default:
            return WriteMessage(body, element, I1_SinglePack_Type{header, data}, hub.namespaces);
        }
    });

    try {
        net::HttpClientRequest call;
        call.url = Endpoint(operation);
        call.caFile = hub.CAFile;
        SetOutsideCallTimeouts(call);
        // The platform's store: the identities of the certificate file.
        const std::vector<net::ClientCertificate> offered =
            FCertPath.isEmpty() ? std::vector<net::ClientCertificate>{}
                                : net::ReadClientCertificates(FCertPath, FCertPassW);
        if (const int chosen = SelectClientCertificate(offered); chosen >= 0) {
            call.clientCertificatePem = offered[chosen].certificatePem;
            call.clientKeyPem = offered[chosen].keyPem;
        }
        pugi::xml_document document;
        const pugi::xml_node element =
            PostSoap12(call, envelope, operation.soapAction, operation.response,
                       hub.namespaces.wsdlTypes, document);
        const O1_SinglePack_Type answer = ReadO1_SinglePack(element, hub.namespaces);
        ResponseCode = EnumName(answer.Body.ReturnCode.code);
        ResponseMessage = answer.Body.ReturnCode.desc.value_or(QString());
        if (answer.Body.Pack) {
            Status = EnumName(answer.Body.Pack->state);
            for (const CatalogStateReason_Type reason : answer.Body.Pack->Reason)
                Reason += EnumName(reason);
        }
        return true;
    } catch (const std::exception& e) {
        MesajEroareSOAP = MessageOf(e);
        return false;
    }
}

}  // namespace qox::server
