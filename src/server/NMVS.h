// The client of the medicines verification hub (NMVS): one object per unit of work, which sends
// single-pack transactions and leaves the hub's answer in its public result fields. A
// transaction returns true when the hub answered, whatever its verdict (ResponseCode).
// `TNMVS` stands for the vendor library path (NMVS.dll over COM), which this platform lacks: its
// transactions answer false with a text. `TNMVS_Direct` sends SOAP 1.2 over HTTPS with a client
// certificate; every caller uses it. The settings are read once, at creation.
#pragma once

#include "platform/net/ClientCertificates.h"
#include "server/NMVSMessages.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qox::rtl {
class IniFile;
}
namespace qox::session {
class TKConst;
}

namespace qox::server {

// The pack of one transaction.
struct TNMVSSinglePackRec {
    QString GTIN;
    QString LOT;
    QString EXP;          // as scanned: YYMMDD
    QString scheme_type;  // "GTIN" in every caller
    QString SN;
};

// The input of a bulk verification: serial numbers of one product and batch.
struct TNMVSRecBulk {
    QString GTIN;
    QString LOT;
    QString EXP;
    QString scheme_type;
    QStringList SN;
};

// Where the hub is; settings of QoxWebServer.ini, section "Configurari" (keys in
// ReadNMVSHubSettings). Calls wait as long as the server's outside-call time-outs allow.
struct NMVSHubSettings {
    QString HostProductie;   // "host" or "host:port" (port 8443 when none is given)
    QString HostIntegrare;   // the integration test host: G110 in the test environment
    QString HostDezvoltare;  // the development test host: the other transactions in test
    nmvs::Namespaces namespaces{QStringLiteral("urn:services.nmvs.eu:v5.0"),
                                QStringLiteral("urn:types.nmvs.eu:v5.0"),
                                QStringLiteral("urn:wsdltypes.nmvs.eu:v5.0")};
    QString CAFile;  // PEM of the authorities trusted for the hub; empty: the system's store
};

NMVSHubSettings CurrentNMVSHubSettings();
void SetNMVSHubSettings(const NMVSHubSettings& settings);
// Keys "NMVSHostProductie", "NMVSHostIntegrare", "NMVSHostDezvoltare", "NMVSNamespaceServicii",
// "NMVSNamespaceTipuri", "NMVSNamespaceWSDL", "NMVSCAFile".
void ReadNMVSHubSettings(const rtl::IniFile& ini, const QString& section);

class TNMVS {
public:
    // Reads one typed constant as text; `quiet`: without the constants layer's messages.
    using ConstReader = std::function<QString(const QString& name, bool quiet)>;

    // Test (`Testare`) or production environment; the nine settings are the typed constants
    // of `aKConst`, or of the global constants object when it is none.
    TNMVS(bool Testare, session::TKConst* aKConst);
    // The same with the settings read by `readConst`.
    TNMVS(bool Testare, const ConstReader& readConst);
    virtual ~TNMVS();
    TNMVS(const TNMVS&) = delete;
    TNMVS& operator=(const TNMVS&) = delete;

    bool DoLogareLaCOM();
    void SetCredentials();

    virtual bool Do110(const TNMVSSinglePackRec& RecSP);
    virtual bool Do120(const TNMVSSinglePackRec& RecSP);
    virtual bool Do121(const TNMVSSinglePackRec& RecSP);
    virtual bool Do122(const TNMVSSinglePackRec& RecSP);
    virtual bool Do130(const TNMVSSinglePackRec& RecSP);
    virtual bool Do131(const TNMVSSinglePackRec& RecSP);
    virtual bool Do140(const TNMVSSinglePackRec& RecSP);
    virtual bool Do141(const TNMVSSinglePackRec& RecSP);
    virtual bool Do150(const TNMVSSinglePackRec& RecSP);
    virtual bool Do151(const TNMVSSinglePackRec& RecSP);
    virtual bool Do160(const TNMVSSinglePackRec& RecSP);
    virtual bool Do161(const TNMVSSinglePackRec& RecSP);
    virtual bool Do170(const TNMVSSinglePackRec& RecSP);
    virtual bool Do171(const TNMVSSinglePackRec& RecSP);
    virtual bool Do180(const TNMVSSinglePackRec& RecSP);
    virtual bool Do182(const TNMVSSinglePackRec& RecSP);
    bool DoVerificareBulk(const TNMVSRecBulk& RecBulk);

