-- The settings of the medicines hub client as typed constants of the demo company, defined
-- without values: VerificariNMVS then answers which one is not set. NMVSCertPath names the
-- client certificate file (PKCS#12), LUFLocal is the user id at the hub and the name of that
-- certificate; the ...T variants serve the test environment of the verification window.
SET search_path TO firma1, qormadmin, public;

INSERT INTO const1 (codconst1, codcateg, simbol, denumire, tip) VALUES
    (4700, 1, 'NMVSCertPath', 'NMVS: fisierul certificatului client', 0),
    (4701, 1, 'NMVSCertPassW', 'NMVS: parola certificatului client', 0),
    (4702, 1, 'LUFCentral', 'NMVS: identificatorul clientului', 0),
    (4703, 1, 'LUFLocal', 'NMVS: utilizatorul (GLN-ul locatiei)', 0),
    (4704, 1, 'LUFPassW', 'NMVS: parola utilizatorului', 0),
    (4705, 1, 'NMVSCertPathT', 'NMVS test: fisierul certificatului client', 0),
    (4706, 1, 'NMVSCertPassWT', 'NMVS test: parola certificatului client', 0),
    (4707, 1, 'LUFLocalT', 'NMVS test: utilizatorul', 0),
    (4708, 1, 'LUFPassWT', 'NMVS test: parola utilizatorului', 0);
