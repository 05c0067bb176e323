-- Demo data of the document-line classes, deliveries, receptions and prices (work month
-- 03.2024 in the tests): item object 1010 (coffee) with its alternative codes.
SET search_path TO firma1, qormadmin, public;

INSERT INTO nart (codarticol, den_articol, tiparticol, clasa, um) VALUES (10, 'CAFEA', '0', 1, 1);
INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva, codioart) VALUES
    (10, 10, 2023, 1, 1, 1);
SELECT qo_month_intervals('NART1', 'CODARTICOL');
INSERT INTO nartobj (codobiect, codarticol, denumire, rotunjire, codextern, codintern) VALUES
    (1010, 10, 'CAFEA BOABE 1KG', 5, 'CAF', 'K1');
INSERT INTO codextalt (codextalt, codobiect, codextern) VALUES (1, 1010, 'CAF1'), (2, 1010, 'CAF2');
INSERT INTO npartext (codnpartext, codpart, curier, zona) VALUES (1, 202, 'FAN', 'NV');