    QString GLNLocal() const { return FLUFLocal; }
    bool Testare() const { return FTestare; }

    QString FCertPath;    // client certificate file
    QString FCertPassW;   // its password
    QString FLUFCentral;  // hub client login id, both environments
    QString FLUFLocal;    // hub user id; name of the client certificate; the GLN of results
    QString FLUFPassW;    // hub password
    QString Response;     // raw answer of the last vendor-library call
    QString ResponseCode;     // return code name of the last answer ("NMVS_SUCCESS", ...)
    QString ResponseMessage;  // its description
    QString Status;           // pack state of the last answer
    QString TransactionID;    // hub transaction id of the last bulk verification
    QString Reason;           // the state's reasons, names written back to back
    bool LogatLaCom = false;  // transactions may be sent
    QString MesajEroareCOM;   // why the vendor library could not be reached
    QString MesajEroareSOAP;  // error of the last transaction that failed
    int Poz = -1;

protected:
    struct Direct {};
    TNMVS(bool Testare, const ConstReader& readConst, Direct);
    // Reads the constants of `aKConst`, or of the global object; throws when there is none.
    static ConstReader ConstantsOf(session::TKConst* aKConst);

    QString FSoftwareName;
    QString FSoftwareSupplier;
    QString FSoftwareVersion;
    bool FTestare = false;

private:
    void ReadSettings(const ConstReader& readConst);
    bool VendorTransaction();

    QString FCertPathT;
    QString FCertPassWT;
    QString FLUFLocalT;
    QString FLUFPassWT;
};

class TNMVS_Direct : public TNMVS {
public:
    TNMVS_Direct(bool Testare, session::TKConst* aKConst);
    TNMVS_Direct(bool Testare, const ConstReader& readConst);

    bool Do110(const TNMVSSinglePackRec& RecSP) override;
    bool Do120(const TNMVSSinglePackRec& RecSP) override;
    bool Do121(const TNMVSSinglePackRec& RecSP) override;
    bool Do122(const TNMVSSinglePackRec& RecSP) override;
    bool Do130(const TNMVSSinglePackRec& RecSP) override;
    bool Do140(const TNMVSSinglePackRec& RecSP) override;
    bool Do141(const TNMVSSinglePackRec& RecSP) override;
    bool Do150(const TNMVSSinglePackRec& RecSP) override;
    bool Do151(const TNMVSSinglePackRec& RecSP) override;
    bool Do160(const TNMVSSinglePackRec& RecSP) override;
    bool Do161(const TNMVSSinglePackRec& RecSP) override;
    bool Do170(const TNMVSSinglePackRec& RecSP) override;
    bool Do171(const TNMVSSinglePackRec& RecSP) override;
    bool Do180(const TNMVSSinglePackRec& RecSP) override;
    bool Do182(const TNMVSSinglePackRec& RecSP) override;

    // Of the offered certificates, the one named FLUFLocal (exactly) that expires last, the
    // first of equal dates; -1 when none is named so.
    int SelectClientCertificate(const std::vector<net::ClientCertificate>& offered) const;
    // The address of a transaction ("G110Verify" ...) in the client's environment.
    QString Endpoint(const nmvs::PortOperation& operation) const;

private:
    bool Send(const char* operationName, const TNMVSSinglePackRec& RecSP);
};

}  // namespace qox::server
