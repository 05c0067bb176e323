-- Two demo documents of PKG_DOCDEMO with their lines (codes below the sequences' start).
SET search_path TO firma1, qormadmin, public;

INSERT INTO docdemo (coddoc, nrdoc, datadoc, codpart, obs, valoare) VALUES
    (1, 'D-1', DATE '2024-03-01', 100, 'primul document', 30.00),
    (2, 'D-2', DATE '2024-03-02', 100, 'al doilea document', 5.00);
INSERT INTO docdemolin (codlinie, coddoc, nrcrt, denumire, cantitate, pret, valoare) VALUES
    (1, 1, 1, 'Surub', 10, 1.5, 15.00),
    (2, 1, 2, 'Piulita', 10, 1.5, 15.00),
    (3, 2, 1, 'Saiba', 5, 1, 5.00);
